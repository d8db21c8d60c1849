#!/usr/bin/env python3
"""Writes every binary asset of Vantora's resource script into src/res/.

Re-run after changing a drawing, the sound or a combo list:

    python3 src/res/gen/make_assets.py

Standard library only; the output is byte-for-byte the same on every run, so
the generated files are checked in beside this script and a diff shows what a
change really did.  check_assets.py reads the results back.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artwork  # noqa: E402
import chime  # noqa: E402
from raster import Canvas  # noqa: E402

OUT = os.path.dirname(HERE)


# ------------------------------------------------------------- contents ---

# Button icons: file name, drawing.  The ids live in resource.h / Vantora.rc.
BUTTON_ICONS = [
    ("help.ico", artwork.draw_help),              # 1008, hidden Help button
    ("donate.ico", artwork.draw_heart),           # 1009, main window Donate
    ("donate_paypal.ico", artwork.draw_coin),     # 1119, About box Donate by Paypal
    ("ok.ico", artwork.draw_ok),                  # 1120, About box Ok
    ("clock.ico", artwork.draw_clock),            # 1122, hidden Date/Time settings
    ("stop.ico", artwork.draw_stop),              # 1128, Start/Stop while running
    ("reset.ico", artwork.draw_reset),            # 1130, Reset
    ("settings.ico", artwork.draw_settings),      # 1132, timer Settings
    ("topmost_on.ico", artwork.draw_topmost_on),  # 1138, Always on top, enabled
    ("topmost_off.ico", artwork.draw_topmost_off),  # 1140, Always on top, disabled
    ("start.ico", artwork.draw_start),            # 1226, Start/Stop while stopped
]

# Menu images, one 16 x 15 cell each, left to right.  The toolbar's buttons
# take the first cells in order (separators take none); the rest are spares
# for commands that may join the toolbar later.
TOOLBAR_CELLS = [
    artwork.draw_help,      # 0: 1011 help
    artwork.draw_home,      # 1: 1013 home page
    artwork.draw_coin,      # 2: 1012 donate by Paypal
    artwork.draw_exit,      # 3: 1115 exit
    artwork.draw_info,      # 4: spare, about
    artwork.draw_settings,  # 5: spare
    artwork.draw_clock,     # 6: spare
    artwork.draw_start,     # 7: spare
]
TOOLBAR_BUTTONS = [1011, 1013, 1012, 0, 1115]  # 0 = separator
TOOLBAR_CELL_W, TOOLBAR_CELL_H = 16, 15
TOOLBAR_BMP_W, TOOLBAR_BMP_H = 129, 16
# The menus make the colour of the bitmap's top-left pixel transparent, so the
# background is one flat colour that no image uses.
TOOLBAR_BACKGROUND = (192, 192, 192)
# Edge pixels of the anti-aliased drawings are blended against a light grey
# close to a menu's background, since the bitmap has no alpha.
TOOLBAR_EDGE_BLEND = (236, 236, 236)

CB_ADDSTRING = 0x0143

# Combo box items filled by the dialog base from the dialog-init resources.
DLGINIT = {
    1142: [
        (1021, [
            "Custom...", "10 seconds", "30 seconds", "1 minute", "5 minutes",
            "10 minutes", "15 minutes", "30 minutes", "45 minutes", "1 hour",
            "2 hours", "3 hours", "4 hours", "5 hours", "6 hours", "7 hours",
            "8 hours", "9 hours", "10 hours", "15 hours", "23 hours",
        ]),
    ],
    1144: [
        (1020, ["Play sound", "Show notification message",
                "Play sound & Show notification message"]),
        (1022, ["Only notify one time", "Continue until \"Stop\" button clicked"]),
    ],
}

# The hand cursor: '#' black, '.' white, ' ' transparent; the hot spot is the
# tip of the index finger.
HAND = [
    "    ##          ",
    "   #..#         ",
    "   #..#         ",
    "   #..#         ",
    "   #..#         ",
    "   #..###       ",
    "   #..#..###    ",
    "   #..#..#..### ",
    "   #..#..#..#..#",
    "## #..#..#..#..#",
    "#.##...........#",
    "#..#...........#",
    " #.............#",
    "  #............#",
    "   #...........#",
    "   #..........# ",
    "    #.........# ",
    "    #.........# ",
    "    #.........# ",
    "    ###########  ",
]
HAND_OFFSET = (0, 0)
HAND_HOTSPOT = (4, 0)


# ------------------------------------------------------------- writers ---

def _write(name, data):
    path = os.path.join(OUT, name)
    with open(path, "wb") as f:
        f.write(data)
    return path


def _icon_image(rows):
    """BITMAPINFOHEADER + 32-bit BGRA colour + 1-bit AND mask, bottom-up."""
    h = len(rows)
    w = len(rows[0])
    xor = bytearray()
    for row in reversed(rows):
        for r, g, b, a in row:
            xor += bytes((b, g, r, a))
    mask_stride = ((w + 31) // 32) * 4
    andm = bytearray()
    for row in reversed(rows):
        line = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:  # transparent where alpha blending is not available
                line[x // 8] |= 0x80 >> (x % 8)
        andm += line
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(andm), 0, 0, 0,
                         0)
    return header + bytes(xor) + bytes(andm)


def make_ico(images):
    """images: list of pixel rows (square), written in the given order."""
    blobs = [_icon_image(rows) for rows in images]
    out = bytearray(struct.pack("<HHH", 0, 1, len(blobs)))
    offset = 6 + 16 * len(blobs)
    for rows, blob in zip(images, blobs):
        size = len(rows)
        out += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(blob), offset)
        offset += len(blob)
    for blob in blobs:
        out += blob
    return bytes(out)


def make_cur(art, offset, hotspot, size=32):
    """A monochrome cursor: AND 0/XOR 0 black, AND 0/XOR 1 white, AND 1 clear."""
    stride = ((size + 31) // 32) * 4
    xor_rows, and_rows = [], []
    for y in range(size):
        xl, al = bytearray(stride), bytearray(stride)
        for x in range(size):
            ay, ax = y - offset[1], x - offset[0]
            ch = " "
            if 0 <= ay < len(art) and 0 <= ax < len(art[ay]):
                ch = art[ay][ax]
            bit = 0x80 >> (x % 8)
            if ch == ".":
                xl[x // 8] |= bit
            elif ch != "#":
                al[x // 8] |= bit
        xor_rows.append(bytes(xl))
        and_rows.append(bytes(al))
    xor = b"".join(reversed(xor_rows))
    andm = b"".join(reversed(and_rows))
    palette = struct.pack("<4B4B", 0, 0, 0, 0, 255, 255, 255, 0)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(andm), 0,
                         0, 2, 0)
    blob = header + palette + xor + andm
    hx = hotspot[0] + offset[0]
    hy = hotspot[1] + offset[1]
    return (struct.pack("<HHH", 0, 2, 1)
            + struct.pack("<BBBBHHII", size, size, 2, 0, hx, hy, len(blob), 22) + blob)


def make_bmp24(rows):
    """A bottom-up 24-bit BMP file from rows of (r, g, b)."""
    h = len(rows)
    w = len(rows[0])
    stride = (w * 3 + 3) & ~3
    data = bytearray()
    for row in reversed(rows):
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        line += bytes(stride - len(line))
        data += line
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    filehdr = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    return filehdr + info + bytes(data)


def make_wav(samples):
    data = struct.pack("<%dh" % len(samples), *samples)
    block = chime.CHANNELS * chime.BITS // 8
    fmt = struct.pack("<HHIIHH", 1, chime.CHANNELS, chime.RATE, chime.RATE * block, block,
                      chime.BITS)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt
    body += b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def make_toolbar(width, height, buttons):
    return struct.pack("<HHHH", 1, width, height, len(buttons)) + struct.pack(
        "<%dH" % len(buttons), *buttons)


def make_dlginit(records):
    out = bytearray()
    for control, items in records:
        for text in items:
            data = text.encode("ascii") + b"\0"
            out += struct.pack("<HHI", control, CB_ADDSTRING, len(data)) + data
    out += struct.pack("<H", 0)
    return bytes(out)


# ------------------------------------------------------------- drawing ---

# Every icon holds an image drawn for each size the system asks for at 96, 120, 144 and 192 DPI
# (small icons 16, 20, 24, 32; large 32, 40, 48, 64), so none is ever stretched into a blur.
APP_ICON_SIZES = [32, 16, 20, 24, 40, 48, 64]
BUTTON_ICON_SIZES = [16, 20, 24, 32]


def icon_rows(draw, size=16):
    c = Canvas(size, size, design=16.0)
    draw(c)
    return c.pixels()


def app_icon_rows(size):
    c = Canvas(size, size, design=32.0)
    artwork.draw_stopwatch(c, large=size >= 32)
    return c.pixels()


def toolbar_rows():
    bg = TOOLBAR_BACKGROUND
    rows = [[bg] * TOOLBAR_BMP_W for _ in range(TOOLBAR_BMP_H)]
    for cell, draw in enumerate(TOOLBAR_CELLS):
        # A 16-unit drawing shrunk to 15 pixels and centred in the 16-pixel cell.
        c = Canvas(TOOLBAR_CELL_W, TOOLBAR_CELL_H, design_scale=16.0 / TOOLBAR_CELL_H,
                   offset=(0.5, 0.0))
        draw(c)
        for y, row in enumerate(c.pixels()):
            for x, (r, g, b, a) in enumerate(row):
                if a < 64:
                    continue
                t = a / 255.0
                px = tuple(int(round(v * t + e * (1.0 - t)))
                           for v, e in zip((r, g, b), TOOLBAR_EDGE_BLEND))
                if px == bg:
                    px = (bg[0] + 1, bg[1] + 1, bg[2] + 1)
                rows[y][cell * TOOLBAR_CELL_W + x] = px
    assert rows[0][0] == bg, "the top-left pixel must stay the transparent colour"
    return rows


def main():
    written = []
    written.append(_write("Vantora.ico", make_ico([app_icon_rows(s) for s in APP_ICON_SIZES])))
    for name, draw in BUTTON_ICONS:
        written.append(_write(name, make_ico([icon_rows(draw, s) for s in BUTTON_ICON_SIZES])))
    written.append(_write("hand.cur", make_cur(HAND, HAND_OFFSET, HAND_HOTSPOT)))
    written.append(_write("toolbar.bmp", make_bmp24(toolbar_rows())))
    written.append(_write("toolbar.bin", make_toolbar(TOOLBAR_CELL_W, TOOLBAR_CELL_H,
                                                      TOOLBAR_BUTTONS)))
    for dialog, records in sorted(DLGINIT.items()):
        written.append(_write("dlginit_%d.bin" % dialog, make_dlginit(records)))
    written.append(_write("chime.wav", make_wav(chime.render())))
    for path in written:
        print("wrote %s (%d bytes)" % (os.path.relpath(path), os.path.getsize(path)))


if __name__ == "__main__":
    main()
