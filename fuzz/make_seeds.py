#!/usr/bin/env python3
"""Writes the seed corpus of every fuzz target into OUT/<target>/.

The committed files under fuzz/seeds/ are copied; the settings file comes from the source tree; the
rest (bundles, hostile archives and pictures, deeply nested JSON) is made here, the same on every run.
Inputs named in fuzz/held-back.txt are left out unless --with-held-back is given.

Usage: make_seeds.py OUT [--with-held-back] [TARGET...]   (no target: every one)
"""
import hashlib
import io
import json
import shutil
import struct
import sys
import zipfile
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
ROOT = HERE.parent
TARGETS = ["record", "settings", "manifest", "list_line", "bundle", "image", "clip"]

# The one file that the manifest target's archive holds beside its manifest.
MANIFEST_TARGET_FILE = ("pictures/star.txt", b"star\n")


def sha(data):
    return hashlib.sha256(data).hexdigest()


def manifest_text(scenes, files):
    return json.dumps({"format": 1, "scenes": scenes,
                       "files": [{"path": p, "sha256": sha(b)} for p, b in files]}, indent=2).encode()


def bundle(scenes, files, compression=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", compression) as z:
        for path, data in [("manifest.json", manifest_text(scenes, files))] + files:
            info = zipfile.ZipInfo(path, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = compression
            z.writestr(info, data)
    return out.getvalue()


def lying_zip(name, data, declared):
    """One deflated entry whose headers declare `declared` bytes unpacked (ZIP64 fields)."""
    c = zlib.compressobj(9, zlib.DEFLATED, -15)
    comp = c.compress(data) + c.flush()
    crc = zlib.crc32(data)
    n = name.encode()
    extra = struct.pack("<HHQQ", 1, 16, declared, len(comp))
    local = struct.pack("<IHHHHHIIIHH", 0x04034B50, 45, 0, 8, 0, 0, crc, 0xFFFFFFFF, 0xFFFFFFFF,
                        len(n), len(extra)) + n + extra + comp
    central = struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 45, 45, 0, 8, 0, 0, crc, 0xFFFFFFFF,
                          0xFFFFFFFF, len(n), len(extra), 0, 0, 0, 0, 0) + n + extra
    end = struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, 1, 1, len(central), len(local), 0)
    return local + central + end


def bomb(size):
    """A deflated manifest.json of `size` spaces: a few hundred kilobytes that unpack to `size` bytes."""
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        info = zipfile.ZipInfo("manifest.json", date_time=(2024, 1, 1, 0, 0, 0))
        info.compress_type = zipfile.ZIP_DEFLATED
        with z.open(info, "w", force_zip64=True) as f:
            chunk = b" " * (1 << 24)
            for _ in range(size // len(chunk)):
                f.write(chunk)
    return out.getvalue()


def png(width, height, pixel=b"\x00\x00\x00\x00"):
    """An RGBA picture of one colour, its rows deflated a row at a time."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    ihdr = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    c = zlib.compressobj(9)
    row = b"\x00" + pixel * width
    idat = b"".join(c.compress(row) for _ in range(height)) + c.flush()
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b"")


def wav(channels, rate, bits, data, tag=1):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def nested(depth):
    return b'{"a":' * depth + b"1" + b"}" * depth


def made():
    """Seeds made here: {target: {file name: bytes, or a function that makes them when they are wanted}}."""
    star = MANIFEST_TARGET_FILE
    real_files = [("pictures/star.png", png(2, 2, b"\xff\xc0\x00\xff")),
                  ("clips/hello.txt", b"hello\n")]
    return {
        "settings": {
            "settings.json": (ROOT / "platform/io/data/settings.json").read_bytes(),
            "nested-60000.json": lambda: nested(60000),
        },
        "manifest": {
            "manifest.json": manifest_text(["Demo"], [star]),
            "no-scenes.json": manifest_text([], [star]),
            "walks-out.json": json.dumps({"format": 1, "scenes": ["Demo"], "files": [
                {"path": "../star.txt", "sha256": sha(star[1])}]}).encode(),
            "nested-60000.json": lambda: nested(60000),
        },
        "bundle": {
            "bundle.zip": bundle(["DemoA", "DemoB"], real_files),
            "stored.zip": bundle(["DemoA"], real_files[:1], zipfile.ZIP_STORED),
            "sizes-2e40.zip": lambda: lying_zip("manifest.json", b"{}", 1 << 40),
            "sizes-2e63.zip": lambda: lying_zip("manifest.json", b"{}", (1 << 63) - 1),
            "declared-4gib.zip": lambda: lying_zip("manifest.json", b"{}", 1 << 32),
            "bomb-1gib.zip": lambda: bomb(1 << 30),
        },
        "clip": {
            "pcm16-mono.wav": wav(1, 8000, 16, struct.pack("<8h", 0, 9000, 16000, 9000, 0, -9000, -16000, -9000)),
            "float-stereo.wav": wav(2, 22050, 32, struct.pack("<4f", 0.5, -0.5, 0.25, -0.25), tag=3),
        },
        "image": {
            # 25 bytes that declare a 1000 x 1000 picture of 16-bit samples
            "pgm-16bit.pgm": lambda: b"P5\n1000 1000\n65535\n" + b"\x00" * 6,
            "png-16384.png": lambda: png(16384, 16384),
        },
    }


def held_back():
    names = set()
    path = HERE / "held-back.txt"
    if path.exists():
        for line in path.read_text().splitlines():
            line = line.split("#", 1)[0].strip()
            if line:
                names.add(line)
    return names


def main(argv):
    if len(argv) < 2:
        print(__doc__, file=sys.stderr)
        return 2
    out = Path(argv[1])
    keep_all = "--with-held-back" in argv[2:]
    wanted = [a for a in argv[2:] if not a.startswith("--")] or TARGETS
    unknown = [t for t in wanted if t not in TARGETS]
    if unknown:
        print(f"make_seeds.py: no target {' '.join(unknown)} (targets: {' '.join(TARGETS)})", file=sys.stderr)
        return 2
    skip = set() if keep_all else held_back()
    generated = made()
    for target in wanted:
        folder = out / target
        shutil.rmtree(folder, ignore_errors=True)
        folder.mkdir(parents=True)
        files = {}
        committed = HERE / "seeds" / target
        if committed.is_dir():
            for f in sorted(committed.iterdir()):
                files[f.name] = f.read_bytes()
        files.update(generated.get(target, {}))
        for name, data in files.items():
            if f"{target}/{name}" not in skip:
                (folder / name).write_bytes(data() if callable(data) else data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
