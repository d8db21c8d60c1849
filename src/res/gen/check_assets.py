#!/usr/bin/env python3
"""Reads Vantora's generated assets back and checks their formats.

    python3 src/res/gen/check_assets.py [compiled.res] [--dump]

With a compiled resource file (windres ... -O res -o compiled.res) it also
checks that every resource is there under its type and id, that the files
were embedded byte for byte, and decodes the dialog templates; --dump prints
them.  Exits non-zero on the first failure.
"""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import make_assets  # noqa: E402

RES = make_assets.OUT

RT_CURSOR, RT_BITMAP, RT_ICON, RT_MENU, RT_DIALOG, RT_STRING = 1, 2, 3, 4, 5, 6
RT_GROUP_CURSOR, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 12, 14, 16, 24
RT_DLGINIT, RT_TOOLBAR = 240, 241

ICONS = {128: "Vantora.ico", 1008: "help.ico", 1009: "donate.ico", 1119: "donate_paypal.ico",
         1120: "ok.ico", 1122: "clock.ico", 1128: "stop.ico", 1130: "reset.ico",
         1132: "settings.ico", 1138: "topmost_on.ico", 1140: "topmost_off.ico",
         1226: "start.ico"}

failures = 0


def check(cond, what):
    global failures
    if cond:
        print("ok   " + what)
    else:
        failures += 1
        print("FAIL " + what)


def read(name):
    with open(os.path.join(RES, name), "rb") as f:
        return f.read()


# ------------------------------------------------------------ the files ---

