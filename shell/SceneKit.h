#pragma once
// Small helpers for scene data: cameras, canvases and UI elements laid out on a 1280 x 720
// reference screen, and the world pieces of game scenes. UI elements take the "UI" layer, but
// under a world canvas they take the canvas's own layer: a game's handlers ignore the pointer
// over "UI", so what a game's own taps and releases must reach stays off it.
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/audio/clip.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/particles.h"
#include "platform/render/renderer.h"
#include "platform/ui/widgets.h"

namespace kit {

inline constexpr pf::Vec2 kReference{1280, 720};

// The scene's main camera (orthographic, size 5) with a background colour.
pf::Camera* mainCamera(pf::World& w, pf::Color background);
// An event system, so the scene's UI takes the pointer.
pf::EventSystem* eventSystem(pf::World& w);
// An overlay canvas scaled to the reference resolution.
pf::Canvas* canvas(pf::World& w, const std::string& name, int sortOrder, pf::Transform* parent = nullptr);

// A world-space canvas at `pos` on a game layer ("Default" unless told), sorted among the sprites
// by `sortOrder`. Its rectangle is `size` canvas units at 100 units per world unit, the sprites'
// scale, so a 100 x 100 button is one world unit across.
pf::Canvas* worldCanvas(pf::World& w, const std::string& name, pf::Vec3 pos, pf::Vec2 size, int sortOrder = 0,
                        pf::Transform* parent = nullptr, const std::string& layer = "Default");

// A rectangle under `parent` at `pos` (from the parent's centre) with `size`.
pf::Object* node(pf::Object& parent, const std::string& name, pf::Vec2 pos, pf::Vec2 size);
// A rectangle filling its parent.
pf::Object* fill(pf::Object& parent, const std::string& name);
pf::Image* image(pf::Object& parent, const std::string& name, const std::string& picture, pf::Vec2 pos,
                 pf::Vec2 size);
pf::Image* fillImage(pf::Object& parent, const std::string& name, const std::string& picture);
pf::Text* text(pf::Object& parent, const std::string& name, const std::string& words, pf::Vec2 pos,
               pf::Vec2 size, int fontSize, pf::Color color = {0.15f, 0.2f, 0.35f, 1},
               pf::TextAnchor anchor = pf::TextAnchor::MiddleCenter);
// An image with a button; the handler runs on click.
pf::Button* button(pf::Object& parent, const std::string& name, const std::string& picture, pf::Vec2 pos,
                   pf::Vec2 size, std::function<void()> onClick);

// A hidden panel asking yes or no about a picture, with its "Yes" and "No" buttons.
pf::Object* yesNoPanel(pf::Object& parent, const std::string& name, const std::string& picture,
                       std::function<void()> yes, std::function<void()> no);

// ---- World pieces of game scenes ----

enum class Collider { None, Box, Circle };

struct SpriteSpec {
  std::string picture;  // empty: no picture yet
  pf::Vec3 position{};  // local to the parent
  float scale = 1;
  int order = 0;             // sorting order
  std::string sortingLayer;  // empty: the default sorting layer
  // Sized to the picture: a box round it, or a circle round its longer side.
  Collider collider = Collider::None;
  // Null: no animator.
  std::shared_ptr<const pf::AnimatorController> animator;
};

// A description from its usual parts.
SpriteSpec spriteSpec(const std::string& picture, pf::Vec3 position = {}, float scale = 1, int order = 0,
                      Collider collider = Collider::None);

struct WorldSprite {
  pf::Object* object = nullptr;
  pf::SpriteRenderer* renderer = nullptr;
  pf::Collider2D* collider = nullptr;  // null without one
  pf::Animator* animator = nullptr;    // null without one
};

// A sprite object in the world (under `parent` when given).
WorldSprite worldSprite(pf::World& w, const std::string& name, const SpriteSpec& desc, pf::Transform* parent = nullptr);
// The same pieces added to an existing object (a template root, say); its position and scale
// are set from the description.
WorldSprite addSprite(pf::Object& o, const SpriteSpec& desc);
// Sizes a collider to a sprite: the box round it, or the circle round its longer side.
void fitCollider(pf::Collider2D& collider, const pf::Sprite& sprite);

// The scene's backdrop: a picture stretched over the camera's view, far behind everything.
pf::SpriteRenderer* background(pf::World& w, const std::string& picture, int order = -100);
// Solid ground whose top is at `topY`, wider than any screen, for pieces to land and pile up
// on; with a picture stretched along it when one is named.
WorldSprite ground(pf::World& w, float topY, const std::string& picture = "", float thickness = 1,
                   int order = -50);
// The scene's title line at the top of `canvas`. It does not take the pointer, so a tap under
// it still reaches the game.
pf::Text* title(pf::Object& canvas, const std::string& words, int fontSize = 44);

// Gives every button under `root` (inactive ones too) that has none a ButtonSound: the click and
// the shake every button of the shell makes. Buttons under `except` (switches with sounds of
// their own) are left as they are.
void addButtonSounds(pf::Object& root, const std::vector<const pf::Object*>& except = {});
// The same for every canvas of the scene being built.
void addButtonSounds(pf::World& w, const std::vector<const pf::Object*>& except = {});

// A clip from the asset folder, read when it first plays (empty and logged when missing).
pf::AudioClipPtr clip(const std::string& name);
std::vector<pf::AudioClipPtr> clips(const std::vector<std::string>& names);
// The clips of a named list in the asset index ("bgClips", "expressionSound", ...), in order.
std::vector<pf::AudioClipPtr> clipList(const std::string& listName);
// The contents of a plain file of the asset index by its name ("coloring/coloring_half_ios/1"),
// byte for byte; nothing (and an error line) when the index has no such file.
std::optional<std::string> textFile(const std::string& name);

// ---- One-shot bursts ----

// A burst of particles thrown out all round at once, fading as they fly; it plays each time its
// object is switched on.
struct BurstSpec {
  std::string picture;
  int count = 10;
  float duration = 1;  // seconds of its one cycle
  pf::FloatRange speed{1.5f, 4};
  pf::FloatRange lifetime{0.5f, 0.9f};
  pf::FloatRange size{0.2f, 0.45f};
  pf::FloatRange rotation{0};  // degrees at the start
  pf::ColorRange colour;
  float gravity = 0;     // times the world's pull
  float radius = 0;      // thrown from a disc this wide instead of a point
  pf::ParticleStopAction stop = pf::ParticleStopAction::None;  // Destroy: the object goes when it ends
  int order = 0;
  std::string sortingLayer;  // empty: the default sorting layer
};
// Gives `ps` the burst's settings.
void setUpBurst(pf::ParticleSystem& ps, const BurstSpec& b);
// A particle system with the burst's settings added to `o`.
pf::ParticleSystem* addBurst(pf::Object& o, const BurstSpec& b);

// ---- The pointer ----

// The world point under the pointer on the plane z = 0, seen through the main camera from its
// distance to that plane; the origin without a main camera.
pf::Vec3 pointerWorld();

// ---- Random orders ----

// Puts `list` in a random order: each entry, first to last, draws a fresh key from `key` and the
// list is sorted stably by the keys. The default key is a float in [0, 1] from the seedable
// source, one draw per entry.
template <class T, class KeyFn>
void shuffleByKeys(std::vector<T>& list, KeyFn key) {
  using Key = decltype(key());
  std::vector<std::pair<Key, size_t>> keys;
  keys.reserve(list.size());
  for (size_t i = 0; i < list.size(); ++i) keys.emplace_back(key(), i);
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<T> out;
  out.reserve(list.size());
  for (const auto& k : keys) out.push_back(std::move(list[k.second]));
  list = std::move(out);
}

template <class T>
void shuffleByKeys(std::vector<T>& list) {
  shuffleByKeys(list, [] { return pf::rnd::value(); });
}

}  // namespace kit
