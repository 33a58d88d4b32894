"""menu_height.py SHOT X Y: prints the rows from (X, Y), the top of a window's client area in
the screenshot, down to the first white pixel of the area below its menu bar (-1: none)."""
import sys

from pixels import Picture

shot = Picture(sys.argv[1])
x, y = int(sys.argv[2]), int(sys.argv[3])
print(next((dy for dy in range(80) if shot.at(x + 3, y + dy) == (255, 255, 255)), -1))
