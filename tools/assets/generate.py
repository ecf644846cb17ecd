#!/usr/bin/env python3
"""Builds the app's pictures and clips from the modules' asset manifests, with a per-item cache.

usage: generate.py --out DIR --cache DIR [--npm DIR] [--jobs N] [--drawn-sizes JSON] [--contact-sheet PNG]
                   MANIFEST...
"""
import argparse
import base64
import math
import concurrent.futures
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import audio  # noqa: E402
import pictures  # noqa: E402
import pngio  # noqa: E402

NAME_RE = re.compile(r"^[A-Za-z][A-Za-z0-9_]*$")
# Plain files take path-like names: segments of letters, digits, '_', '-' and '.', each starting with a
# letter or digit (so no "..", no hidden files), joined by '/'.
FILE_NAME_RE = re.compile(r"^[A-Za-z0-9][A-Za-z0-9_.-]*(/[A-Za-z0-9][A-Za-z0-9_.-]*)*$")
EMOJI_SET = "@iconify-json/fluent-emoji-flat"
SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General.sf3"
FONT_DIR = "/usr/share/fonts/truetype/andika"
FONTS = ["Andika-Regular.ttf", "Andika-Bold.ttf"]
FONT_LICENCE = ("/usr/share/doc/fonts-sil-andika/copyright", "Andika-LICENSE.txt")
NOTICE = os.path.join(HERE, "..", "..", "NOTICE")
# The largest on-screen size of each picture over the tour (bench/picture_sizes writes it).
DRAWN_SIZES = os.path.join(HERE, "drawn_sizes.json")
# A picture is rendered at most this much larger than the tour showed it (a press, a pulse or a
# bounce makes a picture larger for a moment), and only when that saves a fifth of its side.
DRAWN_MARGIN = 1.25
# In the pictures folder: the pixels per unit of pictures stored smaller than laid out.
SCALED_PICTURES = "pictures.json"
SHRINK_BELOW = 0.8
# Debian packages whose version goes into every cache key.
TOOL_PACKAGES = ["librsvg2-bin", "sox", "festival", "festvox-us-slt-hts", "fluidsynth",
                 "musescore-general-soundfont-small", "fonts-sil-andika"]
# The Ogg Vorbis encoder (sox through libvorbisenc): its versions go into the keys of Ogg clips.
ENCODER_PACKAGES = ["sox", "libsox-fmt-base", "libvorbisenc2"]
# Music loops and clips longer than this are Ogg Vorbis, streamed as they play; the rest stay WAV,
# decoded whole when loaded.
STREAM_SECONDS = 4.0
OGG_QUALITY = 4  # Vorbis quality, -1 to 10
PICTURE_KEYS = {"name", "size", "layers", "flat"}
CLIP_KINDS = ("speech", "effect", "note", "music")


class ManifestError(Exception):
    pass


# ---------------------------------------------------------------- manifests

def _fill(value, args):
    if isinstance(value, str):
        return value.format(*args)
    if isinstance(value, list):
        return [_fill(v, args) for v in value]
    if isinstance(value, dict):
        return {k: _fill(v, args) for k, v in value.items()}
    return value


def _expand(items, where, families=None):
    """Items with "each" become one item per entry; strings take {0}, {1}... from the entry.
    When given, `families` gets each item's family: its template's place, or its own."""
    out = []
    for number, item in enumerate(items):
        if not isinstance(item, dict):
            raise ManifestError(f"{where}: every item must be an object")
        if "each" not in item:
            out.append(item)
            if families is not None:
                families.append(f"{where}#{number}")
            continue
        template = {k: v for k, v in item.items() if k != "each"}
        for entry in item["each"]:
            args = entry if isinstance(entry, list) else [entry]
            try:
                out.append(_fill(template, [str(a) for a in args]))
            except (IndexError, KeyError, ValueError) as e:
                raise ManifestError(f"{where}: bad template for entry {entry!r}: {e}") from None
            if families is not None:
                families.append(f"{where}#{number}")
    return out


