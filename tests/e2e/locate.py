"""locate.py SHOT PART DX DY: prints where PART lies in SHOT, less (DX, DY); fails if nowhere."""
import sys

from pixels import Picture, find

at = find(Picture(sys.argv[1]), Picture(sys.argv[2]))
if at is None:
    sys.exit(1)
print(at[0] - int(sys.argv[3]), at[1] - int(sys.argv[4]))
