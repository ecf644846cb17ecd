// Scene data of A for Apple: the keyboard, the three buttons, the 26 word pages, the silly
// objects and the alphabet song.
#include "alphabet/AForApple.h"
#include "alphabet/AlphabetSceneKit.h"
#include "alphabet/AlphabetScenes.h"
#include "platform/anim/animator.h"
#include "platform/audio/source.h"
#include "platform/physics/physics2d.h"
#include "shell/Characters.h"
#include "shell/InGameNavigation.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace alphabet {

namespace {
using kit::Move;

// One picture of a page. objectId selects the tap sound in TapOnItemAForApple, at is relative to
// the page, and grows decides three things: the scale-in, whether a tap plays move, and sorting
// order 10 instead of 5.
struct Picture {
  const char* picture;
  int objectId;
  Move move;
  pf::Vec2 at;
  float scale;
  bool grows;
};

// breakLineAtChar is the 1-based number of the letter that starts the second line; 0 keeps the
// word on one line.
struct Page {
  const char* word;
  int breakLineAtChar;
  std::vector<Picture> pictures;
};

const pf::Vec2 kMain{2.6f, -0.3f};

// The order is a contract: a key's id indexes wordPrefabs, which is filled from this list, so
// entry 2 is what key id 2 opens. Words must be lower-case a to z, because sprites are looked up
// by letter minus 'a'. The list is built on the first call and shared afterwards.
const std::vector<Page>& pages() {
  static const std::vector<Page> all{
      {"apple",
       0,
       {{"abc_word_apple", 0, Move::HappyJump, kMain, 1.3f, true},
        {"abc_word_tree", 0, Move::Wiggle, {-2.2f, -0.4f}, 0.9f, false}}},
      {"ball",
       0,
       {{"abc_word_ball", 1, Move::HappyJump, kMain, 1.2f, true},
        {"abc_word_basketball", 1, Move::HappyJump, {-1.8f, -1.2f}, 0.6f, false}}},
      {"cat", 0, {{"abc_word_cat", 2, Move::HappyJump, kMain, 1.3f, true}}},
      {"dog",
       0,
       {{"abc_word_dog", 3, Move::HappyJump, kMain, 1.3f, true},
        {"abc_word_bone", 3, Move::Wiggle, {-1.8f, -1.3f}, 0.6f, true}}},
      {"elephant", 0, {{"abc_word_elephant", 4, Move::Eat, kMain, 1.4f, true}}},
      {"fish", 0, {{"abc_word_fish", 5, Move::Wiggle, kMain, 1.3f, true}}},
      {"goat", 0, {{"abc_word_goat", 6, Move::Eat, kMain, 1.3f, true}}},
      {"hat", 0, {{"abc_word_hat", 7, Move::HappyJump, kMain, 1.2f, true}}},
      {"ice", 0, {{"abc_word_ice", 8, Move::Appear, kMain, 1.2f, true}}},
      {"jellyfish", 6, {{"abc_word_jellyfish", 9, Move::Wiggle, kMain, 1.2f, true}}},
      {"kite", 0, {{"abc_word_kite", 10, Move::Wiggle, kMain, 1.3f, true}}},
      {"lion", 0, {{"abc_word_lion", 11, Move::HappyJump, kMain, 1.4f, true}}},
      {"monkey", 0, {{"abc_word_monkey", 12, Move::HappyJump, kMain, 1.3f, true}}},
      {"nest", 0, {{"abc_word_nest", 13, Move::Wiggle, kMain, 1.3f, true}}},
      {"owl", 0, {{"abc_word_owl", 14, Move::Eat, kMain, 1.3f, true}}},
      {"pig", 0, {{"abc_word_pig", 15, Move::HappyJump, kMain, 1.3f, true}}},
      {"queen", 0, {{"abc_word_queen", 16, Move::Eat, kMain, 1.3f, true}}},
      {"rabbit", 0, {{"abc_word_rabbit", 17, Move::HappyJump, kMain, 1.3f, true}}},
      {"sun",
       0,
       {{"abc_word_sun", 18, Move::Appear, kMain, 1.3f, true},
        {"abc_word_moon", 18, Move::Wiggle, {-2.f, -1.2f}, 0.6f, false}}},
      {"tiger", 0, {{"abc_word_tiger", 19, Move::HappyJump, kMain, 1.4f, true}}},
      {"umbrella", 0, {{"abc_word_umbrella", 20, Move::Wiggle, kMain, 1.3f, true}}},
      {"van", 0, {{"abc_word_van", 21, Move::Wiggle, kMain, 1.3f, true}}},
      {"whale", 0, {{"abc_word_whale", 22, Move::Wiggle, kMain, 1.4f, true}}},
      {"xylophone", 0, {{"abc_word_xylophone", 23, Move::Wiggle, kMain, 1.3f, true}}},
      {"yacht", 0, {{"abc_word_yacht", 24, Move::Wiggle, kMain, 1.3f, true}}},
      {"zebra", 0, {{"abc_word_zebra", 25, Move::HappyJump, kMain, 1.4f, true}}},
  };
  return all;
}

// Spelled letters: capitals at the template's scale, 0.08 apart.
constexpr float kSpellScale = 0.6f;
constexpr float kWordY = 2.85f;

std::vector<std::shared_ptr<pf::Sprite>> speltLetters(bool capital) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (char c = 'a'; c <= 'z'; ++c)
    out.push_back(pf::sprites::load((capital ? "abc_spelt_capital_" : "abc_spelt_small_") + std::string(1, c)));
  return out;
}

