#!/usr/bin/env bash
# The layer-method check passes on a copy of a binding file and fails, naming the file and the
# line, once the copy defines methods of layer classes in the shapes such definitions take.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp "$root/platform/qt/Surface.cpp" "$work/Copy.cpp"
"$root/tools/check-layer-methods" "$work/Copy.cpp" >/dev/null ||
  { echo "FAIL: a binding file without layer methods is refused"; exit 1; }

# Uses of layer classes that define nothing of theirs pass.
cat >>"$work/Copy.cpp" <<'CPP'
TCanvas::SurfacePtr MakeOther(const TCanvas::Surface& S);
void Helper(TCanvas& Canvas) {
    TWinControl::PaintWindow(Canvas);
}
CPP
"$root/tools/check-layer-methods" "$work/Copy.cpp" >/dev/null ||
  { echo "FAIL: a use of a layer class is taken for a definition"; exit 1; }

# Each shape of definition is refused on its own.
definitions=(
  'void TGraphicControl::PaintTo(TCanvas::SurfacePtr S) {'
  'TCanvas::TCanvas()'
  'TCanvas::~TCanvas() = default;'
  'bool TCanvas::HasSurface() const {'
  'TCanvas& TCanvas::operator=(const TCanvas&) = default;'
  'const TCanvas::Surface* TCanvas::Inner::Find(int X) const {'
)
for d in "${definitions[@]}"; do
  cp "$root/platform/qt/Surface.cpp" "$work/Copy.cpp"
  printf '%s\n' "$d" >>"$work/Copy.cpp"
  if "$root/tools/check-layer-methods" "$work/Copy.cpp" >"$work/out" 2>&1; then
    echo "FAIL: not refused: $d"
    exit 1
  fi
  line=$(wc -l <"$work/Copy.cpp")
  grep -qF "Copy.cpp:$line:" "$work/out" ||
    { echo "FAIL: the message does not name the file and line of: $d"; cat "$work/out"; exit 1; }
done
echo "PASS: the layer-method check refuses the binding's definitions of layer methods"
