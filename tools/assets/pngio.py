"""Reads 8-bit PNG files into RGBA rows (enough for the pictures rsvg-convert writes)."""
import struct
import zlib


class PngError(Exception):
    pass


def size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise PngError(f"{path}: not a PNG file")
    return struct.unpack(">II", head[16:24])


def read_rgba(path):
    """(width, height, bytes of RGBA pixels, row after row)."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise PngError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise PngError(f"{path}: truncated chunk {kind!r}")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise PngError(f"{path}: no IHDR")
    w, h, depth, ctype, _, _, interlace = header
    channels = {6: 4, 2: 3, 0: 1, 4: 2}.get(ctype)
    if depth != 8 or channels is None or interlace:
        raise PngError(f"{path}: only 8-bit non-interlaced grey/RGB/RGBA PNGs are read here")
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        raise PngError(f"{path}: bad image data: {e}") from None
    stride = w * channels
    if len(raw) != h * (stride + 1):
        raise PngError(f"{path}: image data has the wrong size")
    out = bytearray(h * stride)
    prev = bytearray(stride)
    for y in range(h):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
            elif ftype != 0:
                raise PngError(f"{path}: bad filter {ftype}")
        out[y * stride:(y + 1) * stride] = line
        prev = line
    if channels == 4:
        return w, h, bytes(out)
    rgba = bytearray()
    for i in range(0, len(out), channels):
        px = out[i:i + channels]
        if channels == 3:
            rgba += px + b"\xff"
        elif channels == 1:
            rgba += bytes((px[0], px[0], px[0], 255))
        else:
            rgba += bytes((px[0], px[0], px[0], px[1]))
    return w, h, bytes(rgba)