// Width of spelled capitals `from` to `to` (exclusive) of a word, gaps included.
float lineWidth(const std::vector<std::shared_ptr<pf::Sprite>>& caps, const std::string& word, size_t from, size_t to) {
  float w = 0;
  for (size_t i = from; i < to; ++i) {
    const auto& s = caps[static_cast<size_t>(word[i] - 'a')];
    // Gaps go before each letter but the first: two letters 1 unit wide make 0.6 + 0.6 + 0.08 =
    // 1.28. The 0.08 must stay twice ReadSpelling::offset, or the line will not be centred as
    // drawn.
    w += (s ? s->bounds().size().x : 2.56f) * kSpellScale + (i > from ? 0.08f : 0.f);
  }
  return w;
}

// Builds one page with its layout worked out in advance from the capitals; small letters start
// from the same anchor. caps must already hold its 26 entries, since it is indexed straight from
// the word's letters.
pf::Object* pageTemplate(pf::World& w, const Page& p, const std::vector<std::shared_ptr<pf::Sprite>>& caps) {
  pf::Object* root = w.createTemplate(std::string("Page_") + p.word);
  auto* spelling = root->add<ReadSpelling>();
  spelling->audioWord = p.word;
  root->add<pf::AudioSource>(kit::clip(std::string("word_") + p.word));

  // The word is centred on its longer line (in capitals).
  const std::string word = p.word;
  size_t n = word.size();
  // The break letter belongs to line two: 6 in jellyfish leaves the 5 letters of jelly on line
  // one. 0, 1 or a number past the end means a single line, and the second width is then 0.
  size_t firstLine = p.breakLineAtChar > 1 && p.breakLineAtChar <= static_cast<int>(n)
                         ? static_cast<size_t>(p.breakLineAtChar - 1)
                         : n;
  float left = -0.5f * std::max(lineWidth(caps, word, 0, firstLine), lineWidth(caps, word, firstLine, n));
  // ShowAlphabetSprite places letters by their centres, so the anchor is half a letter in from the
  // left edge: a 4-unit line whose first sprite is 1 wide starts at -2 + 0.3 = -1.7.
  float firstHalf =
      0.5f *
      (caps[static_cast<size_t>(word[0] - 'a')] ? caps[static_cast<size_t>(word[0] - 'a')]->bounds().size().x : 2.56f) *
      kSpellScale;
  pf::Object* anchor = w.create("Anchor", &root->transform());
  anchor->transform().setLocalPosition({left + firstHalf, kWordY, 0});
  spelling->alphabetStartPos = &anchor->transform();
  spelling->breakLineAtChar = p.breakLineAtChar;

  // The picture is set in ReadSpelling::start, once the board's case is known; order 30 keeps it
  // above the spelled letters at 20.
  pf::SpriteRenderer* first = scene::sprite(w, "FirstLetter", &root->transform(), "", 30, {-3.6f, -0.2f, 0});
  spelling->firstAlphabet = &first->object();

  for (const Picture& pic : p.pictures) {
    // Scaling is split over two objects: the grow-in tween writes the item's scale while the
    // animator sits on Look, so neither overwrites the other. Look has to be the first child,
    // because onMouseDown takes child 0.
    pf::Object* item = w.create(pic.picture, &root->transform());
    item->transform().setLocalPosition({pic.at.x, pic.at.y, 0});
    item->transform().setLocalScale({pic.scale, pic.scale, 1});
    item->add<pf::CircleCollider2D>()->setRadius(1.15f);
    auto* tap = item->add<TapOnItemAForApple>();
    tap->objectId = pic.objectId;
    tap->willAnimateInScale = pic.grows;
    // Child 0 carries the animator; it moves the picture below it.
    pf::Object* look = w.create("Look", &item->transform());
    pf::SpriteRenderer* body =
        scene::sprite(w, kit::kCharacterBody, &look->transform(), pic.picture, pic.grows ? 10 : 5);
    float height = body->sprite ? body->sprite->bounds().size().y : 2.56f;
    kit::animateCharacter(*look, {{"idle", Move::IdleBob}, {"play", pic.move, "idle"}}, height);
  }
  return root;
}