def check_ico(name, want_sizes):
    d = read(name)
    reserved, kind, count = struct.unpack_from("<HHH", d, 0)
    check(reserved == 0 and kind == 1 and count == len(want_sizes),
          "%s: icon file with %d image(s)" % (name, len(want_sizes)))
    sizes = []
    for i in range(count):
        w, h, colours, _, planes, bpp, size, offset = struct.unpack_from("<BBBBHHII", d,
                                                                          6 + 16 * i)
        w, h = w or 256, h or 256
        bi = struct.unpack_from("<IiiHHIIiiII", d, offset)
        xor = w * h * 4
        andm = ((w + 31) // 32) * 4 * h
        check(bi[0] == 40 and bi[1] == w and bi[2] == 2 * h and bi[4] == 32 and bpp == 32
              and planes == 1 and size == 40 + xor + andm and offset + size <= len(d),
              "%s: image %d is %dx%d, 32 bits with AND mask" % (name, i, w, h))
        alphas = d[offset + 40 + 3:offset + 40 + xor:4]
        check(0 < sum(1 for a in alphas if a) < w * h,
              "%s: image %d has opaque and transparent pixels" % (name, i))
        sizes.append(w)
    check(sizes == want_sizes, "%s: sizes %s" % (name, sizes))


def check_cur():
    d = read("hand.cur")
    reserved, kind, count = struct.unpack_from("<HHH", d, 0)
    w, h, colours, _, hx, hy, size, offset = struct.unpack_from("<BBBBHHII", d, 6)
    bi = struct.unpack_from("<IiiHHIIiiII", d, offset)
    check(kind == 2 and count == 1 and w == 32 and h == 32 and bi[1] == 32 and bi[2] == 64
          and bi[4] == 1 and size == 40 + 8 + 128 + 128,
          "hand.cur: one 32x32 monochrome cursor")
    xor = d[offset + 48:offset + 48 + 128]
    andm = d[offset + 176:offset + 176 + 128]

    def pixel(x, y):  # 'clear', 'black', 'white' or 'invert'
        row = 31 - y
        a = (andm[row * 4 + x // 8] >> (7 - x % 8)) & 1
        b = (xor[row * 4 + x // 8] >> (7 - x % 8)) & 1
        return ("black", "white", "clear", "invert")[a * 2 + b]

    check(pixel(hx, hy) == "black" and hy == 0,
          "hand.cur: hot spot (%d, %d) on the fingertip's outline" % (hx, hy))
    check(all(pixel(x, y) != "invert" for x in range(32) for y in range(32)),
          "hand.cur: no inverting pixels")


def check_bmp():
    d = read("toolbar.bmp")
    magic, fsize, _, _, off = struct.unpack_from("<2sIHHI", d, 0)
    bi = struct.unpack_from("<IiiHHIIiiII", d, 14)
    w, h = bi[1], bi[2]
    check(magic == b"BM" and fsize == len(d) and bi[0] == 40 and w == 129 and h == 16
          and bi[4] == 24 and bi[5] == 0, "toolbar.bmp: 129x16, 24 bits, uncompressed")
    stride = (w * 3 + 3) & ~3
    check(off + stride * h == len(d), "toolbar.bmp: pixel data size %d" % (stride * h))

    def px(x, y):
        o = off + (h - 1 - y) * stride + 3 * x
        b, g, r = d[o:o + 3]
        return (r, g, b)

    bg = px(0, 0)
    check(bg == make_assets.TOOLBAR_BACKGROUND, "toolbar.bmp: top-left pixel is %s" % (bg,))
    for cell in range(8):
        used = sum(1 for x in range(cell * 16, cell * 16 + 16) for y in range(15)
                   if px(x, y) != bg)
        check(used > 40, "toolbar.bmp: cell %d holds an image (%d pixels)" % (cell, used))
    check(all(px(x, 15) == bg for x in range(w)) and all(px(128, y) == bg for y in range(h)),
          "toolbar.bmp: last row and column are background")


def check_wav():
    d = read("chime.wav")
    riff, size, wave = struct.unpack_from("<4sI4s", d, 0)
    check(riff == b"RIFF" and wave == b"WAVE" and size == len(d) - 8, "chime.wav: RIFF WAVE")
    pos = 12
    fmt = data = None
    while pos + 8 <= len(d):
        cid, clen = struct.unpack_from("<4sI", d, pos)
        if cid == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", d, pos + 8)
        elif cid == b"data":
            data = d[pos + 8:pos + 8 + clen]
        pos += 8 + clen + (clen & 1)
    check(fmt == (1, 2, 22050, 88200, 4, 16), "chime.wav: PCM, 2 channels, 22050 Hz, 16 bits")
    check(data is not None and len(data) == 119292,
          "chime.wav: %d bytes of samples" % (len(data) if data else -1))
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    peak = max(abs(s) for s in samples)
    check(peak < 32000, "chime.wav: peak %d, no clipping" % peak)
    check(samples[0] == 0 and samples[1] == 0 and samples[-2:] == (0, 0),
          "chime.wav: starts and ends in silence")
    check(len(data) / 4 / 22050.0 > 1.35, "chime.wav: %.3f s" % (len(data) / 4 / 22050.0))


def check_toolbar():
    d = read("toolbar.bin")
    words = struct.unpack("<%dH" % (len(d) // 2), d)
    check(words == (1, 16, 15, 5, 1011, 1013, 1012, 0, 1115),
          "toolbar.bin: %s" % (words,))


def parse_dlginit(d):
    recs, pos = [], 0
    while True:
        (ctl,) = struct.unpack_from("<H", d, pos)
        if ctl == 0:
            pos += 2
            break
        ctl, msg, n = struct.unpack_from("<HHI", d, pos)
        text = d[pos + 8:pos + 8 + n]
        recs.append((ctl, msg, text))
        pos += 8 + n
    return recs, pos


def check_dlginit():
    for dialog, records in sorted(make_assets.DLGINIT.items()):
        name = "dlginit_%d.bin" % dialog
        d = read(name)
        recs, end = parse_dlginit(d)
        want = [(ctl, 0x0143, t.encode("ascii") + b"\0") for ctl, items in records
                for t in items]
        check(recs == want and end == len(d),
              "%s: %d CB_ADDSTRING records, zero-terminated texts, WORD 0 at the end"
              % (name, len(recs)))


# ------------------------------------------------------- a compiled .res ---

def parse_res(d):
    """{(type, name): (language, data)} of a 32-bit .res file."""

    def ident(pos):
        (w,) = struct.unpack_from("<H", d, pos)
        if w == 0xFFFF:
            return struct.unpack_from("<H", d, pos + 2)[0], pos + 4
        end = pos
        while d[end:end + 2] != b"\0\0":
            end += 2
        return d[pos:end].decode("utf-16-le"), end + 2

    out, pos = {}, 0
    while pos + 8 <= len(d):
        size, hsize = struct.unpack_from("<II", d, pos)
        rtype, p = ident(pos + 8)
        name, p = ident(p)
        p = (p + 3) & ~3
        _, _, lang, _, _ = struct.unpack_from("<IHHII", d, p)
        data = d[pos + hsize:pos + hsize + size]
        if not (rtype == 0 and name == 0):
            out[(rtype, name)] = (lang, data)
        pos = (pos + hsize + size + 3) & ~3
    return out


def u16z(d, pos):
    end = pos
    while d[end:end + 2] != b"\0\0":
        end += 2
    return d[pos:end].decode("utf-16-le"), end + 2


def sz_or_ord(d, pos):
    (w,) = struct.unpack_from("<H", d, pos)
    if w == 0xFFFF:
        return struct.unpack_from("<H", d, pos + 2)[0], pos + 4
    if w == 0:
        return "", pos + 2
    return u16z(d, pos)


def parse_dialogex(d):
    ver, sig, helpid, exstyle, style, n, x, y, cx, cy = struct.unpack_from("<HHIIIHhhhh", d, 0)
    assert ver == 1 and sig == 0xFFFF, "not a DIALOGEX"
    pos = 26
    menu, pos = sz_or_ord(d, pos)
    cls, pos = sz_or_ord(d, pos)
    title, pos = u16z(d, pos)
    font = None
    if style & 0x40:  # DS_SETFONT
        pt, weight, italic, charset = struct.unpack_from("<HHBB", d, pos)
        face, pos = u16z(d, pos + 6)
        font = (pt, face, weight, italic, charset)
    controls = []
    for _ in range(n):
        pos = (pos + 3) & ~3
        helpid, cexstyle, cstyle, x_, y_, cx_, cy_, cid = struct.unpack_from("<IIIhhhhI", d, pos)
        pos += 24
        ccls, pos = sz_or_ord(d, pos)
        text, pos = sz_or_ord(d, pos)
        (extra,) = struct.unpack_from("<H", d, pos)
        pos += 2 + extra
        if cid == 0xFFFFFFFF:
            cid = -1
        controls.append(dict(id=cid, cls=ccls, text=text, style=cstyle, exstyle=cexstyle,
                             rect=(x_, y_, cx_, cy_)))
    return dict(style=style, exstyle=exstyle, rect=(x, y, cx, cy), menu=menu, title=title,
                font=font, controls=controls)


def check_res(path, dump):
    with open(path, "rb") as f:
        res = parse_res(f.read())
    for rid, fname in sorted(ICONS.items()):
        check((RT_GROUP_ICON, rid) in res, "res: icon group %d (%s)" % (rid, fname))
    check((RT_GROUP_CURSOR, 1007) in res, "res: cursor 1007")
    bmp = read("toolbar.bmp")
    check(res.get((RT_BITMAP, 128), (0, b""))[1] == bmp[14:], "res: bitmap 128 = toolbar.bmp")
    check(res.get((RT_TOOLBAR, 128), (0, b""))[1] == read("toolbar.bin"),
          "res: toolbar 128 (type 241) = toolbar.bin")
    for dialog in make_assets.DLGINIT:
        check(res.get((RT_DLGINIT, dialog), (0, b""))[1] == read("dlginit_%d.bin" % dialog),
              "res: dialog-init %d (type 240) = dlginit_%d.bin" % (dialog, dialog))
    check(res.get(("WAVE", "IDR_DEFAULTSOUND"), (0, b""))[1] == read("chime.wav"),
          "res: WAVE \"IDR_DEFAULTSOUND\" = chime.wav")
    manifest = res.get((RT_MANIFEST, 1), (0, b""))[1]
    check(b'level="asInvoker"' in manifest and b"Microsoft.Windows.Common-Controls" in manifest
          and b'version="6.0.0.0"' in manifest, "res: manifest 1, common controls 6, asInvoker")
    for mid in (129, 1252):
        check((RT_MENU, mid) in res, "res: menu %d" % mid)
    check((RT_VERSION, 1) in res and "Brisko Inc.".encode("utf-16-le") in res[(RT_VERSION, 1)][1],
          "res: version information")

    strings = {}
    for (t, n), (_, data) in res.items():
        if t == RT_STRING:
            pos = 0
            for i in range(16):
                (ln,) = struct.unpack_from("<H", data, pos)
                if ln:
                    strings[(n - 1) * 16 + i] = data[pos + 2:pos + 2 + 2 * ln].decode("utf-16-le")
                pos += 2 + 2 * ln
    check(strings == {101: "&About Vantora...", 57344: "Vantora", 57345: "Timer Settings"},
          "res: strings %s" % strings)

    for did in (100, 102, 1142, 1144):
        if (RT_DIALOG, did) not in res:
            check(False, "res: dialog %d" % did)
            continue
        dlg = parse_dialogex(res[(RT_DIALOG, did)][1])
        check(dlg["font"] is not None and dlg["font"][:2] == (8, "MS Sans Serif"),
              "res: dialog %d, %d controls, font %s" % (did, len(dlg["controls"]), dlg["font"]))
        if dump:
            print("  dialog %d %r style %08X ex %08X rect %s menu %r font %s" % (
                did, dlg["title"], dlg["style"], dlg["exstyle"], dlg["rect"], dlg["menu"],
                dlg["font"]))
            for c in dlg["controls"]:
                print("    %5d %-18r %-32r %08X ex %08X %s" % (
                    c["id"], c["cls"], c["text"], c["style"], c["exstyle"], c["rect"]))


def main(argv):
    dump = "--dump" in argv
    args = [a for a in argv if a != "--dump"]
    check_ico("Vantora.ico", [32, 16, 20, 24, 40, 48, 64])
    for rid, fname in sorted(ICONS.items()):
        if rid != 128:
            check_ico(fname, [16, 20, 24, 32])
    check_cur()
    check_bmp()
    check_wav()
    check_toolbar()
    check_dlginit()
    if args:
        check_res(args[0], dump)
    print("%d failure(s)" % failures)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
