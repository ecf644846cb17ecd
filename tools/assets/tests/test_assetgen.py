import array
import json
import math
import os
import shutil
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import audio  # noqa: E402
import check_assets  # noqa: E402
import generate  # noqa: E402

NPM = os.environ.get("PLAYROOM_NPM_MODULES",
                     os.path.join(HERE, "..", "..", "..", "build", "npm", "node_modules"))


def write_manifest(folder, module, data, name="items.json"):
    path = os.path.join(folder, module, "assets", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f)
    return path


class NoteText(unittest.TestCase):
    def test_durations_chords_rests_and_carry_over(self):
        cases = [
            ("C4:q D4 E4:h", [(0, 1, [60]), (1, 1, [62]), (2, 2, [64])], 4),
            ("C4:q. D4:e | R:h", [(0, 1.5, [60]), (1.5, 0.5, [62])], 4),
            ("C4+E4+G4:w", [(0, 4, [60, 64, 67])], 4),
            ("F#4:s Bb3 C5:0.75", [(0, 0.25, [66]), (0.25, 0.25, [58]), (0.5, 0.75, [72])], 1.25),
        ]
        for text, events, beats in cases:
            with self.subTest(text=text):
                got, total = audio.parse_notes(text)
                self.assertEqual([(s, d, k) for s, d, k in got], events)
                self.assertEqual(total, beats)

    def test_drum_names(self):
        got, total = audio.parse_notes("kick:q hat snare+hat", drums=True)
        self.assertEqual([k for _, _, k in got], [[36], [42], [38, 42]])
        self.assertEqual(total, 3)

    def test_bad_notes_are_reported(self):
        for text, drums in (("H4:q", False), ("C4:x", False), ("C4:0", False), ("C", False),
                            ("C12:q", False), ("bang:q", True)):
            with self.subTest(text=text):
                with self.assertRaises(audio.AudioError):
                    audio.parse_notes(text, drums)

    def test_tracks_of_different_length_are_refused(self):
        recipe = {"tracks": [{"instrument": "piano", "notes": "C4:w", "repeat": 2},
                           {"instrument": "drums", "notes": "kick:q", "repeat": 7}]}
        with self.assertRaisesRegex(audio.AudioError, "drums 7"):
            audio.music_tracks(recipe)
        recipe["tracks"][1]["repeat"] = 8
        _, beats = audio.music_tracks(recipe)
        self.assertEqual(beats, 8)


