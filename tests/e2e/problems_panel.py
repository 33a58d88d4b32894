"""problems_panel.py SHOT X BOTTOM: whether the light red panel of problems lies along the bottom
of the window whose client area starts at column X and ends at row BOTTOM, above the status line."""
import sys

from pixels import Picture, close

shot = Picture(sys.argv[1])
x, bottom = int(sys.argv[2]), int(sys.argv[3])
hits = sum(close(shot.at(x + 20 + i * 40, bottom - 60), (255, 228, 228)) for i in range(10))
sys.exit(0 if hits >= 5 else 1)
