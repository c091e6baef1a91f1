#!/usr/bin/env bash
# The real program on X servers of several sizes and scale factors (Xvfb, no window manager, so
# the window has no frame): its window opens wholly on the screen, in the layout's proportions,
# at the largest size that leaves room for a window manager's frame, and never larger than the
# layout's 1024 x 687 pixels.
# Usage: small_screen_test.sh <built program>
# Exits 77 (skipped) when Xvfb, xdotool or xwininfo is not installed.
set -euo pipefail
program=$1

for tool in Xvfb xdotool xwininfo; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is not installed"; exit 77; }
done
if [ ! -x "$program" ]; then
  echo "FAIL: $program has not been built; run cmake --build first"
  exit 1
fi

caption_pattern='^Tavelin \(by Oskaro\)$'
# The program leaves room for a frame of 8 pixels at the sides and bottom and 40 at the top
# while the window manager has not told it the real one.
frame_width=16
frame_height=48

work=$(mktemp -d)
server=""
client=""
stop() {
  local pid
  for pid in $client $server; do
    kill -TERM "$pid" 2>/dev/null || continue
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  client=""
  server=""
}
trap 'stop; rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# check <width> <height> <scale factor>
check() {
  local width=$1 height=$2 factor=$3 display=""
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${width}x${height}x24" -nolisten tcp 3>"$work/display" \
    2>"$work/xvfb.log" &
  server=$!
  for _ in $(seq 100); do
    display=$(cat "$work/display")
    [ -n "$display" ] && break
    sleep 0.1
  done
  if [ -z "$display" ]; then
    fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    stop
    return
  fi
  env -u WAYLAND_DISPLAY DISPLAY=":$display" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$factor" \
    "$program" >"$work/program.log" 2>&1 &
  client=$!
  local window
  if ! window=$(DISPLAY=":$display" timeout 30 xdotool search --sync --onlyvisible \
    --name "$caption_pattern"); then
    fail "${width}x${height} at $factor: no window within 30 s: $(cat "$work/program.log")"
    stop
    return
  fi
  window=${window%%$'\n'*}
  local info x y w h
  info=$(DISPLAY=":$display" timeout 10 xwininfo -id "$window")
  x=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  stop
  local label="${width}x${height} at $factor: window ${w}x${h} at $x,$y"
  # Everything in device pixels; the layout is 1024 x 687 pixels, each `factor` device pixels.
  if [ "$x" -lt 0 ] || [ "$y" -lt 0 ] || [ $((x + w)) -gt "$width" ] ||
    [ $((y + h)) -gt "$height" ]; then
    fail "$label: not wholly on the screen"
    return
  fi
  if ! awk -v w="$w" -v h="$h" -v f="$factor" -v fw="$frame_width" -v fh="$frame_height" \
    -v sw="$width" -v sh="$height" 'BEGIN {
      natural_w = 1024 * f; natural_h = 687 * f
      if (w > natural_w + f || h > natural_h + f) { print "larger than laid out"; exit 1 }
      # The layout proportions, to within the rounding of one pixel at each end.
      if (w * 687 - h * 1024 > 2 * f * 1024 || h * 1024 - w * 687 > 2 * f * 1024) {
        print "not in the layout proportions"; exit 1 }
      natural = (w >= natural_w - f && h >= natural_h - f)
      w_limits = (w + fw * f >= sw - 2 * f); h_limits = (h + fh * f >= sh - 2 * f)
      if (!natural && !w_limits && !h_limits) { print "could have opened larger"; exit 1 }
    }' >"$work/verdict"; then
    fail "$label: $(cat "$work/verdict")"
    return
  fi
  echo "ok: $label"
}

check 1366 768 1.5   # the school laptop
check 1600 1100 2    # twice as many pixels per pixel on a mid-sized screen
check 1024 768 1     # an old projector: narrower than the layout with its frame
check 1920 1080 1    # room to spare: the layout's own size

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "the window opens wholly on every screen"
