#!/usr/bin/env python3
"""Helpers for make-assets.sh: converts the phrase list and checks the
generated files. Uses only the standard library (the PNG reader below
handles the 8-bit, non-interlaced files that rsvg-convert writes).

  assettool.py thekr SRC DST                 UTF-8 text -> CP1256, CR LF
  assettool.py png FILE WIDTH HEIGHT         RGBA size check, corners clear
  assettool.py bubble FILE                   bubble.png layout check
  assettool.py wav FILE MIN_S MAX_S          44.1 kHz 16-bit PCM, duration
  assettool.py ico DST PNG...                icon file: each PNG in 256
                                             colours and in 32-bit colour
"""

import struct
import sys
import wave
import zlib

FILL = (200, 248, 107, 255)          # #C8F86B, the bubble's body colour
TEXT_RECT = (25, 14, 191, 89)        # x, y, width, height of the text area
CHEVRON_BOX = (216, 32, 234, 90)     # x0, y0, x1, y1 (exclusive)
LONG_LINE = 100                      # at least one phrase this long (UTF-16)


def fail(msg):
    sys.exit(f"assettool: {msg}")


# --- phrases --------------------------------------------------------------

def make_thekr(src, dst):
    with open(src, encoding="utf-8") as f:
        text = f.read()
    if text.startswith("\ufeff"):
        fail(f"{src}: remove the byte order mark")
    lines = text.splitlines()
    while lines and not lines[-1].strip():
        lines.pop()
    if not lines:
        fail(f"{src}: no phrases")
    out = bytearray()
    for n, line in enumerate(lines, 1):
        if line != line.strip() or not line:
            fail(f"{src}:{n}: empty line or stray spaces at an end")
        try:
            out += line.encode("cp1256", errors="strict") + b"\r\n"
        except UnicodeEncodeError as e:
            fail(f"{src}:{n}: {line[e.start:e.end]!r} (U+{ord(line[e.start]):04X})"
                 " has no Windows-1256 code")
    longest = max(len(l.encode("utf-16-le")) // 2 for l in lines)
    if longest < LONG_LINE:
        fail(f"{src}: longest phrase is {longest} UTF-16 units, want >= {LONG_LINE}")
    with open(dst, "wb") as f:
        f.write(out)
    print(f"  {dst}: {len(lines)} phrases, longest {longest} UTF-16 units")


# --- PNG ------------------------------------------------------------------

def read_png(path):
    """Return (width, height, rows) with rows as lists of RGBA tuples."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path}: not a PNG")
    pos, idat, hdr = 8, bytearray(), None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            hdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        elif kind == b"IEND":
            break
    w, h, depth, ctype, _, _, interlace = hdr
    if (depth, ctype, interlace) != (8, 6, 0):
        fail(f"{path}: want 8-bit RGBA non-interlaced, got depth {depth}, "
             f"colour type {ctype}, interlace {interlace}")
    raw = zlib.decompress(bytes(idat))
    stride, bpp = w * 4, 4
    prev = bytearray(stride)
    rows = []
    for y in range(h):
        base = y * (stride + 1)
        ftype = raw[base]
        cur = bytearray(raw[base + 1:base + 1 + stride])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                cur[i] = (cur[i] + a) & 0xFF
            elif ftype == 2:
                cur[i] = (cur[i] + b) & 0xFF
            elif ftype == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                cur[i] = (cur[i] + pred) & 0xFF
            elif ftype != 0:
                fail(f"{path}: bad filter type {ftype}")
        rows.append([tuple(cur[x * 4:x * 4 + 4]) for x in range(w)])
        prev = cur
    return w, h, rows


def check_png(path, want_w, want_h):
    w, h, rows = read_png(path)
    if (w, h) != (want_w, want_h):
        fail(f"{path}: is {w}x{h}, want {want_w}x{want_h}")
    for x, y in ((0, 0), (w - 1, 0), (0, h - 1), (w - 1, h - 1)):
        if rows[y][x][3] != 0:
            fail(f"{path}: corner ({x},{y}) is not transparent")
    if not any(px[3] == 255 for row in rows for px in row):
        fail(f"{path}: nothing opaque was drawn")
    print(f"  {path}: {w}x{h} RGBA, corners clear")
    return rows


def check_bubble(path):
    rows = check_png(path, 250, 150)
    x0, y0, tw, th = TEXT_RECT
    for y in range(y0, y0 + th):
        for x in range(x0, x0 + tw):
            if rows[y][x] != FILL:
                fail(f"{path}: text area pixel ({x},{y}) is {rows[y][x]}, want {FILL}")
    cx0, cy0, cx1, cy1 = CHEVRON_BOX
    dark = sum(1 for y in range(cy0, cy1) for x in range(cx0, cx1)
               if rows[y][x][3] == 255 and sum(rows[y][x][:3]) < sum(FILL[:3]) - 150)
    if dark < 60:
        fail(f"{path}: the chevron near x 224, y 60 is missing or faint")
    # The tail reaches down at the lower left, and nothing else below the body.
    if not any(rows[140][x][3] == 255 for x in range(25, 65)):
        fail(f"{path}: no tail at the lower left")
    if any(rows[135][x][3] for x in range(90, 250)):
        fail(f"{path}: something drawn below the body away from the tail")
    print(f"  {path}: text area is all #C8F86B, chevron present")


# --- WAV ------------------------------------------------------------------

def check_wav(path, lo, hi):
    with wave.open(path, "rb") as f:
        rate, width, frames = f.getframerate(), f.getsampwidth(), f.getnframes()
        channels = f.getnchannels()
        data = f.readframes(frames)
    if rate != 44100 or width != 2:
        fail(f"{path}: want 44100 Hz 16-bit, got {rate} Hz {8 * width}-bit")
    secs = frames / rate
    if not lo <= secs <= hi:
        fail(f"{path}: lasts {secs:.3f} s, want {lo}..{hi} s")
    samples = struct.unpack(f"<{len(data) // 2}h", data)
    peak = max(abs(s) for s in samples) / 32768
    if not 0.25 <= peak <= 0.71:
        fail(f"{path}: peak {peak:.2f} of full scale, want about -6 dBFS")
    edge = max(abs(s) for s in samples[:channels] + samples[-channels:])
    if edge > 64:
        fail(f"{path}: does not start and end near silence (would click)")
    print(f"  {path}: {secs:.3f} s, peak {peak:.2f} of full scale")


# --- icon -----------------------------------------------------------------

def _and_mask(w, h, rows):
    """1 bit per pixel, bottom-up, rows padded to 4 bytes: 1 = see-through."""
    stride = ((w + 31) // 32) * 4
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def _bmp_header(w, h, bits, colours):
    # The height counts the colour rows and the mask rows together.
    return struct.pack("<IiiHHIIiiII", 40, w, 2 * h, 1, bits, 0, 0, 0, 0,
                       colours, 0)


def _palette(rows):
    """Up to 256 colours for the opaque pixels: the colours themselves when
    they are few, else the nearest of a 6 x 7 x 6 cube (252 colours)."""
    colours = sorted({(r, g, b) for row in rows for (r, g, b, a) in row
                      if a >= 128})
    if len(colours) <= 256:
        return colours, {c: i for i, c in enumerate(colours)}
    levels = (6, 7, 6)
    cube = [(round(r * 255 / 5), round(g * 255 / 6), round(b * 255 / 5))
            for r in range(6) for g in range(7) for b in range(6)]

    def nearest(c):
        i = [round(v * (n - 1) / 255) for v, n in zip(c, levels)]
        return (i[0] * 7 + i[1]) * 6 + i[2]
    return cube, {c: nearest(c) for c in colours}


def _entry_8bit(w, h, rows):
    palette, index = _palette(rows)
    palette = palette + [(0, 0, 0)] * (256 - len(palette))
    data = bytearray(_bmp_header(w, h, 8, 256))
    for r, g, b in palette:
        data += bytes((b, g, r, 0))
    stride = (w + 3) // 4 * 4
    for row in reversed(rows):
        line = bytearray(stride)
        for x, (r, g, b, a) in enumerate(row):
            line[x] = index[(r, g, b)] if a >= 128 else 0
        data += line
    return bytes(data + _and_mask(w, h, rows))


def _entry_32bit(w, h, rows):
    data = bytearray(_bmp_header(w, h, 32, 0))
    for row in reversed(rows):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    return bytes(data + _and_mask(w, h, rows))


def make_ico(dst, pngs):
    entries = []
    for path in pngs:
        w, h, rows = read_png(path)
        if w > 255 or h > 255:
            fail(f"{path}: {w}x{h} is too large for this icon writer")
        entries.append((w, h, 0, 8, _entry_8bit(w, h, rows)))
        entries.append((w, h, 0, 32, _entry_32bit(w, h, rows)))
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for w, h, colours, bits, data in entries:
        out += struct.pack("<BBBBHHII", w, h, colours, 0, 1, bits, len(data),
                           offset)
        offset += len(data)
    for *_, data in entries:
        out += data
    with open(dst, "wb") as f:
        f.write(out)


def main(argv):
    if len(argv) >= 2:
        cmd, args = argv[1], argv[2:]
        if cmd == "thekr" and len(args) == 2:
            return make_thekr(*args)
        if cmd == "png" and len(args) == 3:
            return check_png(args[0], int(args[1]), int(args[2]))
        if cmd == "bubble" and len(args) == 1:
            return check_bubble(args[0])
        if cmd == "ico" and len(args) >= 2:
            return make_ico(args[0], args[1:])
        if cmd == "wav" and len(args) == 3:
            return check_wav(args[0], float(args[1]), float(args[2]))
    sys.exit(__doc__)


if __name__ == "__main__":
    main(sys.argv)
