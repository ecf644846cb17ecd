#!/usr/bin/env python3
"""Checks a generated asset folder against the manifests.

usage: check_assets.py --out DIR MANIFEST...
Every item is there; pictures decode at their size (or a smaller one of the same shape, with its
pixels per unit in pictures/pictures.json) and show something, flat ones only their own colours;
plain files match their sources; clips are 16-bit mono, not silent, short unless they are music, music
loops run 10 to 60 seconds, and music loops and long clips are Ogg Vorbis, the rest WAV.
"""
import argparse
import array
import concurrent.futures
import json
import math
import os
import subprocess
import sys
import tempfile
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import generate  # noqa: E402
import pngio  # noqa: E402

MAX_CLIP_SECONDS = 4.0
LOOP_SECONDS = (10.0, 60.0)
RATES = (22050, 44100)


def check_picture(path, width, height, flat_recipe=None):
    problems = []
    try:
        w, h, rgba = pngio.read_rgba(path)
    except (OSError, pngio.PngError) as e:
        return [str(e)]
    if (w, h) != (width, height):
        problems.append(f"is {w}x{h}, the manifest asks {width}x{height}")
    alpha = rgba[3::4]
    seen = sum(1 for a in alpha if a > 16)
    if seen < 0.01 * len(alpha):
        problems.append(f"is (almost) fully transparent: {seen} of {len(alpha)} pixels show")
    if flat_recipe:
        problems += generate.pictures.check_flat(path, flat_recipe)
    return problems


def _read_wav(path):
    with wave.open(path, "rb") as w:
        return w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes(), w.readframes(w.getnframes())


def _read_ogg(path):
    """Decodes an Ogg Vorbis clip with sox, to the same 16 bits as WAV."""
    with tempfile.TemporaryDirectory(prefix="check-") as tmp:
        wav = os.path.join(tmp, "clip.wav")
        r = subprocess.run(["sox", "-t", "vorbis", path, "-b", "16", wav], capture_output=True, text=True)
        if r.returncode != 0:
            raise OSError((r.stderr or r.stdout).strip()[-300:])
        return _read_wav(wav)


def check_clip(path, music_loop):
    ogg = path.endswith(".ogg")
    try:
        ch, width, rate, n, frames = _read_ogg(path) if ogg else _read_wav(path)
    except (OSError, wave.Error, EOFError) as e:
        return [f"does not read as {'Ogg Vorbis' if ogg else 'WAV'}: {e}"]
    problems = []
    if ch != 1 or width != 2 or rate not in RATES:
        problems.append(f"is {ch} channel(s), {8 * width}-bit, {rate} Hz; wanted mono 16-bit at 22050 or 44100 Hz")
        return problems
    seconds = n / rate
    data = array.array("h", frames)
    peak = max((abs(v) for v in data), default=0) / 32768
    rms = math.sqrt(sum(v * v for v in data) / max(1, len(data))) / 32768
    if peak < 0.05 or rms < 0.003:
        problems.append(f"is (nearly) silent: peak {peak:.4f}, rms {rms:.4f}")
    if music_loop and not LOOP_SECONDS[0] <= seconds <= LOOP_SECONDS[1]:
        problems.append(f"is a music loop of {seconds:.2f} s; loops run {LOOP_SECONDS[0]:g} to {LOOP_SECONDS[1]:g} s")
    elif not music_loop and seconds >= MAX_CLIP_SECONDS:
        problems.append(f"lasts {seconds:.2f} s; clips other than music stay under {MAX_CLIP_SECONDS:g} s")
    elif generate.streamed(music_loop, seconds) != ogg:
        problems.append(f"is WAV; music loops and clips over {generate.STREAM_SECONDS:g} s are Ogg Vorbis" if not ogg else
                        "is Ogg Vorbis; short clips other than music loops are WAV")
    return problems


def _check(job):
    kind, name, path, args = job
    problems = check_picture(path, *args) if kind == "picture" else check_clip(path, *args)
    return kind, name, problems


def check(out_dir, manifests):
    pics, clips, lists, files = generate.load_manifests(manifests, with_files=True)
    failures = []
    index_path = os.path.join(out_dir, "index.json")
    try:
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        return 0, [f"index: {index_path}: {e}"]
    listed = {(a["kind"], a["name"]): a for a in index.get("assets", [])}
    try:
        with open(os.path.join(out_dir, "pictures", generate.SCALED_PICTURES), encoding="utf-8") as f:
            scaled = json.load(f)
    except (OSError, json.JSONDecodeError):
        scaled = {}
    jobs = []
    for p in pics:
        path = os.path.join(out_dir, "pictures", p["name"] + ".png")
        entry = listed.get(("picture", p["name"]))
        if entry is None:
            failures.append(f"picture {p['name']}: not in index.json")
        size = (p["width"], p["height"])
        if entry is not None and "layout" in entry:
            # Stored smaller than laid out: the same shape, and the app told its scale.
            stored, scale = (entry["width"], entry["height"]), scaled.get(p["name"], {}).get("pixelsPerUnit")
            if (entry["layout"] != list(size) or p.get("flat") or stored[0] * size[1] != stored[1] * size[0]
                    or scale is None or abs(scale - 100 * stored[0] / size[0]) > 1e-3):
                failures.append(f"picture {p['name']}: stored at {stored[0]}x{stored[1]} (pixels per unit {scale}) "
                                f"for a layout of {size[0]}x{size[1]}")
            size = stored
        jobs.append(("picture", p["name"], path, (size[0], size[1], p if p.get("flat") else None)))
    for c in clips:
        entry = listed.get(("clip", c["name"]))
        path = os.path.join(out_dir, "audio", c["name"] + ".wav")
        if entry is None:
            failures.append(f"clip {c['name']}: not in index.json")
        elif entry.get("file") in (f"audio/{c['name']}.wav", f"audio/{c['name']}.ogg"):
            path = os.path.join(out_dir, entry["file"])
        else:
            failures.append(f"clip {c['name']}: index.json names {entry.get('file')!r}")
        jobs.append(("clip", c["name"], path, (c["type"] == "music" and c["loop"],)))
    for r in files:
        rel = "files/" + r["name"] + r["ext"]
        entry = listed.get(("file", r["name"]))
        if entry is None or entry.get("file") != rel:
            failures.append(f"file {r['name']}: not in index.json as {rel}")
        try:
            with open(os.path.join(out_dir, rel), "rb") as f:
                if f.read() != r["content"]:
                    failures.append(f"file {r['name']}: differs from its source")
        except OSError as e:
            failures.append(f"file {r['name']}: {e}")
    for font in generate.FONTS:
        if not os.path.isfile(os.path.join(out_dir, "fonts", font)):
            failures.append(f"font {font}: missing")
    if index.get("lists") != lists:
        failures.append("index.json: its lists differ from the manifests'")
    missing = [j for j in jobs if not os.path.isfile(j[2])]
    for kind, name, path, _ in missing:
        failures.append(f"{kind} {name}: {path} is missing")
    present = [j for j in jobs if os.path.isfile(j[2])]
    with concurrent.futures.ProcessPoolExecutor() as pool:
        for kind, name, problems in pool.map(_check, present, chunksize=4):
            failures += [f"{kind} {name}: {p}" for p in problems]
    return len(jobs) + len(files), failures


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("manifests", nargs="+")
    args = ap.parse_args(argv)
    try:
        count, failures = check(args.out, args.manifests)
    except generate.ManifestError as e:
        print(f"check_assets: {e}", file=sys.stderr)
        return 1
    for f in failures:
        print(f"FAIL {f}")
    print(f"check_assets: {count} items checked, {len(failures)} problems")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
