#!/usr/bin/env python3
"""Prints how bright a screenshot is: the mean luminance (0..255) and the fraction of
near-black pixels, so that a change to the lighting can be judged by numbers as well as by eye.

Usage:
    python3 tools/look/luminance.py SHOT.png [MORE.png ...]
    python3 tools/look/luminance.py --black 30 --crop 0,80,1280,560 SHOT.png
    python3 tools/look/luminance.py --json SHOT.png

Luminance is Rec. 709 (0.2126 R + 0.7152 G + 0.0722 B) of the stored 8-bit values, the way a
screen shows them. A pixel is near-black below --black (default 25 of 255, a tenth of full
scale). --crop X,Y,W,H measures only that rectangle (pixels, y down), e.g. to leave out the
on-screen controls.
Reads 8-bit RGB and RGBA PNGs (what the game's screenshot command writes); standard library
only.
"""

import argparse
import json
import struct
import sys
import zlib


def read_png(path):
    """(width, height, channels, rows): rows as bytes objects, filters undone."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s: not a PNG file" % path)
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
    if header is None:
        raise ValueError("%s: no IHDR chunk" % path)
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError("%s: only 8-bit RGB/RGBA, non-interlaced PNGs are read" % path)
    raw = zlib.decompress(b"".join(idat))
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        unfilter(kind, line, previous, channels)
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def unfilter(kind, line, prior, bpp):
    n = len(line)
    if kind == 0:
        return
    if kind == 1:
        for i in range(bpp, n):
            line[i] = (line[i] + line[i - bpp]) & 0xFF
    elif kind == 2:
        for i in range(n):
            line[i] = (line[i] + prior[i]) & 0xFF
    elif kind == 3:
        for i in range(n):
            left = line[i - bpp] if i >= bpp else 0
            line[i] = (line[i] + ((left + prior[i]) >> 1)) & 0xFF
    elif kind == 4:
        for i in range(n):
            a = line[i - bpp] if i >= bpp else 0
            b = prior[i]
            c = prior[i - bpp] if i >= bpp else 0
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            predictor = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
            line[i] = (line[i] + predictor) & 0xFF
    else:
        raise ValueError("unknown PNG row filter %d" % kind)


def measure(path, black=25.0, crop=None):
    width, height, channels, rows = read_png(path)
    x0, y0, w, h = crop if crop else (0, 0, width, height)
    x1, y1 = min(width, x0 + w), min(height, y0 + h)
    x0, y0 = max(0, x0), max(0, y0)
    if x1 <= x0 or y1 <= y0:
        raise ValueError("%s: the crop lies outside the %dx%d picture" % (path, width, height))
    # A table per channel keeps the inner loop to additions.
    tr = [0.2126 * v for v in range(256)]
    tg = [0.7152 * v for v in range(256)]
    tb = [0.0722 * v for v in range(256)]
    total, dark, count = 0.0, 0, 0
    for y in range(y0, y1):
        row = rows[y]
        r, g, b = row[x0 * channels:x1 * channels:channels], row[x0 * channels + 1:x1 * channels:channels], \
            row[x0 * channels + 2:x1 * channels:channels]
        for i in range(len(r)):
            lum = tr[r[i]] + tg[g[i]] + tb[b[i]]
            total += lum
            if lum < black:
                dark += 1
        count += len(r)
    return {"file": path, "mean": round(total / count, 2), "nearBlack": round(dark / count, 4),
            "pixels": count, "black": black}


def main(argv):
    ap = argparse.ArgumentParser(description="Mean luminance and near-black fraction of PNG screenshots.")
    ap.add_argument("files", nargs="+")
    ap.add_argument("--black", type=float, default=25.0, help="near-black threshold, 0..255 (default 25)")
    ap.add_argument("--crop", help="X,Y,W,H: measure only this rectangle")
    ap.add_argument("--json", action="store_true", help="one JSON object per line")
    args = ap.parse_args(argv)
    crop = None
    if args.crop:
        try:
            crop = tuple(int(v) for v in args.crop.split(","))
            if len(crop) != 4:
                raise ValueError
        except ValueError:
            ap.error("--crop takes X,Y,W,H in whole pixels")
    status = 0
    for path in args.files:
        try:
            m = measure(path, args.black, crop)
        except (OSError, ValueError, zlib.error) as e:
            print("error: %s" % e, file=sys.stderr)
            status = 1
            continue
        if args.json:
            print(json.dumps(m))
        else:
            print("%-48s mean %6.2f  near-black %5.1f %%" % (path, m["mean"], 100 * m["nearBlack"]))
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
