#!/usr/bin/env bash
# The desktop entry passes desktop-file-validate and the icon is well-formed SVG.
# Usage: files_test.sh <tavelin.desktop> <tavelin.svg>
# Exits 77 (skipped) when desktop-file-validate or xmllint is not installed.
set -euo pipefail
entry=$1
icon=$2

for tool in desktop-file-validate xmllint; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed"
    exit 77
  fi
done

# desktop-file-validate exits 0 on mere hints but prints them; any output at all is a finding.
findings=$(timeout 30 desktop-file-validate "$entry" 2>&1) || {
  echo "FAIL: desktop-file-validate rejects $entry:"
  echo "$findings"
  exit 1
}
if [ -n "$findings" ]; then
  echo "FAIL: desktop-file-validate reports on $entry:"
  echo "$findings"
  exit 1
fi

# A file manager's "open with" hands a saved board's PNG to the program.
if ! grep -qx 'MimeType=image/png;' "$entry" || ! grep -Eqx 'Exec=tavelin %f' "$entry"; then
  echo "FAIL: $entry does not offer to open PNG files (MimeType=image/png; and Exec=tavelin %f)"
  exit 1
fi

timeout 30 xmllint --noout "$icon"
root=$(timeout 30 xmllint --xpath 'local-name(/*)' "$icon")
namespace=$(timeout 30 xmllint --xpath 'namespace-uri(/*)' "$icon")
if [ "$root" != svg ] || [ "$namespace" != http://www.w3.org/2000/svg ]; then
  echo "FAIL: $icon has root element '$root' in namespace '$namespace', not an SVG document"
  exit 1
fi
# A scalable icon without a viewBox cannot be scaled by the icon theme.
if ! timeout 30 xmllint --xpath 'string(/*/@viewBox)' "$icon" | grep -Eq '^0 0 [0-9.]+ [0-9.]+$'; then
  echo "FAIL: $icon has no viewBox of the form '0 0 W H'"
  exit 1
fi
echo "desktop entry and icon are valid"