// The song: the letters come on with the tune, the hook on the sequence ends it.
pf::Object* song(pf::World& w) {
  pf::Object* root = w.create("Song");
  // The animator sits one level below the object that is switched on and off, so DisableParent can
  // turn off the whole song from here.
  pf::Object* seq = w.create("Sequence", &root->transform());
  scene::sprite(w, "Stage", &seq->transform(), "abc_song_stage", 40, {0, 0.6f, 0}, 1.05f);
  // Beats (0.5 s each) at which the tune reaches each letter.
  static constexpr float kBeat[26] = {0,  1,     2,  3,  4,  5,  6,  8,  9,  10, 11, 12, 12.5f,
                                      13, 13.5f, 14, 16, 17, 18, 20, 21, 22, 24, 25, 27, 29};
  auto clip = std::make_shared<pf::AnimationClip>("song", false);
  for (int i = 0; i < 26; ++i) {
    std::string name = "L" + std::to_string(i);
    float col = static_cast<float>(i % 13) - 6.f, row = static_cast<float>(i / 13);
    pf::SpriteRenderer* r =
        scene::sprite(w, name, &seq->transform(), "capital_" + std::string(1, static_cast<char>('a' + i)), 41,
                      {col * 1.0f, 1.75f - row * 2.2f, 0}, 0.42f);
    r->object().setActive(false);
    // The first beat falls at 0.3 s; z, on beat 29, comes at 0.3 + 14.5 = 14.8 s.
    float t = 0.3f + kBeat[i] * 0.5f;
    // The key at 0 hides the letters again when the song is replayed.
    clip->keyActive(name, 0, false).keyActive(name, t, true);
    // Zero is held up to t so the letter does not swell early; then it overshoots to 0.6 and
    // settles at 0.42, the scale it was placed with.
    clip->key(name, pf::AnimProperty::Scale, 0, {0, 0, 1})
        .key(name, pf::AnimProperty::Scale, t, {0, 0, 1})
        .key(name, pf::AnimProperty::Scale, t + 0.2f, {0.6f, 0.6f, 1})
        .key(name, pf::AnimProperty::Scale, t + 0.4f, {0.42f, 0.42f, 1});
    // In the last two lines every letter bounces on each of its beats.
    for (float b = 32; b < 48; b += 2) {
      // Even letters take beat b and odd ones the next: a bounces at 16.3 s, b at 16.8 s, and so
      // on every second. By then z has settled, at 15.2 s.
      float at = 0.3f + (b + static_cast<float>(i % 2)) * 0.5f;
      clip->key(name, pf::AnimProperty::Scale, at, {0.42f, 0.42f, 1})
          .key(name, pf::AnimProperty::Scale, at + 0.25f, {0.5f, 0.5f, 1});
    }
    // Brings the odd letters down from their last peak at 24.05 s, before the closing event at
    // 24.5 s.
    clip->key(name, pf::AnimProperty::Scale, 24.3f, {0.42f, 0.42f, 1});
  }
  // The tune starts with the sequence and obeys the music switch, not the sound switch that
  // soundOn reads.
  clip->event(0, [](pf::Object& o, int) {
    auto* music = o.get<pf::AudioSource>();
    if (music && SoundManager::instance && SoundManager::instance->_musicToggle) music->play();
  });
  clip->event(24.5f, pf::animationEvent(&DisableObject::DisableParent));
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("song", clip);
  seq->add<pf::AudioSource>(kit::clip("abc_song"));
  seq->add<pf::Animator>(ctrl);
  seq->add<DisableObject>();
  root->setActive(false);
  return root;
}
}  // namespace

