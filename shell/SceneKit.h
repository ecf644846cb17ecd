#pragma once
// Small helpers for scene data: cameras, canvases and UI elements laid out on a 1280 x 720
// reference screen. Everything made here is on the "UI" layer.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/audio/clip.h"
#include "platform/core/world.h"
#include "platform/ui/widgets.h"

namespace kit {

inline constexpr pf::Vec2 kReference{1280, 720};

// The scene's main camera (orthographic, size 5) with a background colour.
pf::Camera* mainCamera(pf::World& w, pf::Color background);
// An event system, so the scene's UI takes the pointer.
pf::EventSystem* eventSystem(pf::World& w);
// An overlay canvas scaled to the reference resolution.
pf::Canvas* canvas(pf::World& w, const std::string& name, int sortOrder, pf::Transform* parent = nullptr);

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

// A clip from the asset folder (empty and logged when missing).
pf::AudioClipPtr clip(const std::string& name);
std::vector<pf::AudioClipPtr> clips(const std::vector<std::string>& names);
// The clips of a named list in the asset index ("bgClips", "expressionSound", ...), in order.
std::vector<pf::AudioClipPtr> clipList(const std::string& listName);
// The contents of a plain file of the asset index by its name ("coloring/coloring_half_ios/1"),
// byte for byte; nothing (and an error line) when the index has no such file.
std::optional<std::string> textFile(const std::string& name);

}  // namespace kit
