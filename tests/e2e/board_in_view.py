"""board_in_view.py SHOT X Y W H: whether the client area below the menu bar at (X, Y), W x H,
shows the heading uncovered and the photograph below it; names what is wrong otherwise."""
import sys

from pixels import Picture

shot = Picture(sys.argv[1])
x, y, w, h = map(int, sys.argv[2:6])
white = (255, 255, 255)
# The heading: white around black letters across its band.
heading = [shot.at(x + dx, y + dy) for dx in range(0, w, 7) for dy in range(2, 24, 3)]
if sum(p == white for p in heading) < len(heading) * 0.6:
    sys.exit("the heading is covered")
# Below it, the photograph (the card and its dark edges), not the white background.
below = [shot.at(x + dx, y + dy) for dx in range(4, w - 4, 11) for dy in range(40, h - 4, 11)]
if sum(p != white for p in below) < len(below) * 0.9:
    sys.exit("the photograph is not in view")
