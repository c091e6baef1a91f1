#!/usr/bin/env bash
# The Debian package, end to end on this machine:
#   1. cpack builds tavelin_<version>_<arch>.deb from this build tree;
#   2. its control fields hold the name, version, section, maintainer and dependencies;
#   3. apt installs it, with the program, desktop entry and icon where a desktop looks for them;
#   4. every library the installed program links, the xcb platform plugin, the SVG plugins that
#      draw its icon and Qt's Japanese catalogue come from packages that the .deb depends on;
#   5. the installed program, started the way the desktop entry says, shows its window under Xvfb
#      within the deadline, with the entry's window class and an icon, and is then ended.
# Usage: deb_test.sh <cpack> <build dir> <built program> <version>
# Exits 77 (skipped) unless run as root with dpkg, apt-get, xvfb-run, xauth, xdotool and xprop at
# hand.
# A package that was not installed before the test is removed again at the end.
set -euo pipefail
cpack=$1
build=$2
program=$3
version=$4

window_deadline_seconds=30
caption_pattern='^Tavelin \(by Oskaro\)$'
bin=/usr/bin/tavelin
entry=/usr/share/applications/tavelin.desktop
icon_dir=/usr/share/icons/hicolor/scalable/apps

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ "$(id -u)" -eq 0 ] || skip "installing a package needs root"
for tool in dpkg dpkg-deb dpkg-query apt-get xvfb-run xauth xdotool xprop readelf ldd; do
  command -v "$tool" >/dev/null || skip "$tool is not installed"
done

if [ ! -x "$program" ]; then
  echo "FAIL: $program has not been built; run cmake --build first"
  exit 1
fi

is_installed() {
  dpkg-query -W -f='${Status}' tavelin 2>/dev/null | grep -q 'install ok installed'
}
installed_before=no
if is_installed; then installed_before=yes; fi

work=$(mktemp -d)
cleanup() {
  if [ "$installed_before" = no ] && is_installed; then
    timeout 120 dpkg -r tavelin >"$work/remove.log" 2>&1 ||
      { echo "warning: could not remove the tavelin package again:"; cat "$work/remove.log"; }
  fi
  rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}
# Stops at the first failure of a step that later steps build on.
require_no_failures() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed"
    exit 1
  fi
}
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# 1. Build the package.
started=$(now_ms)
if ! timeout 300 "$cpack" -G DEB -B "$work/out" --config "$build/CPackConfig.cmake" \
  >"$work/cpack.log" 2>&1; then
  echo "FAIL: cpack failed:"
  cat "$work/cpack.log"
  exit 1
fi
shopt -s nullglob
debs=("$work"/out/tavelin_*.deb)
shopt -u nullglob
if [ "${#debs[@]}" -ne 1 ]; then
  echo "FAIL: cpack made ${#debs[@]} tavelin_*.deb files, not one:"
  ls -l "$work/out"
  exit 1
fi
deb=${debs[0]}
echo "built $(basename "$deb") in $(($(now_ms) - started)) ms"

# 2. Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = tavelin ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "Architecture is '$(field Architecture)'"
[ "$(field Section)" = education ] || fail "Section is '$(field Section)', not education"
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
  fail "Maintainer '$(field Maintainer)' is not of the form 'Name <address>'"
# The package names in Depends, one a line, without versions; of alternatives, each one.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | sed '/^$/d')
depends_on() { grep -qxF "$1" <<<"$depends"; }
for font in fonts-ipafont-gothic fonts-ipafont-mincho; do
  depends_on "$font" || fail "Depends lacks $font: '$(field Depends)'"
done
require_no_failures

# 3. Install it and find its files.
started=$(now_ms)
if ! DEBIAN_FRONTEND=noninteractive timeout 300 apt-get install -y -q --no-install-recommends \
  -o DPkg::Lock::Timeout=120 "$deb" >"$work/apt.log" 2>&1; then
  echo "FAIL: apt-get could not install the package:"
  cat "$work/apt.log"
  exit 1
fi
echo "installed it in $(($(now_ms) - started)) ms"
is_installed || fail "dpkg does not list tavelin as installed"
installed_version=$(dpkg-query -W -f='${Version}' tavelin)
[ "$installed_version" = "$version" ] || fail "installed version is $installed_version"

owned=$(dpkg -L tavelin)
for file in "$bin" "$entry" "$icon_dir/tavelin.svg"; do
  grep -qxF "$file" <<<"$owned" || fail "the package does not ship $file"
  [ -f "$file" ] || fail "$file is not on disk after installing"
done
[ -x "$bin" ] || fail "$bin is not executable"
require_no_failures