class InTempDir(unittest.TestCase):
    """Each test gets a fresh folder, self.dir."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()


class Manifests(InTempDir):
    def test_each_expands_entries_into_items(self):
        path = write_manifest(self.dir, "mod", {
            "clips": [{"each": [["a", "ay"], ["b", "B"]], "name": "letter_{0}", "speech": "{1}.", "voice": "us"}],
            "pictures": [{"each": ["red", "blue"], "name": "dot_{0}", "shape": "dot", "colour": "{0}", "size": 32}],
            "lists": {"letters": ["letter_a", "letter_b"]}})
        pics, clips, lists = generate.load_manifests([path])
        self.assertEqual([(c["name"], c["speech"]) for c in clips], [("letter_a", "ay."), ("letter_b", "B.")])
        self.assertEqual([(p["name"], p["layers"][0]["colour"], p["width"]) for p in pics],
                         [("dot_red", "red", 32), ("dot_blue", "blue", 32)])
        self.assertEqual(pics[0]["manifest"], "mod")
        self.assertEqual(lists, {"letters": ["letter_a", "letter_b"]})

    def test_pictures_are_stored_no_larger_than_the_tour_shows_them(self):
        path = write_manifest(self.dir, "mod", {"pictures": [
            {"name": "wide", "shape": "panel", "size": [400, 200]},
            {"name": "odd", "shape": "panel", "size": [401, 200]},
            {"name": "near", "shape": "panel", "size": 200},
            {"name": "read", "shape": "panel", "size": 200},
            {"name": "unseen", "shape": "panel", "size": 200},
            {"name": "flat", "size": 200, "flat": {"border_width": 6}, "layers": [{"region": "circle", "colour": "#c8285a"}]},
            {"each": ["a", "b", "c"], "name": "kin_{0}", "shape": "dot", "size": 100},
            {"each": ["a", "b"], "name": "kin_fixed_{0}", "shape": "dot", "size": 100}]})
        pics, _, _ = generate.load_manifests([path])
        drawn = {"wide": {"drawn": [100, 30]}, "odd": {"drawn": [100, 30]}, "near": {"drawn": [150, 150]},
                 "read": {"drawn": [20, 20], "fixed": True}, "flat": {"drawn": [20, 20]},
                 "kin_a": {"drawn": [10, 10]}, "kin_b": {"drawn": [30, 20]},
                 "kin_fixed_a": {"drawn": [10, 10]}, "kin_fixed_b": {"drawn": [10, 10], "fixed": True}}
        sizes = generate.stored_sizes(pics, drawn)
        cases = [
            ("a quarter of its width shown, margin added, same shape", "wide", (126, 63)),
            ("no steps that keep its shape", "odd", (401, 200)),
            ("shown at three quarters: not worth it", "near", (200, 200)),
            ("read by a game", "read", (200, 200)),
            ("never shown", "unseen", (200, 200)),
            ("flat", "flat", (200, 200)),
            ("its template's largest, also for one never shown", "kin_c", (38, 38)),
            ("a picture of its template is read", "kin_fixed_a", (100, 100)),
        ]
        for why, name, want in cases:
            with self.subTest(why):
                self.assertEqual(sizes[name], want)

    def test_mistakes_are_refused_with_their_place(self):
        good = {"name": "pop", "effect": "pop"}
        cases = [
            ("same name in two modules", [{"clips": [good]}, {"clips": [dict(good, name="POP")]}], "already used"),
            ("bad name", [{"clips": [dict(good, name="pop sound")]}], "names are"),
            ("two kinds", [{"clips": [dict(good, speech="Pop!")]}], "exactly one"),
            ("list of unknown clip", [{"clips": [good], "lists": {"x": ["pop", "bang"]}}], "bang"),
            ("bad size", [{"pictures": [{"name": "p", "shape": "dot", "size": [0, 5]}]}], "out of range"),
            ("unknown section", [{"sounds": []}], "unknown sections"),
            ("flat picture without regions", [{"pictures": [{"name": "f", "flat": True, "shape": "dot"}]}], "regions"),
            ("region melting into the border", [{"pictures": [{"name": "f", "flat": {"border": "#000000"},
                                                               "layers": [{"region": "circle", "colour": "#000"}]}]}],
             "also the background or border"),
            ("file with text and source", [{"files": [{"name": "a", "text": "x", "source": "a.txt"}]}], "exactly one"),
            ("same file twice", [{"files": [{"name": "a/b", "text": "x"}]}, {"files": [{"name": "A/B", "text": "y"}]}],
             "already used"),
            ("a file where another needs a folder", [{"files": [{"name": "a", "text": "x"}, {"name": "a.txt/b", "text": "y"}]}],
             "is the file of 'a'"),
        ]
        for what, datas, message in cases:
            with self.subTest(what):
                paths = [write_manifest(self.dir, f"{what}{i}", d) for i, d in enumerate(datas)]
                with self.assertRaisesRegex(generate.ManifestError, message):
                    generate.load_manifests(paths)


class FileNames(InTempDir):
    """Plain files take path-like names, which must stay inside the asset folder."""

    def load(self, files):
        return generate.load_manifests([write_manifest(self.dir, "mod", {"files": files})], with_files=True)[3]

    def test_path_like_names_are_kept(self):
        got = self.load([{"name": "coloring/coloring_half_ios/1", "text": "#ff0000,#00ff00"},
                         {"name": "palette-2.v1", "text": ""}])
        self.assertEqual([(f["name"], f["ext"], f["content"]) for f in got],
                         [("coloring/coloring_half_ios/1", ".txt", b"#ff0000,#00ff00"), ("palette-2.v1", ".txt", b"")])

    def test_names_that_could_leave_the_folder_are_refused(self):
        for name in ("../up", "/abs", "a/../../b", "a//b", ".hidden", "a/.x", "a\\b", "a/", "", "a b", 7):
            with self.subTest(name=name), self.assertRaisesRegex(generate.ManifestError, "file names are"):
                self.load([{"name": name, "text": "x"}])

    def test_sources_are_read_from_beside_the_manifest_only(self):
        folder = os.path.join(self.dir, "mod", "assets")
        os.makedirs(os.path.join(folder, "pal"))
        with open(os.path.join(folder, "pal", "kit.gpl"), "wb") as f:
            f.write(b"#123456,#abcdef\n")
        with open(os.path.join(self.dir, "secret.txt"), "w") as f:
            f.write("no")
        got = self.load([{"name": "kit", "source": "pal/kit.gpl"}])
        self.assertEqual((got[0]["ext"], got[0]["content"]), (".gpl", b"#123456,#abcdef\n"))
        for source in ("../../secret.txt", os.path.join(self.dir, "secret.txt"), "pal", "missing.txt"):
            with self.subTest(source=source), self.assertRaisesRegex(generate.ManifestError, "is not a file in"):
                self.load([{"name": "kit", "source": source}])


@unittest.skipUnless(shutil.which("rsvg-convert"), "rsvg-convert not installed")
class Forms(unittest.TestCase):
    """Every form as a mask: how much of its box it covers, and that it sits in the middle."""

    # Share of a square box a form covers, from its geometry.
    COVER = {"circle": math.pi / 4, "square": 0.99, "rectangle": 1 / 1.6, "oval": math.pi / 4 / 1.45,
             "roundrect": 1 - (4 - math.pi) * 0.22 ** 2, "triangle": math.sqrt(3) / 4, "diamond": 0.375, "hexagon": 3 * math.sqrt(3) / 8, "pentagon": 0.657}

    def coverage(self, layer, size=96):
        with tempfile.TemporaryDirectory() as tmp:
            path = os.path.join(tmp, "f.png")
            svg = generate.pictures.build_svg({"width": size, "height": size, "layers": [layer]}, None)
            generate.pictures.render_svg(svg, path, size, size)
            _, _, rgba = generate.pngio.read_rgba(path)
        alpha = [rgba[i] / 255 for i in range(3, len(rgba), 4)]
        xs = [i % size for i, a in enumerate(alpha) if a > 0.5]
        ys = [i // size for i, a in enumerate(alpha) if a > 0.5]
        return sum(alpha) / len(alpha), (min(xs) + max(xs)) / 2 / size, (min(ys) + max(ys)) / 2 / size

    def test_each_form_covers_its_share_of_the_box_centred(self):
        for form in generate.pictures.FORMS:
            with self.subTest(form):
                cover, cx, cy = self.coverage({"shape": "mask", "form": form})
                if form in self.COVER:
                    self.assertAlmostEqual(cover, self.COVER[form], delta=0.03)
                else:
                    self.assertTrue(0.2 < cover < 0.75, cover)
                self.assertAlmostEqual(cx, 0.5, delta=0.03)
                self.assertAlmostEqual(cy, 0.5, delta=0.05)

    def test_stretched_forms_fill_a_wide_box(self):
        for form in ("circle", "triangle", "hexagon", "diamond"):
            with self.subTest(form):
                kept, _, _ = self.coverage({"shape": "mask", "form": form, "box": [0, 32, 96, 32]})
                stretched, _, _ = self.coverage({"shape": "mask", "form": form, "box": [0, 32, 96, 32], "stretch": True})
                self.assertGreater(stretched, kept * 1.5)

    def test_outline_and_fill_variants_draw_every_form(self):
        for form in generate.pictures.FORMS:
            with self.subTest(form):
                outline, _, _ = self.coverage({"shape": "outline", "form": form})
                fill, _, _ = self.coverage({"shape": "form", "form": form, "colour": "red"})
                mask, _, _ = self.coverage({"shape": "mask", "form": form})
                self.assertTrue(0.03 < outline < mask * 0.7, (outline, mask))
                self.assertAlmostEqual(fill, mask, delta=0.06)

    def test_unknown_form_names_the_known_ones(self):
        with self.assertRaisesRegex(generate.pictures.PictureError, "crescent"):
            generate.pictures.build_svg({"width": 8, "height": 8, "layers": [{"shape": "mask", "form": "blob"}]}, None)


def _level(x, freq, start, end):
    """Goertzel: the strength of one frequency in x[start s : end s]."""
    part = x[int(start * audio.RATE):int(end * audio.RATE)]
    k = 2 * math.cos(2 * math.pi * freq / audio.RATE)
    s1 = s2 = 0.0
    for v in part:
        s1, s2 = v + k * s1 - s2, s1
    return math.sqrt(max(0.0, s1 * s1 + s2 * s2 - k * s1 * s2)) / max(1, len(part))


def _rms(x, start, end):
    part = x[int(start * audio.RATE):int(end * audio.RATE)]
    return math.sqrt(sum(v * v for v in part) / max(1, len(part)))


class Effects(unittest.TestCase):
    """The effect kit's clips sound like what they are named for: where their energy lies, and when."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.clips = {}
        for name in ("shower", "spray", "splash", "horn", "siren", "thunder", "door_bell", "rotor_loop",
                     "balloon_pop", "slide", "engine_rev", "cheer", "firework", "scrub", "scissors", "rocket_loop",
                     "ufo", "rinse"):
            path = os.path.join(cls.tmp.name, name + ".wav")
            audio.make_effect({"effect": name}, path)
            cls.clips[name] = audio.read_wav(path)[0]

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_short_and_levelled(self):
        for name, x in self.clips.items():
            with self.subTest(name):
                self.assertLess(len(x) / audio.RATE, 3.5)
                self.assertAlmostEqual(20 * math.log10(_rms(x, 0, len(x) / audio.RATE)), -18, delta=1.5)

    def test_pitches_where_they_belong(self):
        # (clip, window in seconds, frequency that must be strong there, one that must be weaker)
        cases = [
            ("horn", (0.05, 0.2), 400, 300),
            ("siren", (0.5, 0.7), 1300, 650),      # top of the wail
            ("siren", (1.15, 1.25), 650, 1300),    # bottom
            ("door_bell", (0.1, 0.45), 659.3, 523.3),  # ding
            ("door_bell", (0.7, 1.2), 523.3, 659.3),   # dong
            ("slide", (0.0, 0.15), 1400, 500),
            ("slide", (0.75, 0.9), 420, 1400),
            ("thunder", (0.8, 2.0), 80, 2000),
            ("shower", (0.3, 1.5), 3000, 120),
            ("rinse", (0.3, 1.5), 3000, 120),
            ("spray", (0.05, 0.25), 4500, 300),
            ("firework", (0.1, 0.25), 1000, 2300),  # the whistle rises
            ("firework", (0.45, 0.58), 2300, 1000),
            ("rocket_loop", (0.0, 2.0), 100, 6000),
        ]
        for name, (a, b), strong, weak in cases:
            with self.subTest(f"{name} {a}-{b} s"):
                x = self.clips[name]
                self.assertGreater(_level(x, strong, a, b), 2 * _level(x, weak, a, b))

    def test_rhythm(self):
        horn, spray, snips = self.clips["horn"], self.clips["spray"], self.clips["scissors"]
        # Two honks, two sprays and two snips, with a quiet gap between them.
        self.assertLess(_rms(horn, 0.24, 0.3), 0.05 * _rms(horn, 0.05, 0.2))
        self.assertLess(_rms(spray, 0.31, 0.37), 0.05 * _rms(spray, 0.05, 0.25))
        self.assertLess(_rms(snips, 0.16, 0.28), 0.05 * _rms(snips, 0.0, 0.1))
        # A firework bursts louder than it whistles.
        firework = self.clips["firework"]
        self.assertGreater(_rms(firework, 0.65, 0.8), 2 * _rms(firework, 0.1, 0.5))
        # The rinse still runs at three seconds, as loud as in its first second.
        rinse = self.clips["rinse"]
        self.assertGreater(_rms(rinse, 2.7, 3.0), 0.5 * _rms(rinse, 0.3, 1.3))
        # A pop is over almost at once; a splash and thunder ring on.
        pop = self.clips["balloon_pop"]
        self.assertLess(_rms(pop, 0.1, 0.2), 0.1 * _rms(pop, 0, 0.03))
        thunder = self.clips["thunder"]
        self.assertGreater(_rms(thunder, 1.5, 2.0), 0.2 * _rms(thunder, 0, 0.5))
        # Helicopter blades: the loudness pulses twelve times a second.
        rotor = self.clips["rotor_loop"]
        env = [_rms(rotor, i / 240, (i + 1) / 240) for i in range(480)]
        mean = sum(env) / len(env)
        pulse = abs(sum((e - mean) * complex(math.cos(2 * math.pi * 12 * i / 240), math.sin(2 * math.pi * 12 * i / 240))
                        for i, e in enumerate(env)))
        other = abs(sum((e - mean) * complex(math.cos(2 * math.pi * 7 * i / 240), math.sin(2 * math.pi * 7 * i / 240))
                        for i, e in enumerate(env)))
        self.assertGreater(pulse, 5 * other)