def _picture_recipe(item, where):
    size = item.get("size", 256)
    if isinstance(size, int):
        w = h = size
    elif isinstance(size, list) and len(size) == 2 and all(isinstance(v, int) for v in size):
        w, h = size
    else:
        raise ManifestError(f"{where}: size must be a number or [width, height]")
    if not (1 <= w <= 4096 and 1 <= h <= 4096):
        raise ManifestError(f"{where}: size {w}x{h} out of range")
    if "layers" in item:
        layers = item["layers"]
        if not isinstance(layers, list) or not layers:
            raise ManifestError(f"{where}: layers must be a non-empty list")
    else:
        layer = {k: v for k, v in item.items() if k not in PICTURE_KEYS}
        if "glyph" in layer:
            layer["text"] = layer.pop("glyph")
        layers = [layer]
    recipe = {"name": item["name"], "width": w, "height": h, "layers": layers}
    if item.get("flat"):
        if "layers" not in item:
            raise ManifestError(f"{where}: a flat picture lists its regions in layers")
        recipe["flat"] = item["flat"]
        try:
            pictures.flat_colours(recipe)
        except pictures.PictureError as e:
            raise ManifestError(f"{where}: {e}") from None
    return recipe


def _clip_recipe(item, where):
    kinds = [k for k in CLIP_KINDS if k in item]
    if len(kinds) != 1:
        raise ManifestError(f"{where}: a clip needs exactly one of {', '.join(CLIP_KINDS)}")
    recipe = dict(item)
    kind = kinds[0]
    recipe["type"] = kind
    if kind == "music":
        recipe["loop"] = bool(item["music"].get("loop", True))
    elif kind == "effect":
        recipe["loop"] = item["effect"] in audio.LOOPING_EFFECTS
    else:
        recipe["loop"] = False
    return recipe


def _file_recipe(item, where, manifest_path):
    """A plain file: its text inline ("text") or a file beside the manifest ("source")."""
    kinds = [k for k in ("text", "source") if k in item]
    if len(kinds) != 1 or set(item) - {"name", "text", "source", "comment"}:
        raise ManifestError(f"{where}: a file has a name and exactly one of text, source")
    if kinds[0] == "text":
        if not isinstance(item["text"], str):
            raise ManifestError(f"{where}: text must be a string")
        return {"name": item["name"], "ext": ".txt", "content": item["text"].encode("utf-8")}
    folder = os.path.realpath(os.path.dirname(os.path.abspath(manifest_path)))
    source = item["source"]
    path = os.path.realpath(os.path.join(folder, source)) if isinstance(source, str) else ""
    if not path.startswith(folder + os.sep) or not os.path.isfile(path):
        raise ManifestError(f"{where}: source {source!r} is not a file in {folder}")
    with open(path, "rb") as f:
        content = f.read()
    return {"name": item["name"], "ext": os.path.splitext(path)[1] or ".txt", "content": content}


def load_manifests(paths, with_files=False):
    """All items of the manifests: (pictures, clips, lists), and the plain files last when asked;
    names are checked to be unique and valid."""
    pics, clips, files, lists, seen = [], [], [], {}, {}
    for path in sorted(paths):
        try:
            with open(path, encoding="utf-8") as f:
                data = json.load(f)
        except (OSError, json.JSONDecodeError) as e:
            raise ManifestError(f"{path}: {e}") from None
        unknown = set(data) - {"pictures", "clips", "files", "lists", "comment"}
        if unknown:
            raise ManifestError(f"{path}: unknown sections {', '.join(sorted(unknown))}")
        for section, target, make in (("pictures", pics, _picture_recipe), ("clips", clips, _clip_recipe)):
            families = []
            for item, family in zip(_expand(data.get(section, []), path, families), families):
                name = item.get("name")
                where = f"{path}: {section[:-1]} {name!r}"
                if not isinstance(name, str) or not NAME_RE.match(name):
                    raise ManifestError(f"{where}: names are letters, digits and _, starting with a letter")
                key = (section, name.lower())
                if key in seen:
                    raise ManifestError(f"{where}: name already used in {seen[key]}")
                seen[key] = path
                recipe = make(item, where)
                recipe["manifest"] = _module(path)
                if section == "pictures":
                    recipe["family"] = family
                target.append(recipe)
        for item in _expand(data.get("files", []), path):
            name = item.get("name")
            where = f"{path}: file {name!r}"
            if not isinstance(name, str) or not FILE_NAME_RE.match(name):
                raise ManifestError(f"{where}: file names are segments of letters, digits, _, - and . "
                                    "joined by /, each starting with a letter or digit")
            key = ("files", name.lower())
            if key in seen:
                raise ManifestError(f"{where}: name already used in {seen[key]}")
            seen[key] = path
            recipe = _file_recipe(item, where, path)
            recipe["manifest"] = _module(path)
            files.append(recipe)
        for list_name, members in data.get("lists", {}).items():
            if list_name in lists:
                raise ManifestError(f"{path}: list {list_name!r} already defined")
            if not isinstance(members, list) or not all(isinstance(m, str) for m in members):
                raise ManifestError(f"{path}: list {list_name!r} must be a list of clip names")
            lists[list_name] = members
    outputs = {(f["name"] + f["ext"]).lower(): f["name"] for f in files}
    for f in files:
        parts = f["name"].lower().split("/")
        for i in range(1, len(parts)):
            folder = "/".join(parts[:i])
            if folder in outputs:
                raise ManifestError(f"file {f['name']!r}: its folder {folder!r} is the file of {outputs[folder]!r}")
    names = {c["name"] for c in clips}
    for list_name, members in lists.items():
        missing = [m for m in members if m not in names]
        if missing:
            raise ManifestError(f"list {list_name!r} names clips that no manifest has: {', '.join(missing)}")
    return (pics, clips, lists, files) if with_files else (pics, clips, lists)


