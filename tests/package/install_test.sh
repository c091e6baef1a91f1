#!/usr/bin/env bash
# `cmake --install` into a scratch prefix installs exactly the program, its desktop entry and its
# icon, and the entry names what was installed: its Exec starts bin/tavelin, its Icon is the
# installed icon, its StartupWMClass is the program's window class, and it carries the English
# and Japanese names and comments.
# Usage: install_test.sh <cmake> <build dir> <built program>
set -euo pipefail
cmake=$1
build=$2
program=$3

if [ ! -x "$program" ]; then
  echo "FAIL: $program has not been built; run cmake --build first"
  exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

if ! timeout 120 "$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1; then
  echo "FAIL: cmake --install failed:"
  cat "$work/install.log"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

expected="bin/tavelin
share/applications/tavelin.desktop
share/icons/hicolor/scalable/apps/tavelin.svg"
installed=$(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort)
if [ "$installed" != "$expected" ]; then
  fail "installed files differ from the expected three:"
  diff <(echo "$expected") <(echo "$installed") || true
fi

[ -x "$prefix/bin/tavelin" ] || fail "bin/tavelin is not executable"
cmp -s "$program" "$prefix/bin/tavelin" || fail "bin/tavelin is not the built program"

entry=$prefix/share/applications/tavelin.desktop
[ -f "$entry" ] || { fail "no desktop entry"; exit 1; }

# The value of KEY in the [Desktop Entry] group, or nothing.
value() {
  awk -v key="$1" '
    /^\[/ { group = $0; next }
    group == "[Desktop Entry]" && index($0, key "=") == 1 { print substr($0, length(key) + 2); exit }
  ' "$entry"
}

[ "$(value Type)" = Application ] || fail "Type is '$(value Type)', not Application"
[ "$(value Terminal)" = false ] || fail "Terminal is '$(value Terminal)', not false"
case "$(value Name)" in
  Tavelin*) ;;
  *) fail "Name '$(value Name)' does not start with Tavelin" ;;
esac
[ "$(value 'Name[ja]')" = 多角形の内角 ] || fail "Name[ja] is '$(value 'Name[ja]')', not 多角形の内角"
[ -n "$(value Comment)" ] || fail "no Comment"
[ -n "$(value 'Comment[ja]')" ] || fail "no Comment[ja]"
case ";$(value Categories)" in
  *";Education;"*) ;;
  *) fail "Categories '$(value Categories)' lack Education" ;;
esac
case ";$(value Categories)" in
  *";Math;"*) ;;
  *) fail "Categories '$(value Categories)' lack Math" ;;
esac

# The running window's class is the program's name; the entry names it so that a task bar
# groups the window with the entry even where it does not guess from Exec.
[ "$(value StartupWMClass)" = tavelin ] ||
  fail "StartupWMClass is '$(value StartupWMClass)', not tavelin"

# Exec's first word, the command (field codes such as %f come after it), must be the installed
# program's name, so that a menu finds it on PATH.
exec_command=$(value Exec | awk '{ print $1 }')
[ "$exec_command" = tavelin ] || fail "Exec starts '$exec_command', not the installed tavelin"

# An icon name is looked up in the theme as <name>.svg under scalable/apps.
icon=$(value Icon)
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
  fail "Icon '$icon' names no installed icon"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "cmake --install laid out the program, its desktop entry and its icon"
