"""glow_colours.py SHOT PHOTO LEFT TOP: whether the idle circles of the example card, its photo
shown at (LEFT, TOP) in SHOT, change the photograph towards their type's colour."""
import sys

from pixels import Picture

shot, photo = Picture(sys.argv[1]), Picture(sys.argv[2])
left, top = int(sys.argv[3]), int(sys.argv[4])


def shift(x, y, w, h):
    d = [0, 0, 0]
    for j in range(y, y + h):
        for i in range(x, x + w):
            s, p = shot.at(left + i, top + j), photo.at(i, j)
            for k in range(3):
                d[k] += s[k] - p[k]
    return [v / (w * h) for v in d]


cases = {'yellow': (462, 44, 120, 90), 'blue': (160, 20, 56, 56), 'red': (226, 236, 50, 50)}
ok = True
for name, rect in cases.items():
    r, g, b = shift(*rect)
    good = {'yellow': r > 4 and g > 4 and b < min(r, g) / 2,
            'blue': b > 4 and r < b / 2 and g < b / 2,
            'red': r > 4 and g < r / 2 and b < r / 2}[name]
    print(name, round(r, 1), round(g, 1), round(b, 1), 'ok' if good else 'WRONG')
    ok = ok and good
sys.exit(0 if ok else 1)