def _module(manifest_path):
    return os.path.basename(os.path.dirname(os.path.dirname(os.path.abspath(manifest_path))))


# ---------------------------------------------------------------- sizes on screen

def load_drawn_sizes(path):
    """The largest on-screen sizes by picture name ({} when there is no such file)."""
    if not path or not os.path.exists(path):
        return {}
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
    except (OSError, json.JSONDecodeError) as e:
        raise ManifestError(f"{path}: {e}") from None
    if not isinstance(data, dict):
        raise ManifestError(f"{path}: must be an object of pictures")
    return data


def stored_sizes(pics, drawn):
    """Each picture's size in its file: its own size, or a smaller one of the same shape when the
    tour never showed it (or a picture of its template) anywhere near that large. Pictures a game
    reads, cuts up or scales itself, flat ones and those never seen keep their own size."""
    family = {}
    for p in pics:
        d = drawn.get(p["name"])
        if d is None or min(d["drawn"]) < 1:  # not seen, or only while it grew from nothing
            continue
        f = family.setdefault(p["family"], {"drawn": [0, 0], "fixed": False})
        f["fixed"] = f["fixed"] or bool(d.get("fixed"))
        # Drawn sizes are in screen pixels for the layout size: scaled to a factor of that.
        f.setdefault("factor", 0.0)
        f["factor"] = max(f["factor"], d["drawn"][0] / p["width"], d["drawn"][1] / p["height"])
    out = {}
    for p in pics:
        w, h = p["width"], p["height"]
        f = family.get(p["family"])
        out[p["name"]] = (w, h)
        if f is None or f["fixed"] or p.get("flat"):
            continue
        # Steps of the greatest common divisor keep the shape exact, so the picture keeps its
        # size in the world at a pixels-per-unit of 100 times the factor.
        g = math.gcd(w, h)
        k = max(1, math.ceil(f["factor"] * DRAWN_MARGIN * g))
        if k / g <= SHRINK_BELOW:
            out[p["name"]] = (w // g * k, h // g * k)
    return out


# ---------------------------------------------------------------- cache keys

def _file_hash(*paths):
    h = hashlib.sha256()
    for p in paths:
        with open(p, "rb") as f:
            h.update(f.read())
    return h.hexdigest()


def tool_versions(packages=None):
    r = subprocess.run(["dpkg-query", "-W", "-f=${Package} ${Version}\n", *(packages or TOOL_PACKAGES)],
                       capture_output=True, text=True)
    return r.stdout.strip() or "unknown"


def streamed(music_loop, seconds):
    """Whether a clip is made as Ogg Vorbis (streamed) rather than WAV."""
    return music_loop or seconds > STREAM_SECONDS


def _key(recipe, salt):
    body = {k: v for k, v in recipe.items() if k not in ("manifest", "family")}
    text = json.dumps(body, sort_keys=True, separators=(",", ":")) + "\n" + salt
    return hashlib.sha256(text.encode()).hexdigest()[:32]


# ---------------------------------------------------------------- workers (run in other processes)

_emoji = {}


def _emoji_lookup(npm_dir):
    if npm_dir not in _emoji:
        path = os.path.join(npm_dir, EMOJI_SET, "icons.json")
        if not os.path.exists(path):
            raise pictures.PictureError(f"{path} is missing: run tools/setup.sh to install the npm packages")
        _emoji[npm_dir] = pictures.EmojiSet(path)
    return _emoji[npm_dir].svg_inner


def make_picture(recipe, dest, npm_dir):
    svg = pictures.build_svg(recipe, _emoji_lookup(npm_dir))
    tmp = dest + f".{os.getpid()}.png"
    width, height = recipe.get("stored", (recipe["width"], recipe["height"]))
    pictures.render_svg(svg, tmp, width, height)
    if recipe.get("flat"):
        problems = pictures.check_flat(tmp, recipe)
        if problems:
            os.unlink(tmp)
            raise pictures.PictureError("flat picture " + "; ".join(problems))
    os.replace(tmp, dest)


def make_clip(recipe, dest):
    tmp = dest + f".{os.getpid()}.wav"
    audio.make_clip(recipe, tmp, SOUNDFONT)
    os.replace(tmp, dest)


def encode_ogg(wav, dest):
    tmp = dest + f".{os.getpid()}.ogg"
    audio.run(["sox", wav, "-C", str(OGG_QUALITY), tmp], "sox (Ogg Vorbis)")
    os.replace(tmp, dest)


def _work(job):
    # extra: the npm folder for a picture, the cached WAV an Ogg clip is encoded from
    kind, recipe, dest, extra = job
    start = time.monotonic()
    try:
        if kind == "picture":
            make_picture(recipe, dest, extra)
        elif kind == "ogg":
            encode_ogg(extra, dest)
        else:
            make_clip(recipe, dest)
        return recipe["name"], None, time.monotonic() - start
    except Exception as e:  # reported with the item's name; the other items go on
        return recipe["name"], f"{type(e).__name__}: {e}", time.monotonic() - start


# ---------------------------------------------------------------- index, output, contact sheet

def wav_info(path):
    with wave.open(path, "rb") as w:
        return w.getnframes() / w.getframerate(), w.getframerate(), w.getnchannels(), w.getsampwidth()


def _sync(src, dst):
    """Copies src to dst unless dst already is that copy."""
    try:
        a, b = os.stat(src), os.stat(dst)
        if a.st_size == b.st_size and a.st_mtime_ns == b.st_mtime_ns:
            return
    except FileNotFoundError:
        pass
    tmp = dst + ".part"
    shutil.copy2(src, tmp)
    os.replace(tmp, dst)


def _prune(folder, keep):
    for f in os.listdir(folder):
        if f not in keep:
            path = os.path.join(folder, f)
            if os.path.isfile(path):
                os.unlink(path)


def _prune_tree(folder, keep):
    """Removes the files below folder whose relative path is not kept, then the emptied folders."""
    for root, dirs, names in os.walk(folder, topdown=False):
        for f in names:
            path = os.path.join(root, f)
            if os.path.relpath(path, folder).replace(os.sep, "/") not in keep:
                os.unlink(path)
        for d in dirs:
            path = os.path.join(root, d)
            if not os.listdir(path):
                os.rmdir(path)


def _write_if_changed(path, text):
    old = None
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            old = f.read()
    if old != text:
        with open(path + ".part", "w", encoding="utf-8") as f:
            f.write(text)
        os.replace(path + ".part", path)


def contact_sheet(pics, out_dir, dest, cell=160, columns=10):
    rows = (len(pics) + columns - 1) // columns
    w, h = cell * columns, (cell + 22) * rows
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
             f'width="{w}" height="{h}"><defs><pattern id="c" width="20" height="20" patternUnits="userSpaceOnUse">'
             f'<rect width="20" height="20" fill="#e6e6e6"/><rect width="10" height="10" fill="#c8c8c8"/>'
             f'<rect x="10" y="10" width="10" height="10" fill="#c8c8c8"/></pattern></defs>'
             f'<rect width="{w}" height="{h}" fill="url(#c)"/>']
    for i, p in enumerate(pics):
        x, y = (i % columns) * cell, (i // columns) * (cell + 22)
        with open(os.path.join(out_dir, "pictures", p["name"] + ".png"), "rb") as f:
            data = base64.b64encode(f.read()).decode()
        s = min((cell - 8) / p["width"], (cell - 8) / p["height"])
        iw, ih = p["width"] * s, p["height"] * s
        parts.append(f'<image x="{x + (cell - iw) / 2}" y="{y + (cell - ih) / 2}" width="{iw}" height="{ih}" '
                     f'xlink:href="data:image/png;base64,{data}"/>')
        parts.append(f'<text x="{x + cell / 2}" y="{y + cell + 15}" font-family="sans-serif" font-size="11" '
                     f'text-anchor="middle">{p["name"]}</text>')
    parts.append("</svg>")
    pictures.render_svg("".join(parts), dest, w, h)


def _run_jobs(jobs_list, what, jobs, log):
    if not jobs_list:
        return
    log(f"assets: {what} with {jobs} workers")
    failures = []
    with concurrent.futures.ProcessPoolExecutor(max_workers=jobs) as pool:
        for name, error, _ in pool.map(_work, jobs_list):
            if error:
                failures.append(f"{name}: {error}")
    if failures:
        raise ManifestError("some assets failed:\n  " + "\n  ".join(failures))


def generate(manifests, out_dir, cache_dir, npm_dir, jobs, log=print, drawn_sizes=None):
    """Makes what is missing and writes the asset folder. `drawn_sizes` (see load_drawn_sizes)
    lets pictures be rendered no larger than they are shown."""
    pics, clips, lists, files = load_manifests(manifests, with_files=True)
    stored = stored_sizes(pics, drawn_sizes or {})
    for i, p in enumerate(pics):
        if stored[p["name"]] != (p["width"], p["height"]):
            pics[i] = dict(p, stored=list(stored[p["name"]]))
    tools = tool_versions()
    pic_salt = tools + _file_hash(os.path.join(HERE, "pictures.py"))
    clip_salt = tools + _file_hash(os.path.join(HERE, "audio.py"))
    emoji_lookup = None
    todo = []
    plan = []
    for kind, items, salt, ext in (("picture", pics, pic_salt, ".png"), ("clip", clips, clip_salt, ".wav")):
        sub = "pictures" if kind == "picture" else "audio"
        os.makedirs(os.path.join(cache_dir, sub), exist_ok=True)
        for r in items:
            key_recipe = r
            if kind == "picture" and any("emoji" in layer for layer in r["layers"]):
                # The icon's own drawing is part of its recipe, so a new set version redraws it.
                emoji_lookup = emoji_lookup or _emoji_lookup(npm_dir)
                key_recipe = dict(r, emoji_bodies=[emoji_lookup(layer["emoji"])[0]
                                                    for layer in r["layers"] if "emoji" in layer])
            cached = os.path.join(cache_dir, sub, _key(key_recipe, salt) + ext)
            plan.append((kind, r, cached, sub, ext))
            if not os.path.exists(cached):
                todo.append((kind, r, cached, npm_dir))
    start = time.monotonic()
    # Plain files are copied as they are: made here, cached like the rest.
    file_plan = []
    os.makedirs(os.path.join(cache_dir, "files"), exist_ok=True)
    made_files = 0
    for r in files:
        key = _key({"name": r["name"], "ext": r["ext"], "sha256": hashlib.sha256(r["content"]).hexdigest()}, "")
        cached = os.path.join(cache_dir, "files", key + r["ext"])
        if not os.path.exists(cached):
            with open(cached + f".{os.getpid()}", "wb") as f:
                f.write(r["content"])
            os.replace(cached + f".{os.getpid()}", cached)
            made_files += 1
        file_plan.append((r, cached))
    # Longest first: music, then speech, then the rest.
    weight = {"music": 0, "note": 1, "speech": 2}
    todo.sort(key=lambda j: weight.get(j[1].get("type"), 3))
    _run_jobs(todo, f"generating {len(todo)} of {len(plan)} items", jobs, log)
    # Streamed clips are encoded from their cached WAV, so a new encoder makes no clip again.
    ogg_salt = tool_versions(ENCODER_PACKAGES)
    encodes = []
    for i, (kind, r, cached, sub, ext) in enumerate(plan):
        if kind != "clip" or not streamed(r["type"] == "music" and r["loop"], wav_info(cached)[0]):
            continue
        ogg = os.path.join(cache_dir, sub, _key({"wav": os.path.basename(cached), "quality": OGG_QUALITY}, ogg_salt) + ".ogg")
        if not os.path.exists(ogg):
            encodes.append(("ogg", r, ogg, cached))
        plan[i] = (kind, r, ogg, sub, ".ogg", cached)
    _run_jobs(encodes, f"encoding {len(encodes)} clips as Ogg Vorbis", jobs, log)
    todo += encodes

    entries = []
    scaled = {}  # pictures stored smaller than laid out: their pixels per unit for the app
    keep = {"pictures": {SCALED_PICTURES}, "audio": set()}
    for sub in keep:
        os.makedirs(os.path.join(out_dir, sub), exist_ok=True)
    for kind, r, cached, sub, ext, *source in plan:
        fname = r["name"] + ext
        dest = os.path.join(out_dir, sub, fname)
        _sync(cached, dest)
        keep[sub].add(fname)
        entry = {"name": r["name"], "kind": kind, "file": f"{sub}/{fname}", "bytes": os.path.getsize(dest),
                 "module": r["manifest"]}
        if kind == "picture":
            entry["width"], entry["height"] = pngio.size(dest)
            if "stored" in r:
                entry["layout"] = [r["width"], r["height"]]
                scaled[r["name"]] = {"pixelsPerUnit": round(100 * entry["width"] / r["width"], 6)}
        else:
            seconds, rate, _, _ = wav_info(source[0] if source else dest)
            entry.update(type=r["type"], loop=r["loop"], seconds=round(seconds, 4), rate=rate)
        entries.append(entry)
    _write_if_changed(os.path.join(out_dir, "pictures", SCALED_PICTURES), json.dumps(scaled, indent=1, sort_keys=True) + "\n")
    # Old files go first, so a folder may take the place of a file that is no longer wanted.
    files_out = os.path.join(out_dir, "files")
    os.makedirs(files_out, exist_ok=True)
    _prune_tree(files_out, {r["name"] + r["ext"] for r, _ in file_plan})
    for r, cached in file_plan:
        rel = r["name"] + r["ext"]
        dest = os.path.join(files_out, *rel.split("/"))
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        _sync(cached, dest)
        entries.append({"name": r["name"], "kind": "file", "file": f"files/{rel}", "bytes": os.path.getsize(dest),
                        "module": r["manifest"]})
    font_out = os.path.join(out_dir, "fonts")
    os.makedirs(font_out, exist_ok=True)
    for font in FONTS:
        dest = os.path.join(font_out, font)
        _sync(os.path.join(FONT_DIR, font), dest)
        entries.append({"name": font[:-4], "kind": "font", "file": f"fonts/{font}", "bytes": os.path.getsize(dest)})
    if os.path.exists(FONT_LICENCE[0]):
        _sync(FONT_LICENCE[0], os.path.join(font_out, FONT_LICENCE[1]))
    if os.path.exists(NOTICE):
        _sync(NOTICE, os.path.join(out_dir, "NOTICE"))
    for sub, names in keep.items():
        _prune(os.path.join(out_dir, sub), names)
    _prune(font_out, set(FONTS) | {FONT_LICENCE[1]})
    index = {"version": 1, "assets": entries, "lists": lists}
    _write_if_changed(os.path.join(out_dir, "index.json"), json.dumps(index, indent=1, sort_keys=True) + "\n")
    log(f"assets: {len(pics)} pictures, {len(clips)} clips, {len(files)} files, {len(todo) + made_files} made "
        f"in {time.monotonic() - start:.1f} s")
    return pics, clips, len(todo) + made_files


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--npm", default=os.path.join(HERE, "..", "..", "build", "npm", "node_modules"),
                    help="node_modules folder with the emoji set (default: the one tools/setup.sh fills)")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    ap.add_argument("--contact-sheet", default=None)
    ap.add_argument("--drawn-sizes", default=DRAWN_SIZES,
                    help="largest on-screen sizes of the pictures (default: drawn_sizes.json beside this script)")
    ap.add_argument("manifests", nargs="*")
    args = ap.parse_args(argv)
    try:
        pics, _, _ = generate(args.manifests, args.out, args.cache, args.npm, args.jobs,
                              drawn_sizes=load_drawn_sizes(args.drawn_sizes))
        if args.contact_sheet:
            contact_sheet(pics, args.out, args.contact_sheet)
    except (ManifestError, pictures.PictureError, audio.AudioError) as e:
        print(f"assets: {e}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
