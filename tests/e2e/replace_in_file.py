"""replace_in_file.py PATH OLD NEW: replaces the first OLD in PATH with NEW as careful editors
save, a new file renamed over the old one; fails if PATH does not hold OLD."""
import os
import sys

path, old, new = sys.argv[1:4]
text = open(path).read()
assert old in text, old
with open(path + ".new", "w") as f:
    f.write(text.replace(old, new, 1))
os.rename(path + ".new", path)
