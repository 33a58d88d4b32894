"""Makes the hostile files of test_hostile_card.sh:
  hostile_files.py insert-after FORM TEXT ANCHOR   TEXT's lines after FORM's first line with ANCHOR
  hostile_files.py many-scans JPEG TOTAL OUT       JPEG with its first scan repeated to TOTAL scans
  hostile_files.py huge-header JPEG OUT            JPEG whose frame header claims 65500 x 65500
  hostile_files.py long-title FORM                 the connector's title made 8 MiB long"""
import sys


def insert_after(path, text, anchor):
    lines = open(path).read().split('\n')
    at = next(i for i, l in enumerate(lines) if anchor in l)
    lines[at + 1:at + 1] = text.rstrip('\n').split('\n')
    open(path, 'w').write('\n'.join(lines))


def many_scans(path, total, out):
    data, total = open(path, 'rb').read(), int(total)
    i, head, scans, pending = 2, b'\xff\xd8', [], b''
    while data[i + 1] != 0xD9:
        n = 2 + (data[i + 2] << 8 | data[i + 3])
        seg, marker, i = data[i:i + n], data[i + 1], i + n
        if marker == 0xDA:
            j = i
            while not (data[j] == 0xFF and data[j + 1] != 0 and not 0xD0 <= data[j + 1] <= 0xD7):
                j += 1
            scans.append(pending + seg + data[i:j])
            pending, i = b'', j
        elif scans:
            pending += seg
        else:
            head += seg
    body = scans[:1] * (total - len(scans) + 1) + scans[1:]
    open(out, 'wb').write(head + b''.join(body) + b'\xff\xd9')


def huge_header(path, out):
    d = bytearray(open(path, 'rb').read())
    i = 2
    while d[i + 1] not in (0xC0, 0xC2):
        i += 2 + (d[i + 2] << 8 | d[i + 3])
    d[i + 5:i + 9] = bytes([0xFF, 0xDC, 0xFF, 0xDC])
    open(out, 'wb').write(d)


def long_title(path):
    text = open(path).read().replace("Title = '&Digital I/O connector'",
                                     "Title = '" + "x" * (8 << 20) + "'", 1)
    open(path, 'w').write(text)


COMMANDS = {'insert-after': insert_after, 'many-scans': many_scans, 'huge-header': huge_header,
            'long-title': long_title}
COMMANDS[sys.argv[1]](*sys.argv[2:])
