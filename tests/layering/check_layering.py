#!/usr/bin/env python3
"""Checks the program's layering over the #include lines of its sources.

The folders build on each other in one order: geometry, render, board, tools, ui, app. A file
includes files of its own folder and of the folders before it, never of a later one; geometry
includes no Qt header at all, and render, board and tools none of Qt Widgets. No files include
each other round a loop.

Usage: check_layering.py SOURCE_DIR QTWIDGETS_INCLUDE_DIR
Prints every breach and exits with 1 when there is one.
"""

import os
import re
import sys

LAYERS = ["geometry", "render", "board", "tools", "ui", "app"]
# The folders below the widgets.
NO_WIDGETS = ["render", "board", "tools"]
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def sources(root):
    for layer in LAYERS:
        for folder, _, names in os.walk(os.path.join(root, layer)):
            for name in sorted(names):
                if name.endswith((".h", ".cpp")):
                    yield os.path.relpath(os.path.join(folder, name), root)


def includes(root, path):
    with open(os.path.join(root, path), encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if m:
                yield number, m.group(1) == "<", m.group(2)


def main():
    root, widgets_dir = sys.argv[1], sys.argv[2]
    widget_headers = set(os.listdir(widgets_dir))
    files = list(sources(root))
    graph = {}
    breaches = []
    for path in files:
        layer = path.split("/")[0]
        graph[path] = []
        for number, system, name in includes(root, path):
            where = f"{path}:{number}: {name}"
            header = name.split("/")[-1]
            if system:
                qt = re.match(r"Qt|Q[A-Za-z]+$|q[a-z0-9_]+\.h$", name) or header.startswith("Q")
                if layer == "geometry" and qt:
                    breaches.append(f"{where}: geometry knows nothing of Qt")
                if layer in NO_WIDGETS and (header in widget_headers or name.startswith("QtWidgets")):
                    breaches.append(f"{where}: {layer} knows nothing of widgets")
                continue
            target_layer = name.split("/")[0]
            if target_layer not in LAYERS:
                breaches.append(f"{where}: not a file of the program's folders")
                continue
            if LAYERS.index(target_layer) > LAYERS.index(layer):
                breaches.append(f"{where}: {layer} includes {target_layer}, a later folder")
            if os.path.exists(os.path.join(root, name)):
                graph[path].append(name)
            else:
                breaches.append(f"{where}: no such file")

    # Loops, by a depth-first walk that remembers the path it is on.
    state = {}
    def walk(node, path):
        state[node] = "on path"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "on path":
                loop = path[path.index(nxt):] + [nxt]
                breaches.append("include loop: " + " -> ".join(loop))
            elif nxt not in state:
                walk(nxt, path + [nxt])
        state[node] = "done"
    for node in files:
        if node not in state:
            walk(node, [node])

    for breach in breaches:
        print(breach)
    print(f"{len(files)} files, {sum(len(v) for v in graph.values())} includes of the program's own "
          f"files, {len(breaches)} breaches")
    return 1 if breaches else 0


if __name__ == "__main__":
    sys.exit(main())
