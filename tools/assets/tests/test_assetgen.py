import array
import json
import os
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


class Manifests(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.dir = self.tmp.name

    def tearDown(self):
        self.tmp.cleanup()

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

    def test_mistakes_are_refused_with_their_place(self):
        good = {"name": "pop", "effect": "pop"}
        cases = [
            ("same name in two modules", [{"clips": [good]}, {"clips": [dict(good, name="POP")]}], "already used"),
            ("bad name", [{"clips": [dict(good, name="pop sound")]}], "names are"),
            ("two kinds", [{"clips": [dict(good, speech="Pop!")]}], "exactly one"),
            ("list of unknown clip", [{"clips": [good], "lists": {"x": ["pop", "bang"]}}], "bang"),
            ("bad size", [{"pictures": [{"name": "p", "shape": "dot", "size": [0, 5]}]}], "out of range"),
            ("unknown section", [{"sounds": []}], "unknown sections"),
        ]
        for what, datas, message in cases:
            with self.subTest(what):
                paths = [write_manifest(self.dir, f"{what}{i}", d) for i, d in enumerate(datas)]
                with self.assertRaisesRegex(generate.ManifestError, message):
                    generate.load_manifests(paths)


@unittest.skipUnless(os.path.isdir(os.path.join(NPM, generate.EMOJI_SET)), "npm packages not installed")
class Generation(unittest.TestCase):
    """A small manifest with one item of every kind, generated into a fresh cache."""

    ITEMS = {
        "pictures": [
            {"name": "cat", "emoji": "cat", "size": 64},
            {"name": "capital_a", "glyph": "A", "colour": "red", "size": 64},
            {"name": "close", "size": 64, "layers": [{"shape": "button", "form": "round", "colour": "red"},
                                                   {"shape": "icon", "icon": "cross"}]},
        ],
        "clips": [
            {"name": "hi", "speech": "Hi!", "voice": "us"},
            {"name": "pop", "effect": "pop"},
            {"name": "engine", "effect": "engine_loop"},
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
        self.assertEqual(self.first[2], 8)
        count, failures = check_assets.check(self.out, [self.manifest])
        self.assertEqual((count, failures), (8, []))
        with open(os.path.join(self.out, "index.json"), encoding="utf-8") as f:
            index = json.load(f)
        by_name = {a["name"]: a for a in index["assets"]}
        self.assertEqual((by_name["cat"]["width"], by_name["cat"]["height"]), (64, 64))
        self.assertTrue(by_name["tune"]["loop"])
        self.assertAlmostEqual(by_name["tune"]["seconds"], 12.0, places=2)
        self.assertIn("Andika-Regular", by_name)
        self.assertEqual(index["lists"], {"sounds": ["hi", "pop"]})

    def test_second_run_makes_nothing_and_a_changed_item_only_that(self):
        self.assertEqual(self.run_again()[2], 0)
        changed = json.loads(json.dumps(self.ITEMS))
        changed["clips"][1]["pitch"] = 1.3
        del changed["pictures"][1]
        path = write_manifest(self.tmp.name, "mod", changed, "changed.json")
        try:
            self.assertEqual(self.run_again(path)[2], 1)
            self.assertFalse(os.path.exists(os.path.join(self.out, "pictures", "capital_a.png")))
        finally:
            self.run_again()

    def test_loops_join_without_a_jump(self):
        for name in ("tune", "engine"):
            with self.subTest(name), wave.open(os.path.join(self.out, "audio", name + ".wav"), "rb") as w:
                x = array.array("h", w.readframes(w.getnframes()))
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
