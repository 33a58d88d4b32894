#!/usr/bin/env bash
# The format check passes on a copy of a tree file and fails, with the fix, once the copy's
# formatting is broken.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/platform/objects/Types.h" "$work/Copy.h"
"$root/tools/check-format" "$work/Copy.h" >/dev/null || { echo "FAIL: a formatted copy is refused"; exit 1; }

# Two spaces of indent where the style has four, and a brace on its own line.
sed -i -e 's/^    \([a-z]\)/  \1/' -e 's/) {$/)\n{/' "$work/Copy.h"
if "$root/tools/check-format" "$work/Copy.h" >"$work/out" 2>&1; then
  echo "FAIL: a mis-formatted copy passes"
  exit 1
fi
grep -q "Copy.h" "$work/out" || { echo "FAIL: the message does not name the file"; cat "$work/out"; exit 1; }
grep -q "^Fix: clang-format -i " "$work/out" || { echo "FAIL: the message gives no fix"; cat "$work/out"; exit 1; }
echo "PASS: the format check refuses a mis-formatted copy and says how to fix it"
