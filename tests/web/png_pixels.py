"""RGB pixels of a non-interlaced 8-bit-or-less PNG (palette, grey, RGB,
RGBA), standard library only: the reference pictures of the tests."""

import struct
import zlib


def _unfilter(raw, width, height, bytes_per_pixel, row_bytes):
    rows = []
    previous = bytearray(row_bytes)
    offset = 0
    for _ in range(height):
        kind = raw[offset]
        line = bytearray(raw[offset + 1:offset + 1 + row_bytes])
        offset += 1 + row_bytes
        for i in range(row_bytes):
            left = line[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            up = previous[i]
            corner = previous[i - bytes_per_pixel] if i >= bytes_per_pixel else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                guess = left if pa <= pb and pa <= pc else (up if pb <= pc else corner)
                line[i] = (line[i] + guess) & 0xFF
        rows.append(line)
        previous = line
    return rows


def read_rgb(path):
    """(width, height, bytes of red, green, blue row by row)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    offset = 8
    idat = b""
    palette = b""
    while offset < len(data):
        length, kind = struct.unpack(">I4s", data[offset:offset + 8])
        body = data[offset + 8:offset + 8 + length]
        offset += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = body
        elif kind == b"IDAT":
            idat += body
    if depth > 8 or interlace:
        raise ValueError(f"{path}: only 8-bit or smaller, non-interlaced pictures")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour]
    bits = depth * channels
    row_bytes = (width * bits + 7) // 8
    rows = _unfilter(zlib.decompress(idat), width, height, max(1, bits // 8), row_bytes)
    out = bytearray()
    for line in rows:
        for x in range(width):
            if depth < 8:
                per_byte = 8 // depth
                value = (line[x // per_byte] >> (8 - depth * (x % per_byte + 1))) & ((1 << depth) - 1)
                if colour == 3:
                    out += palette[3 * value:3 * value + 3]
                else:
                    grey = value * 255 // ((1 << depth) - 1)
                    out += bytes([grey] * 3)
            else:
                pixel = line[x * channels:(x + 1) * channels]
                if colour == 3:
                    out += palette[3 * pixel[0]:3 * pixel[0] + 3]
                elif colour in (0, 4):
                    out += bytes([pixel[0]] * 3)
                else:
                    out += pixel[:3]
    return width, height, bytes(out)
