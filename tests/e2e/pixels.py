"""Reads pixels of pictures through ImageMagick, for the end-to-end checks."""
import subprocess
import sys


class Picture:
    def __init__(self, path):
        data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True).stdout
        parts = data.split(maxsplit=4)
        if parts[0] != b"P6":
            raise ValueError("not a PPM")
        self.width, self.height = int(parts[1]), int(parts[2])
        self.pixels = parts[4]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])


def close(a, b, tolerance=8):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


if __name__ == "__main__":
    # pixels.py SCREENSHOT PHOTO LEFT TOP: does the photo lie at (LEFT, TOP) in the shot?
    shot, photo = Picture(sys.argv[1]), Picture(sys.argv[2])
    left, top = int(sys.argv[3]), int(sys.argv[4])
    samples = [(x, y) for x in range(20, photo.width - 20, 97) for y in range(15, photo.height - 15, 61)]
    bad = [(x, y) for x, y in samples if not close(shot.at(left + x, top + y), photo.at(x, y))]
    # The highlight circle glows over its own rectangle; samples there may differ.
    bad = [(x, y) for x, y in bad if not (520 <= x <= 590 and 50 <= y <= 115)]
    print(f"{len(samples) - len(bad)} of {len(samples)} samples match")
    sys.exit(1 if bad else 0)


def find(shot, part, row=5):
    """Where the picture part lies in shot, pixel for pixel (checked on a few rows), or None."""
    stride, width = shot.width * 3, part.width * 3
    needle = part.pixels[row * width:(row + 1) * width]
    for y in range(row, shot.height - part.height + row + 1):
        line = shot.pixels[y * stride:(y + 1) * stride]
        x = line.find(needle)
        while x >= 0:
            if x % 3 == 0:
                left, top = x // 3, y - row
                rows = (0, part.height // 2, part.height - 1)
                if all(shot.pixels[(top + r) * stride + left * 3:(top + r) * stride + left * 3 + width]
                       == part.pixels[r * width:(r + 1) * width] for r in rows):
                    return left, top
            x = line.find(needle, x + 1)
    return None
