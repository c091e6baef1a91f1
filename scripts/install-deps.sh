#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing need, when any is missing.
# Uses sudo when not run as root. Usage: install-deps.sh [run|test|wasm]
# (wasm: only what the Qt-free core's WebAssembly build and its tests under node need)
set -euo pipefail

run_packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-qpa-plugins
  # the SVG plugins that draw the window's icon, and Qt's own texts in Japanese
  libqt6svg6 qt6-translations-l10n
  # the startup asks the X server directly whether it answers
  libxcb1-dev
  # the drawing surface's tile hashes
  libxxhash-dev
  # the board's text chunk, inflated wherever it stands in the file
  zlib1g-dev
  fonts-ipafont-gothic fonts-ipafont-mincho
)
test_packages=(
  libgtest-dev libbenchmark-dev librapidcheck-dev
  xvfb xauth xdotool xclip x11-utils
  # the paced-drag benchmark's driver
  python3
  clang-format
  # the board reader's fuzz target: Debian's clang with its libFuzzer runtime
  clang libclang-rt-14-dev
  desktop-file-utils libxml2-utils
  # a saved lesson through the image tools a school has at hand; optipng also makes the README's
  # picture of the window smaller (tests/support/window_picture)
  imagemagick optipng
  # the print tests run a print system of their own and read the PDFs it writes
  cups printer-driver-cups-pdf poppler-utils
  # the screen-reader tests: Orca, a speech-dispatcher that writes what it is given to a log
  # (libao's null driver is its audio output), the accessibility bus and a session bus
  orca speech-dispatcher libao4 at-spi2-core dbus-daemon dbus-bin libglib2.0-bin
  # the kanji name test: ibus with the Mozc engine (Qt's ibus module is in Qt's own packages)
  ibus ibus-mozc util-linux
)

wasm_packages=(
  cmake ninja-build
  # Emscripten (its JavaScript tools need Debian's acorn), node to run the tests, and GoogleTest's
  # sources, which the build compiles with Emscripten
  emscripten node-acorn nodejs googletest
)

case "${1:-run}" in
  wasm) packages=("${wasm_packages[@]}") ;;
  test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
  *) packages=("${run_packages[@]}") ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
