"""contains.py PICTURE PART: whether PART lies somewhere in PICTURE, pixel for pixel."""
import sys

from pixels import Picture, find

sys.exit(0 if find(Picture(sys.argv[1]), Picture(sys.argv[2])) else 1)
