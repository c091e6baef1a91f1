#!/usr/bin/env bash
# A pupil's name in kanji through a real input method: on a private X server with a session bus,
# ibus with the Mozc engine, the program started with Qt's ibus module; 印刷 is clicked, "yamada"
# typed into the name dialog, converted with the space bar and committed with Return. With no
# printer the page is saved as a PDF under the file name proposed from the name, so the file's
# name is what the dialog took: 山田.pdf, not yamada.pdf.
#
# Mozc will not run as root: run as root, the session runs as the unprivileged user "nobody"
# (another one can be named in TAVELIN_IME_USER) in a temporary home, with a copy of the program.
# Usage: kanji_name_test.sh <built program>
# Exits 77 (skipped) when Xvfb, xdotool, ibus, Mozc or Qt's ibus module is not installed.
set -euo pipefail

caption_pattern='^Tavelin \(by Oskaro\)$'
print_button=(976 608) # the centre of 印刷 in the client area
deadline_s=20

# Processes of this run that outlive their parents (mozc_server detaches itself): those whose
# environment holds this run's home.
leftovers() {
  local home=$1 entry pid
  for entry in /proc/[0-9]*/environ; do
    pid=${entry#/proc/}
    pid=${pid%/environ}
    [ "$pid" = $$ ] && continue
    if { tr '\0' '\n' <"$entry"; } 2>/dev/null | grep -qxF "HOME=$home"; then echo "$pid"; fi
  done
}

end_processes() {
  local pid
  for pid in "$@"; do
    kill -TERM "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
  done
}

# Waits until the command succeeds; false after the deadline.
wait_for() {
  local end=$((SECONDS + deadline_s))
  until "$@"; do
    [ $SECONDS -lt $end ] || return 1
    sleep 0.1
  done
}

# The last visible window whose title matches.
window_named() {
  local found
  found=$(xdotool search --onlyvisible --name "$1" 2>/dev/null) || return 1
  [ -n "$found" ] && echo "${found##*$'\n'}"
}

# Gives a dialog the keyboard (there is no window manager to do it) and waits until it has it.
focus_dialog() {
  local title=$1 window
  wait_for window_named "$title" >/dev/null || { echo "FAIL: no window \"$title\""; return 1; }
  window=$(window_named "$title")
  xdotool windowfocus --sync "$window"
  wait_for has_focus "$window"
}

has_focus() {
  [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]
}

engine_is_mozc() {
  ibus engine mozc-jp >/dev/null 2>&1 || true
  [ "$(ibus engine 2>/dev/null)" = mozc-jp ]
}

server=""
daemon=""
client=""
# The session itself, as the user Mozc runs for, inside its own session bus.
session() {
  local program=$1 work=$2 display="" result=0
  export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
  export XDG_RUNTIME_DIR=$work/runtime XDG_DATA_HOME=$work/home/.local/share
  unset IBUS_ADDRESS # the daemon of this session only
  # Window titles are matched and file names written in UTF-8 whatever the caller's locale.
  export LC_ALL=C.UTF-8
  mkdir -p "$HOME/Documents" "$XDG_CONFIG_HOME/mozc" "$XDG_DATA_HOME"
  mkdir -m 700 -p "$XDG_RUNTIME_DIR"
  # Mozc starts in direct input unless told to start in hiragana.
  cat >"$XDG_CONFIG_HOME/mozc/ibus_config.textproto" <<'EOF'
engines {
  name : "mozc-jp"
  longname : "Mozc"
  layout : "default"
  layout_variant : ""
  layout_option : ""
  rank : 80
}
active_on_launch: True
EOF
  trap 'end_processes $client $daemon $server $(leftovers "$HOME")' EXIT

  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  server=$!
  wait_for test -s "$work/display" || { echo "FAIL: Xvfb did not start"; return 1; }
  display=$(cat "$work/display")
  export DISPLAY=:$display

  ibus-daemon --panel=disable --emoji-extension=disable --config=disable >"$work/ibus.log" 2>&1 &
  daemon=$!
  if ! wait_for engine_is_mozc; then
    echo "FAIL: ibus did not take the Mozc engine"
    cat "$work/ibus.log"
    return 1
  fi

  # No print system answers here, so 印刷 offers the PDF.
  QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus CUPS_SERVER=$work/no-server-here.sock \
    "$program" >"$work/program.log" 2>&1 &
  client=$!
  if ! wait_for window_named "$caption_pattern" >/dev/null; then
    echo "FAIL: the program's window did not appear"
    cat "$work/program.log"
    return 1
  fi
  local window
  window=$(window_named "$caption_pattern")
  xdotool windowfocus --sync "$window"
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove --sync $((X + print_button[0])) $((Y + print_button[1])) click 1

  focus_dialog '^印刷$' || return 1
  xdotool type --delay 50 yamada
  xdotool key space   # converts: 山田 is the first candidate
  xdotool key Return  # commits the conversion
  xdotool key Return  # the dialog's OK
  focus_dialog '^印刷$' || return 1 # the offer of a PDF; saving is its default
  xdotool key Return
  focus_dialog '^PDF ファイルに保存$' || return 1 # the proposed file name is kept
  xdotool key Return

  local documents=$HOME/Documents
  if ! wait_for test -s "$documents/山田.pdf"; then
    echo "FAIL: no 山田.pdf; the folder holds:"
    ls -A "$documents"
    cat "$work/program.log"
    result=1
  else
    echo "PASS: the name dialog took 山田 and the page was saved as $documents/山田.pdf"
  fi
  return $result
}

if [ "${1:-}" = --session ]; then
  session "$2" "$3"
  exit
fi

program=${1:?usage: kanji_name_test.sh <built program>}
for tool in Xvfb xdotool ibus-daemon ibus dbus-run-session setpriv; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
for file in /usr/lib/ibus-mozc/ibus-engine-mozc /usr/lib/mozc/mozc_server; do
  [ -x "$file" ] || { echo "SKIPPED: $file is not installed (ibus-mozc)"; exit 77; }
done
if ! compgen -G '/usr/lib/*/qt6/plugins/platforminputcontexts/libibusplatforminputcontextplugin.so' \
  >/dev/null; then
  echo "SKIPPED: Qt's ibus module is not installed"
  exit 77
fi
if [ ! -x "$program" ]; then
  echo "FAIL: $program has not been built; run cmake --build first"
  exit 1
fi

# The session's own folder, reachable by its user, with copies of the program and this script,
# wherever the build tree is and whoever may read it.
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/tavelin"
cp "$0" "$work/kanji_name_test.sh"
chmod 755 "$work/tavelin" "$work/kanji_name_test.sh"

run_as=()
if [ "$(id -u)" -eq 0 ]; then
  user=${TAVELIN_IME_USER:-nobody}
  id "$user" >/dev/null 2>&1 || { echo "SKIPPED: no user $user to run Mozc as"; exit 77; }
  chown -R "$user:$(id -gn "$user")" "$work"
  run_as=(setpriv --reuid="$user" --regid="$(id -g "$user")" --clear-groups
    env -i PATH="$PATH")
fi
status=0
"${run_as[@]}" dbus-run-session -- bash "$work/kanji_name_test.sh" --session "$work/tavelin" "$work" ||
  status=$?
# Whatever of the session outlived it.
end_processes $(leftovers "$work/home")
exit $status
