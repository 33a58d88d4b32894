"""cut_reference_parts.py WORK: cuts parts of the program's own pictures in WORK/ref (written by
--screenshot --with-popup) to find the card and the popup on the screen: WORK/board-part.png,
100 and 200 pixels right of and below the photograph's corner, and WORK/popup-part.png, 54 and
23 pixels into the popup's client area."""
import glob
import subprocess
import sys

from pixels import Picture

work = sys.argv[1]
main = Picture(f"{work}/ref/MainForm.png")
# The board is the one large part that is not white: its top-left corner is the first such
# pixel of the column through the window's middle, and of the row below it.
mid = main.width // 2
top = next(y for y in range(60, main.height) if main.at(mid, y) != (255, 255, 255))
left = next(x for x in range(main.width) if main.at(x, top + 200) != (255, 255, 255))
# A part of the card far from the circle, and the caption of the popup's panel (above the check
# boxes, whose focus ring comes and goes).
subprocess.run(["convert", f"{work}/ref/MainForm.png", "-crop", f"90x40+{left + 100}+{top + 200}",
                "+repage", f"{work}/board-part.png"], check=True)
popup, = glob.glob(f"{work}/ref/Popup-*.png")
subprocess.run(["convert", popup, "-crop", "100x15+54+23", "+repage",
                f"{work}/popup-part.png"], check=True)
