#!/usr/bin/env python3
"""Writes the default face textures of the 3D cube (front.bmp ... left.bmp).

Each is a 128 x 128 picture with 4 palette colours: the face colour, a darker
border, the face name in white and a small arrow that shows which edge is up,
so a turned cube can be read at a glance. Run once; the .bmp files are kept in
the repository and copied beside the program by the build.
"""
import struct
import sys
from pathlib import Path

SIZE = 128
SCALE = 3           # font pixels per glyph pixel
BORDER = 6

FONT = {  # 5 x 7 glyphs, one string per row
    'A': ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    'B': ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    'C': ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    'E': ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    'F': ["11111", "10000", "10000", "11110", "10000", "10000", "10000"],
    'G': ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    'H': ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    'I': ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    'K': ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    'L': ["10000", "10000", "10000", "10000", "10000", "10000", "11111"],
    'M': ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    'N': ["10001", "10001", "11001", "10101", "10011", "10001", "10001"],
    'O': ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    'P': ["11110", "10001", "10001", "11110", "10000", "10000", "10000"],
    'R': ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    'T': ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
}

FACES = [  # file name, text, face colour (r, g, b)
    ("front", "FRONT", (176, 48, 48)),
    ("back", "BACK", (48, 144, 64)),
    ("top", "TOP", (48, 80, 176)),
    ("bottom", "BOTTOM", (176, 144, 32)),
    ("right", "RIGHT", (144, 48, 144)),
    ("left", "LEFT", (32, 144, 160)),
]

FACE, EDGE, TEXT = 0, 1, 2


def picture(text):
    px = [[FACE] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            if min(x, y, SIZE - 1 - x, SIZE - 1 - y) < BORDER:
                px[y][x] = EDGE
    advance = 6 * SCALE
    width = len(text) * advance - SCALE
    left = (SIZE - width) // 2
    top = (SIZE - 7 * SCALE) // 2 + 8
    for i, ch in enumerate(text):
        for row, bits in enumerate(FONT[ch]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    for dy in range(SCALE):
                        for dx in range(SCALE):
                            px[top + row * SCALE + dy][left + i * advance + col * SCALE + dx] = TEXT
    # Arrow pointing at the upper edge, above the name.
    tip, height = 22, 14
    for dy in range(height):
        half = dy
        for x in range(SIZE // 2 - half, SIZE // 2 + half + 1):
            px[tip + dy][x] = TEXT
    return px


def bmp(px, colour):
    r, g, b = colour
    palette = [(r, g, b), (r * 3 // 5, g * 3 // 5, b * 3 // 5), (255, 255, 255), (0, 0, 0)]
    pal = b"".join(struct.pack("<BBBB", pb, pg, pr, 0) for pr, pg, pb in palette)
    rows = b"".join(bytes(px[y]) for y in range(SIZE - 1, -1, -1))  # bottom-up, 128 is a multiple of 4
    offset = 14 + 40 + len(pal)
    header = struct.pack("<2sIHHI", b"BM", offset + len(rows), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE, 1, 8, 0, len(rows), 2835, 2835, len(palette), len(palette))
    return header + info + pal + rows


def main():
    folder = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parent
    for name, text, colour in FACES:
        (folder / f"{name}.bmp").write_bytes(bmp(picture(text), colour))


if __name__ == "__main__":
    main()
