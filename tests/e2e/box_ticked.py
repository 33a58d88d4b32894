"""box_ticked.py SHOT X Y: whether the check box at (X, Y) in SHOT is ticked: the dark strokes of
its check mark inside; its frame, whatever the focus does to it, lies outside the part looked at."""
import sys

from pixels import Picture

shot = Picture(sys.argv[1])
x0, y0 = int(sys.argv[2]), int(sys.argv[3])
dark = sum(1 for x in range(x0 + 5, x0 + 12) for y in range(y0 + 5, y0 + 12)
           if sum(shot.at(x, y)) < 300)
sys.exit(0 if dark >= 4 else 1)
