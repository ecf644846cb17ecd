/*
 * Builds the shared pieces from which the alphabet games' scenes are assembled: letter and balloon
 * pictures, letter sounds, the on-screen keyboard, particle bursts and flying silly objects. Most
 * helpers turn a few plain arguments into a spec or a picture name and leave the creation to the
 * kit. A letter is passed around as an index, 0 for A to 25 for Z, and the lists keep that order.
 * The silly objects are made as templates with their clip, sound and removal already attached.
 */
#include "alphabet/AlphabetSceneKit.h"

#include "alphabet/AForApple.h"
#include "alphabet/AlphabetCommon.h"
#include "platform/anim/animator.h"
#include "shell/PressandHold.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace alphabet::scene {

namespace {
// Cycled through by keyPicture(); its modulus must stay equal to the number of names here.
const char* kKeyColours[] = {"green", "blue", "orange", "pink", "purple", "red", "yellow", "teal"};
}

// Alphabetical order matters: callers index the result by letter, so entry 2 is C in either case.
std::vector<std::shared_ptr<pf::Sprite>> letterSprites(bool capital) {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  for (char c = 'a'; c <= 'z'; ++c)
    out.push_back(pf::sprites::load((capital ? "capital_" : "small_") + std::string(1, c)));
  return out;
}

std::vector<pf::AudioClipPtr> letterNames() {
  std::vector<pf::AudioClipPtr> names = kit::clipList("alphabetSound");
  // Z is replaced only in a list of exactly 26 clips, so index 25 is sure to exist and to be the
  // last letter; a list of another length is returned as loaded.
  if (names.size() == 26 && !isUsaEnglish()) names[25] = kit::clip("zuk");
  return names;
}

std::vector<std::shared_ptr<pf::Sprite>> balloonPictures() {
  std::vector<std::shared_ptr<pf::Sprite>> out;
  // Keep this order in step with balloonTints(): the fifth name, blue, goes with the fifth colour.
  for (const char* c : {"red", "orange", "yellow", "green", "blue", "purple", "pink", "sky"})
    out.push_back(pf::sprites::load(std::string("balloon_") + c));
  return out;
}

const std::vector<pf::Color>& balloonTints() {
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<pf::Color> tints{{0.93f, 0.26f, 0.24f, 1}, {1, 0.6f, 0.2f, 1},      {1, 0.86f, 0.25f, 1},
                                            {0.35f, 0.78f, 0.35f, 1}, {0.25f, 0.5f, 0.95f, 1}, {0.62f, 0.4f, 0.85f, 1},
                                            {1, 0.5f, 0.75f, 1},      {0.45f, 0.8f, 1, 1}};
  return tints;
}

// The colours repeat every eight letters: A (0) is green, H (7) teal, and I (8) green again. The
// letter must not be negative, or the index would fall before the array.
std::string keyPicture(int letter) { return std::string("button_square_") + kKeyColours[letter % 8]; }

pf::SpriteRenderer* sprite(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                           int order, pf::Vec3 pos, float scale, const std::string& sortingLayer) {
  kit::SpriteSpec desc;
  desc.picture = picture;
  desc.position = pos;
  desc.scale = scale;
  desc.order = order;
  desc.sortingLayer = sortingLayer;
  return kit::worldSprite(w, name, desc, parent).renderer;
}

std::vector<pf::Ref<pf::Object>> keyboard(pf::Object& parent, pf::Vec2 centre, float keySize, float step,
                                          const std::function<void(int)>& onKey) {
  std::vector<pf::Ref<pf::Object>> keys;
  for (int i = 0; i < 26; ++i) {
    // Column 6 lies on the centre and the rows go downwards. Key 0 (A) gets col -6, row 0; key 13
    // (N) gets col -6, row 1, directly below it; key 25 (Z) gets col 6, row 1.
    float col = static_cast<float>(i % 13) - 6.f, row = static_cast<float>(i / 13);
    pf::Vec2 pos{centre.x + col * step, centre.y - row * step};
    pf::Image* key =
        kit::image(parent, std::string("Key") + static_cast<char>('A' + i), keyPicture(i), pos, {keySize, keySize});
    // The letter does not take raycasts, so a press on it reaches the coloured key beneath, which
    // carries the button.
    kit::image(key->object(), "Letter", "capital_" + std::string(1, static_cast<char>('a' + i)), {0, 0},
               {keySize * 0.78f, keySize * 0.78f})
        ->raycastTarget = false;
    auto* b = key->object().add<pf::Button>();
    // The callback and index are captured by value, because both the loop variable and the
    // caller's reference may be gone when a key is pressed.
    b->onClick.subscribe([onKey, i] { onKey(i); });
    keys.emplace_back(&key->object());
  }
  return keys;
}

