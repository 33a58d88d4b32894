"""painted.py SCREEN START_NS: waits until Xvfb's frame buffer file SCREEN shows the board's
green in the middle of the screen and prints the microseconds since START_NS (time_ns)."""
import struct
import sys
import time

path, start = sys.argv[1], int(sys.argv[2])
deadline = time.time() + 20
while time.time() < deadline:
    with open(path, "rb") as f:
        head = f.read(100)
        size, = struct.unpack(">I", head[:4])
        width, height = struct.unpack(">II", head[16:24])
        bpl, = struct.unpack(">I", head[48:52])
        ncolors, = struct.unpack(">I", head[76:80])
        f.seek(size + ncolors * 12)
        data = f.read(height * bpl)
    # Board-green samples in the middle band of the screen, every 4th row and 8th column.
    green = 0
    for y in range(height // 4, height * 3 // 4, 4):
        row = data[y * bpl:(y + 1) * bpl]
        for b, g, r in zip(row[0::32], row[1::32], row[2::32]):
            if g > r + 30 and g > b + 30:
                green += 1
    if green > 1000:
        print((time.time_ns() - start) // 1000)
        sys.exit(0)
    time.sleep(0.002)
sys.exit("bench/run: the main window was never painted")
