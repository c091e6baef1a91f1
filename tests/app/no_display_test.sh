#!/usr/bin/env bash
# A display that is named but does not answer (a DISPLAY left over from an ended remote session)
# stops the program with the same message and exit status as no display at all, instead of an
# abort inside Qt; the offscreen platform still starts whatever DISPLAY says.
# Usage: no_display_test.sh <built program>
set -euo pipefail
program=$1

if [ ! -x "$program" ]; then
  echo "FAIL: $program has not been built; run cmake --build first"
  exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# Runs the program with a clean display environment plus the given assignments, for at most
# $limit seconds; leaves its status in $status and its standard error in $work/stderr.
limit=20
run() {
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XAUTHORITY "$@" \
    timeout -k 5 "$limit" "$program" >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
}

run
unset_status=$status
cp "$work/stderr" "$work/unset"
if [ "$unset_status" -eq 0 ] || [ "$unset_status" -ge 124 ]; then
  fail "without a display the program exits with $unset_status"
fi
grep -q 'ディスプレイ' "$work/unset" || fail "without a display the message is: $(cat "$work/unset")"

# A display number on which no X server answers: no socket, no lock, and no reply.
stale=""
for n in $(seq 97 140); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  if command -v xdpyinfo >/dev/null && timeout 5 xdpyinfo -display ":$n" >/dev/null 2>&1; then
    continue
  fi
  stale=$n
  break
done
[ -n "$stale" ] || { echo "FAIL: found no free display number"; exit 1; }

for display in ":$stale" ":$stale.0" "unix:$stale"; do
  for platform in "" xcb; do
    assignments=("DISPLAY=$display")
    [ -n "$platform" ] && assignments+=("QT_QPA_PLATFORM=$platform")
    label="DISPLAY=$display${platform:+ QT_QPA_PLATFORM=$platform}"
    run "${assignments[@]}"
    if [ "$status" -ne "$unset_status" ]; then
      fail "$label: exit status $status, not $unset_status as without a display"
      sed 's/^/  | /' "$work/stderr"
    elif ! cmp -s "$work/stderr" "$work/unset"; then
      fail "$label: the message differs from the one without a display:"
      diff "$work/unset" "$work/stderr" | sed 's/^/  | /' || true
    else
      echo "ok: $label exits with $status and the same message"
    fi
  done
done

# The offscreen platform needs no display: the program keeps running until it is stopped.
limit=3
run "DISPLAY=:$stale" QT_QPA_PLATFORM=offscreen
[ "$status" -eq 124 ] ||
  fail "offscreen with a stale DISPLAY ended with $status instead of running: $(cat "$work/stderr")"

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "a display that does not answer is reported like a missing one"