namespace {
// A silly object: its root flies along `path` (world positions) and removes itself at the end.
pf::Object* silly(pf::World& w, const std::string& name, const std::vector<std::pair<std::string, pf::Vec3>>& parts,
                  const std::vector<pf::Vec3>& path, float seconds, float wobble) {
  pf::Object* root = w.createTemplate(name);
  // Starts on the first path point, so the path must not be empty; the key times below divide by
  // the number of points less one, so it needs at least two.
  root->transform().setPosition(path.front());
  // Later parts are drawn over earlier ones. A part's x and y are its offset from the root, and
  // its third number is a scale, not a depth.
  int order = 0;
  for (const auto& [picture, at] : parts)
    sprite(w, picture, &root->transform(), picture, order++, {at.x, at.y, 0}, at.z);
  auto clip = std::make_shared<pf::AnimationClip>("fly", false);
  for (size_t i = 0; i < path.size(); ++i)
    clip->key("", pf::AnimProperty::Position, seconds * static_cast<float>(i) / static_cast<float>(path.size() - 1),
              path[i]);
  // A wobble of `wobble` degrees each way, twice a second.
  for (int i = 0; 0.25f * static_cast<float>(i) <= seconds; ++i)
    clip->key("", pf::AnimProperty::Rotation, 0.25f * static_cast<float>(i), {0, 0, i % 2 ? wobble : -wobble});
  clip->event(0, [](pf::Object&, int) {
    if (SoundManager::instance) SoundManager::instance->PlaySfxSound(SoundManager::instance->boing);
  });
  // Removal hangs on the end of the clip, so it has to use the same duration as the last position
  // key.
  clip->event(seconds, pf::animationEvent(&DestroySillyObject::DestroyAfterAnimation));
  auto ctrl = std::make_shared<pf::AnimatorController>();
  ctrl->addState("fly", clip);
  root->add<pf::Animator>(ctrl);
  root->add<DestroySillyObject>();
  return root;
}
}  // namespace

// Path points are spread evenly in time: the rocket's four points over 3 s are reached at 0, 1, 2
// and 3 s, whatever the distance between them.
std::vector<pf::Ref<pf::Object>> sillyTemplates(pf::World& w) {
  std::vector<pf::Ref<pf::Object>> out;
  out.emplace_back(silly(w, "SillyRocket", {{"abc_rocket", {0, 0, 1}}, {"star_small", {-0.9f, -0.9f, 0.6f}}},
                         {{-10, -3, 0}, {-3, 0, 0}, {3, 2, 0}, {10, 5, 0}}, 3.f, 15.f));
  out.emplace_back(silly(w, "SillyGhost", {{"abc_ghost", {0, 0, 1}}, {"abc_sparkles", {0.9f, 0.9f, 0.5f}}},
                         {{10, 0, 0}, {4, 1.5f, 0}, {-2, -0.5f, 0}, {-10, 1, 0}}, 4.f, 10.f));
  out.emplace_back(
      silly(w, "SillyUnicorn",
            {{"abc_unicorn", {0, 0, 1}}, {"abc_rainbow", {-1.2f, 0.2f, 0.6f}}, {"star_yellow", {1, 1, 0.4f}}},
            {{-10, -0.5f, 0}, {-5, 1, 0}, {0, -0.5f, 0}, {5, 1, 0}, {10, -0.5f, 0}}, 4.f, 8.f));
  out.emplace_back(silly(w, "SillyClown", {{"abc_clown", {0, 0, 1}}, {"balloon_red", {0.8f, 1.4f, 0.7f}}},
                         {{2, -7, 0}, {1, 0, 0}, {-1, 3, 0}, {-2, 8, 0}}, 3.5f, 25.f));
  return out;
}

pf::ParticleSystem* burst(pf::World& w, const std::string& name, pf::Transform* parent, const std::string& picture,
                          int count, pf::Vec3 pos, pf::Color colour) {
  pf::Object* o = w.create(name, parent);
  o->transform().setLocalPosition(pos);
  auto* ps = o->add<pf::ParticleSystem>();
  setUpBurst(*ps, picture, count, colour);
  return ps;
}

// Each particle starts at a random angle between 0 and 360 degrees, and the Foreground layer with
// order 50 keeps the burst above lower orders there.
void setUpBurst(pf::ParticleSystem& ps, const std::string& picture, int count, pf::Color colour) {
  kit::BurstSpec b;
  b.picture = picture;
  b.count = count;
  b.rotation = {0, 360};
  b.colour = colour;
  b.sortingLayer = "Foreground";
  b.order = 50;
  kit::setUpBurst(ps, b);
}

pf::Image* capsButton(pf::Object& ui, pf::Vec2 pos, int buttonId) {
  pf::Image* img = kit::image(ui, "CapsSmallButton", "abc_button_small", pos, {110, 110});
  img->object().add<PressandHold>()->buttonId = buttonId;
  return img;
}

}  // namespace alphabet::scene