# 4. Dependencies against what the installed program loads.
# The package owning PATH; tries the resolved path and the other side of the merged /usr too.
owner_of() {
  local path=$1 candidate owner
  for candidate in "$path" "$(readlink -f "$path")" "${path#/usr}" "/usr$path"; do
    owner=$(dpkg -S "$candidate" 2>/dev/null | grep -v '^diversion' | head -n 1) || true
    if [ -n "$owner" ]; then
      echo "${owner%%[:,]*}"
      return
    fi
  done
}
needed=$(readelf -d "$bin" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || fail "readelf finds no NEEDED entries in $bin"
resolved=$(env -u LD_LIBRARY_PATH ldd "$bin")
for library in $needed; do
  # A library shows as "name => path"; the dynamic loader (linked for thread-local storage that
  # the C library keeps in it) by its path alone.
  path=$(awk -v name="$library" '
    $1 == name && $2 == "=>" { print $3; exit }
    substr($1, 1, 1) == "/" && substr($1, length($1) - length(name)) == "/" name { print $1; exit }
  ' <<<"$resolved")
  if [ -z "$path" ] || [ "$path" = not ]; then
    fail "$library, linked by $bin, is not found on this machine"
    continue
  fi
  package=$(owner_of "$path")
  if [ -z "$package" ]; then
    fail "no package owns $path ($library)"
  elif ! depends_on "$package"; then
    fail "$library comes from $package, which Depends does not name: '$(field Depends)'"
  fi
done
# Files Qt loads at run time rather than links: the X11 platform plugin, the plugins that read
# the SVG icon, and the Japanese catalogue of Qt's own texts (qt_ja pulls in qtbase_ja).
for wanted in "platforms/libqxcb.so:the Qt xcb platform plugin" \
  "imageformats/libqsvg.so:the SVG image plugin" \
  "iconengines/libqsvgicon.so:the SVG icon engine" \
  "translations/qt_ja.qm:Qt's Japanese catalogue" \
  "translations/qtbase_ja.qm:Qt's Japanese catalogue of its base texts"; do
  file=${wanted%%:*}
  what=${wanted#*:}
  owner=$(dpkg -S "*/qt6/*$file" 2>/dev/null | grep -v '^diversion' | head -n 1) || true
  if [ -z "$owner" ]; then
    fail "no installed package ships $what ($file)"
  elif ! depends_on "${owner%%[:,]*}"; then
    fail "$what comes from ${owner%%[:,]*}, which Depends does not name: '$(field Depends)'"
  fi
done

# 5. Start it as the desktop entry says and see its window.
exec_line=$(sed -n 's/^Exec=//p' "$entry" | head -n 1 | sed 's/%[a-zA-Z]//g')
icon=$(sed -n 's/^Icon=//p' "$entry" | head -n 1)
[ -f "$icon_dir/$icon.svg" ] || fail "the entry's Icon '$icon' is not installed in $icon_dir"
command=${exec_line%% *}
found=$(PATH=/usr/bin:/bin command -v "$command" || true)
[ "$found" = "$bin" ] || fail "the entry's Exec '$exec_line' does not start $bin (finds '$found')"
require_no_failures

cat >"$work/show.sh" <<'SHOW'
#!/usr/bin/env bash
# Runs inside xvfb-run: starts the command, waits for its window, then ends it.
# Usage: show.sh <deadline seconds> <caption pattern> <log> <command...>
set -euo pipefail
deadline=$1
pattern=$2
log=$3
shift 3
started=$(($(date +%s%N) / 1000000))
"$@" >"$log" 2>&1 &
pid=$!
stop() {
  kill -TERM "$pid" 2>/dev/null || return 0
  for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
trap stop EXIT
if ! windows=$(timeout "$deadline" xdotool search --sync --onlyvisible --name "$pattern"); then
  echo "FAIL: no visible window captioned '$pattern' within ${deadline} s"
  exit 1
fi
elapsed=$(($(date +%s%N) / 1000000 - started))
window=${windows%%$'\n'*}
if ! kill -0 "$pid" 2>/dev/null; then
  echo "FAIL: the program ended right after showing its window"
  exit 1
fi
window_pid=$(timeout 10 xdotool getwindowpid "$window" || true)
if [ "$window_pid" != "$pid" ]; then
  echo "FAIL: the window belongs to pid '$window_pid', not to the started program ($pid)"
  exit 1
fi
echo "the installed program showed its window after $elapsed ms"
# The task bar matches the window to the desktop entry by its class and shows its icon.
class=$(timeout 10 xprop -id "$window" WM_CLASS || true)
if [ "$class" != 'WM_CLASS(STRING) = "tavelin", "tavelin"' ]; then
  echo "FAIL: the window's class is '$class', not that of the entry tavelin"
  exit 1
fi
sizes=$(timeout 10 xprop -id "$window" _NET_WM_ICON | grep -o 'Icon ([0-9]* x [0-9]*)' || true)
if [ -z "$sizes" ]; then
  echo "FAIL: the window carries no icon (_NET_WM_ICON is not set)"
  exit 1
fi
echo "the window carries the entry's class and an icon of sizes: $(echo $sizes | tr -d '\n')"
SHOW

cd "$work"
if ! env -u LD_LIBRARY_PATH -u QT_PLUGIN_PATH -u QT_QPA_PLATFORM_PLUGIN_PATH \
  QT_QPA_PLATFORM=xcb PATH=/usr/bin:/bin \
  timeout -k 10 $((window_deadline_seconds + 30)) \
  xvfb-run -a -s "-screen 0 1280x1024x24" \
  bash "$work/show.sh" "$window_deadline_seconds" "$caption_pattern" "$work/program.log" \
  $exec_line; then
  echo "FAIL: the installed program did not show its window; its output:"
  cat "$work/program.log" 2>/dev/null || true
  exit 1
fi
echo "the package builds, installs, and its program starts"
