"""Reads callgrind_annotate --inclusive=yes on stdin and prints the program's instructions less
those of the PNG writing (QImageWriter::write, inclusive)."""
import re
import sys

total = png = None
for line in sys.stdin:
    m = re.match(r"\s*([\d,]+)\s", line)
    if not m:
        continue
    n = int(m.group(1).replace(",", ""))
    if "PROGRAM TOTALS" in line and total is None:
        total = n
    elif "QImageWriter::write(" in line and png is None:
        png = n
if total is None or png is None:
    sys.exit("bench/run: no totals in the callgrind output")
print(total - png)