const std::vector<std::string>& pageWords() {
  static const std::vector<std::string> words = [] {
    std::vector<std::string> out;
    for (const Page& p : pages()) out.emplace_back(p.word);
    return out;
  }();
  return words;
}

void buildAForApple(pf::World& w) {
  kit::mainCamera(w, {0.85f, 0.93f, 1, 1});
  kit::eventSystem(w);
  kit::background(w, "abc_background_words");

  pf::Object* boardObj = w.create("AForApple");
  auto* board = boardObj->add<AForAppleController>();
  pf::Ref<AForAppleController> b = board;
  board->capsAlphabetSprite = scene::letterSprites(true);
  board->smallAlphabetSprite = scene::letterSprites(false);
  // Word pages use letters cut to their width, so a spelt word reads as one.
  board->capsAlphabetSpriteForScreen = speltLetters(true);
  board->smallAlphabetSpriteForScreen = speltLetters(false);
  board->alphabetAudio = kit::clipList("alphabetSound");
  board->zuk = kit::clip("zuk");
  board->zebraUk = kit::clip("zebraUk");
  board->capsImage = pf::sprites::load("abc_button_caps");
  board->smallImage = pf::sprites::load("abc_button_small");
  board->sillyBtn = pf::sprites::load("abc_button_silly");
  board->sillyBtnSleep = pf::sprites::load("abc_button_silly_sleep");

  pf::Object* letter = w.createTemplate("SpelledLetter");
  // Capitals keep this scale; ShowAlphabetSprite replaces it with kSmallScale for small letters.
  letter->transform().setLocalScale({kSpellScale, kSpellScale, 1});
  letter->add<pf::SpriteRenderer>()->setSortingOrder(20);
  board->alphabetSpritePrefab = letter;
  // Must follow the speltLetters calls, because each page measures its word with the capital
  // sprites. Prefabs are added in the order of pages, which ties them to the key ids.
  for (const Page& p : pages()) board->wordPrefabs.emplace_back(pageTemplate(w, p, board->capsAlphabetSpriteForScreen));
  board->sillyPrefabs = scene::sillyTemplates(w);
  board->songTimeline = song(w);

  pf::Canvas* canvas = kit::canvas(w, "KeyboardCanvas", 10);
  pf::Object& ui = canvas->object();
  // allKeys has to run a to z, since switchCaps pairs key i with sprite i.
  board->allKeys = scene::keyboard(ui, {0, -222}, 84, 91, [b](int id) {
    if (b) b->ClickOnKeys(id);
  });
  board->capsSmallBtn = scene::capsButton(ui, {-420, 292}, 7);
  // The Image is kept so that SillyBtn, Song and Delay can swap its sprite.
  board->sillyBtnImage = kit::button(ui, "SillyButton", "abc_button_silly", {420, 292}, {110, 110},
                                     [b] {
                                       if (b) b->SillyBtn();
                                     })
                             ->object()
                             .get<pf::Image>();
  kit::button(ui, "SongButton", "abc_button_song", {290, 292}, {110, 110}, [b] {
    if (b) b->Song();
  });

  shell::addInGameNavigation(w);
}

}  // namespace alphabet
