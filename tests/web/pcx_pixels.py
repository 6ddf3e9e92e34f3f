"""Pictures of 640 x 480 in 16 colours as the program's PCX files hold them
(four planes, a line each, run-length encoded), standard library only: a
test's own pictures, and the pixels of the files the page writes."""

import struct

WIDTH = 640
HEIGHT = 480
BYTES_PER_LINE = 80
# The VGA's default colours as the file stores them (levels 0, 21, 42, 63).
DEFAULT_PALETTE = [
    (0, 0, 0), (0, 0, 170), (0, 170, 0), (0, 170, 170), (170, 0, 0), (170, 0, 170),
    (170, 85, 0), (170, 170, 170), (85, 85, 85), (85, 85, 255), (85, 255, 85),
    (85, 255, 255), (255, 85, 85), (255, 85, 255), (255, 255, 85), (255, 255, 255)]


def encode(indices, palette=DEFAULT_PALETTE):
    """A PCX file of the palette indexes (row by row, 640 x 480)."""
    header = struct.pack("<BBBBHHHHHH", 10, 5, 1, 1, 0, 0, WIDTH - 1, HEIGHT - 1, 75, 75)
    header += bytes(c for colour in palette for c in colour)
    header += struct.pack("<BBHH", 0, 4, BYTES_PER_LINE, 1)
    header += bytes(128 - len(header))
    body = bytearray()
    for y in range(HEIGHT):
        row = indices[y * WIDTH:(y + 1) * WIDTH]
        for k in range(4):
            for x in range(0, WIDTH, 8):
                byte = 0
                for bit in range(8):
                    byte |= ((row[x + bit] >> k) & 1) << (7 - bit)
                if byte >= 0xC0:
                    body.append(0xC1)
                body.append(byte)
    return header + bytes(body)


def decode(data):
    """The palette indexes (row by row) and the 16 colours of a PCX file of
    640 x 480 in four planes."""
    manufacturer, version, encoding, bits, x0, y0, x1, y1 = struct.unpack("<BBBBHHHH", data[:12])
    planes, per_line = data[65], struct.unpack("<H", data[66:68])[0]
    assert (manufacturer, encoding, bits, planes) == (10, 1, 1, 4), "not a 4-plane PCX"
    assert (x1 - x0 + 1, y1 - y0 + 1) == (WIDTH, HEIGHT), "not 640 x 480"
    palette = [tuple(data[16 + 3 * i:19 + 3 * i]) for i in range(16)]
    lines = bytearray()
    at = 128
    while len(lines) < HEIGHT * 4 * per_line:
        byte = data[at]
        at += 1
        if byte >= 0xC0:
            lines += bytes([data[at]]) * (byte & 0x3F)
            at += 1
        else:
            lines.append(byte)
    indices = bytearray(WIDTH * HEIGHT)
    for y in range(HEIGHT):
        for k in range(4):
            line = lines[(4 * y + k) * per_line:(4 * y + k) * per_line + per_line]
            for x in range(WIDTH):
                if line[x >> 3] & (0x80 >> (x & 7)):
                    indices[y * WIDTH + x] |= 1 << k
    return bytes(indices), palette
