#include "shell/SceneKit.h"

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/render/camera.h"

namespace kit {

namespace {
pf::RectTransform& placed(pf::Object& o, pf::Vec2 pos, pf::Vec2 size) {
  auto& rt = pf::ui::rect(o);
  rt.setSizeDelta(size);
  rt.setAnchoredPosition(pos);
  return rt;
}
}  // namespace

pf::Camera* mainCamera(pf::World& w, pf::Color background) {
  pf::Object* o = w.create("Main Camera");
  o->tag = "MainCamera";
  o->transform().setPosition({0, 0, -10});
  auto* cam = o->add<pf::Camera>();
  cam->backgroundColor = background;
  return cam;
}

pf::EventSystem* eventSystem(pf::World& w) { return w.create("EventSystem")->add<pf::EventSystem>(); }

pf::Canvas* canvas(pf::World& w, const std::string& name, int sortOrder, pf::Transform* parent) {
  pf::Object* o = w.create(name, parent);
  o->setLayer("UI");
  pf::ui::rect(*o);
  auto* c = o->add<pf::Canvas>();
  c->setSortingOrder(sortOrder);
  auto* scaler = o->add<pf::CanvasScaler>();
  scaler->mode = pf::CanvasScaler::Mode::ScaleWithScreenSize;
  scaler->referenceResolution = kReference;
  scaler->matchWidthOrHeight = 0.5f;
  return c;
}

pf::Object* node(pf::Object& parent, const std::string& name, pf::Vec2 pos, pf::Vec2 size) {
  pf::Object* o = parent.world().create(name, &parent.transform());
  o->setLayer("UI");
  placed(*o, pos, size);
  return o;
}

pf::Object* fill(pf::Object& parent, const std::string& name) {
  pf::Object* o = parent.world().create(name, &parent.transform());
  o->setLayer("UI");
  auto& rt = pf::ui::rect(*o);
  rt.setAnchors({0, 0}, {1, 1});
  rt.setSizeDelta({0, 0});
  rt.setAnchoredPosition({0, 0});
  return o;
}

pf::Image* image(pf::Object& parent, const std::string& name, const std::string& picture, pf::Vec2 pos,
                 pf::Vec2 size) {
  auto* img = node(parent, name, pos, size)->add<pf::Image>();
  if (!picture.empty()) img->sprite = pf::sprites::load(picture);
  return img;
}

pf::Image* fillImage(pf::Object& parent, const std::string& name, const std::string& picture) {
  auto* img = fill(parent, name)->add<pf::Image>();
  if (!picture.empty()) img->sprite = pf::sprites::load(picture);
  return img;
}

pf::Text* text(pf::Object& parent, const std::string& name, const std::string& words, pf::Vec2 pos, pf::Vec2 size,
               int fontSize, pf::Color color, pf::TextAnchor anchor) {
  auto* t = node(parent, name, pos, size)->add<pf::Text>();
  t->text = words;
  t->fontSize = fontSize;
  t->color = color;
  t->alignment = anchor;
  return t;
}

pf::Button* button(pf::Object& parent, const std::string& name, const std::string& picture, pf::Vec2 pos,
                   pf::Vec2 size, std::function<void()> onClick) {
  pf::Image* img = image(parent, name, picture, pos, size);
  auto* b = img->object().add<pf::Button>();
  if (onClick) b->onClick.subscribe(std::move(onClick));
  return b;
}

pf::AudioClipPtr clip(const std::string& name) { return pf::AudioClip::load(name); }

std::vector<pf::AudioClipPtr> clips(const std::vector<std::string>& names) {
  std::vector<pf::AudioClipPtr> out;
  for (auto& n : names) out.push_back(clip(n));
  return out;
}

namespace {
// The asset folder's index; null when it is missing or does not parse.
nlohmann::json assetIndex(const std::string& path) {
  auto text = pf::fs::readFile(path);
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

std::string indexPath() { return pf::Engine::current().readOnlyDataPath() + "/index.json"; }
}  // namespace

std::vector<pf::AudioClipPtr> clipList(const std::string& listName) {
  std::string path = indexPath();
  auto j = assetIndex(path);
  if (!j.is_object() || !j["lists"].is_object() || !j["lists"][listName].is_array()) {
    pf::log::error("No clip list \"" + listName + "\" in " + path);
    return {};
  }
  std::vector<std::string> names;
  for (auto& n : j["lists"][listName])
    if (n.is_string()) names.push_back(n.get<std::string>());
  return clips(names);
}

std::optional<std::string> textFile(const std::string& name) {
  std::string path = indexPath();
  const auto j = assetIndex(path);
  if (j.is_object() && j.contains("assets") && j["assets"].is_array()) {
    for (const auto& a : j["assets"]) {
      if (!a.is_object() || a.value("kind", "") != "file" || a.value("name", "") != name) continue;
      std::string file = pf::Engine::current().readOnlyDataPath() + "/" + a.value("file", "");
      if (auto text = pf::fs::readFile(file)) return text;
      pf::log::error("Cannot read " + file);
      return std::nullopt;
    }
  }
  pf::log::error("No file \"" + name + "\" in " + path);
  return std::nullopt;
}

}  // namespace kit