@unittest.skipUnless(os.path.isdir(os.path.join(NPM, generate.EMOJI_SET)), "npm packages not installed")
class Generation(unittest.TestCase):
    """A small manifest with one item of every kind, generated into a fresh cache."""

    ITEMS = {
        "pictures": [
            {"name": "cat", "emoji": "cat", "size": 64},
            {"name": "capital_a", "glyph": "A", "colour": "red", "size": 64},
            {"name": "close", "size": 64, "layers": [{"shape": "button", "form": "round", "colour": "red"},
                                                   {"shape": "icon", "icon": "cross"}]},
            {"name": "flat", "size": [96, 64], "flat": {"border_width": 3}, "layers": [
                {"region": "circle", "box": [4, 4, 40, 40], "colour": "#c8285a"},
                {"region": "star", "box": [30, 10, 50, 50], "colour": "#28c85a", "rotate": 10},
                {"region": "oval", "box": [60, 30, 34, 30], "colour": "#c8285a"}]},
        ],
        "files": [
            {"name": "coloring/coloring_half_ios/1", "text": "#c8285a,#28c85a"},
            {"name": "notes", "text": "two\nlines"},
        ],
        "clips": [
            {"name": "hi", "speech": "Hi!", "voice": "us"},
            {"name": "pop", "effect": "pop"},
            {"name": "engine", "effect": "engine_loop"},
            {"name": "rotor", "effect": "rotor_loop"},
            {"name": "c5", "note": {"instrument": "xylophone", "pitch": "C5", "seconds": 0.5}},
            {"name": "tune", "music": {"tempo": 120, "tracks": [
                {"instrument": "marimba", "notes": "C5:q E5 G5 E5 | F5 A5 G5:h", "repeat": 3},
                {"instrument": "acoustic_bass", "notes": "C3:w", "repeat": 6}]}},
        ],
        "lists": {"sounds": ["hi", "pop"]},
    }

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        root = cls.tmp.name
        cls.manifest = write_manifest(root, "mod", cls.ITEMS)
        cls.out, cls.cache = os.path.join(root, "out"), os.path.join(root, "cache")
        cls.first = generate.generate([cls.manifest], cls.out, cls.cache, NPM, 4, log=lambda *_: None)

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def run_again(self, manifest=None):
        return generate.generate([manifest or self.manifest], self.out, self.cache, NPM, 4, log=lambda *_: None)

    def test_output_passes_the_check_and_is_indexed(self):
        self.assertEqual(self.first[2], 13)  # 12 items and the Ogg encoding of the music loop
        count, failures = check_assets.check(self.out, [self.manifest])
        self.assertEqual((count, failures), (12, []))
        with open(os.path.join(self.out, "index.json"), encoding="utf-8") as f:
            index = json.load(f)
        by_name = {a["name"]: a for a in index["assets"]}
        self.assertEqual((by_name["cat"]["width"], by_name["cat"]["height"]), (64, 64))
        self.assertTrue(by_name["tune"]["loop"])
        self.assertAlmostEqual(by_name["tune"]["seconds"], 12.0, places=2)
        self.assertIn("Andika-Regular", by_name)
        self.assertEqual(index["lists"], {"sounds": ["hi", "pop"]})
        palette = by_name["coloring/coloring_half_ios/1"]
        self.assertEqual((palette["kind"], palette["file"]), ("file", "files/coloring/coloring_half_ios/1.txt"))

    def test_a_picture_shown_small_is_stored_small_and_keeps_its_world_size(self):
        out = os.path.join(self.tmp.name, "small")
        drawn = {"cat": {"drawn": [20, 20]}, "close": {"drawn": [20, 20], "fixed": True}}
        generate.generate([self.manifest], out, self.cache, NPM, 4, log=lambda *_: None, drawn_sizes=drawn)
        self.assertEqual(generate.pngio.size(os.path.join(out, "pictures", "cat.png")), (25, 25))
        self.assertEqual(generate.pngio.size(os.path.join(out, "pictures", "close.png")), (64, 64))
        with open(os.path.join(out, "pictures", "pictures.json"), encoding="utf-8") as f:
            self.assertEqual(json.load(f), {"cat": {"pixelsPerUnit": 39.0625}})
        with open(os.path.join(out, "index.json"), encoding="utf-8") as f:
            cat = next(a for a in json.load(f)["assets"] if a["name"] == "cat")
        self.assertEqual((cat["width"], cat["height"], cat["layout"]), (25, 25, [64, 64]))
        self.assertEqual(check_assets.check(out, [self.manifest])[1], [])
        # A stored size the app is not told of is found.
        with open(os.path.join(out, "pictures", "pictures.json"), "w", encoding="utf-8") as f:
            f.write("{}")
        self.assertIn("picture cat: stored at 25x25", "\n".join(check_assets.check(out, [self.manifest])[1]))

    def test_plain_files_are_kept_byte_for_byte(self):
        for name, text in (("coloring/coloring_half_ios/1", b"#c8285a,#28c85a"), ("notes", b"two\nlines")):
            with self.subTest(name), open(os.path.join(self.out, "files", name + ".txt"), "rb") as f:
                self.assertEqual(f.read(), text)

    def test_flat_picture_holds_exactly_its_region_colours(self):
        _, _, rgba = generate.pngio.read_rgba(os.path.join(self.out, "pictures", "flat.png"))
        colours = {tuple(rgba[i:i + 4]) for i in range(0, len(rgba), 4)}
        self.assertEqual(colours, {(255, 255, 255, 255), (0, 0, 0, 255), (200, 40, 90, 255), (40, 200, 90, 255)})

    def test_check_finds_a_flat_picture_with_blended_edges(self):
        path = os.path.join(self.out, "pictures", "flat.png")
        generate.pictures.render_svg('<svg xmlns="http://www.w3.org/2000/svg" width="96" height="64">'
                                     '<rect width="96" height="64" fill="#fff"/>'
                                     '<circle cx="30" cy="30" r="20" fill="#c8285a"/></svg>', path, 96, 64)
        try:
            _, failures = check_assets.check(self.out, [self.manifest])
            text = "\n".join(failures)
            self.assertIn("picture flat: holds", text)
            self.assertIn("picture flat: has no pixel of (40, 200, 90, 255)", text)
        finally:
            os.unlink(path)
            self.run_again()

    def test_second_run_makes_nothing_and_a_changed_item_only_that(self):
        self.assertEqual(self.run_again()[2], 0)
        changed = json.loads(json.dumps(self.ITEMS))
        changed["clips"][1]["pitch"] = 1.3
        del changed["pictures"][1]
        # The file notes.txt gives way to a folder of that name.
        changed["files"] = [{"name": "notes.txt/inside", "text": "two\nlines!"}]
        path = write_manifest(self.tmp.name, "mod", changed, "changed.json")
        try:
            self.assertEqual(self.run_again(path)[2], 2)
            self.assertFalse(os.path.exists(os.path.join(self.out, "pictures", "capital_a.png")))
            # A file no manifest names goes, and so does its emptied folder.
            self.assertEqual(os.listdir(os.path.join(self.out, "files")), ["notes.txt"])
            with open(os.path.join(self.out, "files", "notes.txt", "inside.txt"), "rb") as f:
                self.assertEqual(f.read(), b"two\nlines!")
        finally:
            self.run_again()

    def test_music_loops_are_ogg_of_the_exact_length_and_the_rest_wav(self):
        with open(os.path.join(self.out, "index.json"), encoding="utf-8") as f:
            files = {a["name"]: a["file"] for a in json.load(f)["assets"] if a["kind"] == "clip"}
        self.assertEqual(files, {c["name"]: f"audio/{c['name']}.{'ogg' if c['name'] == 'tune' else 'wav'}"
                                 for c in self.ITEMS["clips"]})
        self.assertEqual(sorted(os.listdir(os.path.join(self.out, "audio"))), sorted(os.path.basename(f) for f in files.values()))
        ch, width, rate, n, _ = check_assets._read_ogg(os.path.join(self.out, "audio", "tune.ogg"))
        self.assertEqual((ch, width, rate, n), (1, 2, 44100, 12 * 44100))  # a loop keeps every sample
        self.assertLess(os.path.getsize(os.path.join(self.out, "audio", "tune.ogg")), 12 * 44100 * 2 / 5)

    def test_check_finds_a_music_loop_left_as_wav(self):
        index_path = os.path.join(self.out, "index.json")
        with open(index_path, encoding="utf-8") as f:
            index = json.load(f)
        *_, frames = check_assets._read_ogg(os.path.join(self.out, "audio", "tune.ogg"))
        audio.write_wav(os.path.join(self.out, "audio", "tune.wav"), [v / 32768 for v in array.array("h", frames)])
        for a in index["assets"]:
            if a["name"] == "tune":
                a["file"] = "audio/tune.wav"
        with open(index_path, "w", encoding="utf-8") as f:
            json.dump(index, f)
        try:
            _, failures = check_assets.check(self.out, [self.manifest])
            self.assertEqual(failures, ["clip tune: is WAV; music loops and clips over 4 s are Ogg Vorbis"])
        finally:
            os.unlink(os.path.join(self.out, "audio", "tune.wav"))
            os.unlink(index_path)
            self.run_again()

    def test_loops_join_without_a_jump(self):
        for name in ("tune", "engine", "rotor"):
            with self.subTest(name):
                path = os.path.join(self.out, "audio", name)
                *_, frames = check_assets._read_ogg(path + ".ogg") if name == "tune" else check_assets._read_wav(path + ".wav")
                x = array.array("h", frames)
            steps = sorted(abs(x[i + 1] - x[i]) for i in range(len(x) - 1))
            # The jump from the end back to the start is no bigger than the clip's own usual steps.
            self.assertLessEqual(abs(x[0] - x[-1]), steps[int(0.99 * len(steps))])

    def test_check_finds_silent_long_and_blank_files(self):
        silent = os.path.join(self.out, "audio", "pop.wav")
        blank = os.path.join(self.out, "pictures", "cat.png")
        audio.write_wav(silent, [0.0] * 4410)
        audio.write_wav(os.path.join(self.out, "audio", "hi.wav"), [0.3, -0.3] * (audio.RATE * 3))
        generate.pictures.render_svg('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"/>', blank, 64, 64)
        os.unlink(os.path.join(self.out, "audio", "c5.wav"))
        try:
            _, failures = check_assets.check(self.out, [self.manifest])
            text = "\n".join(failures)
            self.assertIn("clip pop: is (nearly) silent", text)
            self.assertIn("clip hi: lasts 6.00 s", text)
            self.assertIn("picture cat: is (almost) fully transparent", text)
            self.assertIn("clip c5:", text)
            self.assertEqual(len(failures), 4)
        finally:
            for path in (silent, blank, os.path.join(self.out, "audio", "hi.wav")):
                os.unlink(path)
            self.run_again()


if __name__ == "__main__":
    unittest.main()
