"""cap_at_left.py SHOT X Y: whether the jumper picture at (X, Y) in SHOT has its cap over the left
pins: the cap's dark red, also when seen through the focus frame's tint, rather than the grey
base with no cap there."""
import sys

from pixels import Picture

x, y = int(sys.argv[2]), int(sys.argv[3])
r, g, b = Picture(sys.argv[1]).at(x + 4, y + 4)
sys.exit(0 if r > 90 and r - g > 50 and r - b > 50 else 1)
