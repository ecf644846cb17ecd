/*
 * Builds scenes in code from small pieces: each helper creates an object or takes one, adds
 * components, sets them up and returns plain pointers to them. UI helpers go through node or fill,
 * which settle the layer and the rectangle, and the sprite helpers go through addSprite. The asset
 * helpers read the index file afresh at each call and log what they cannot find.
 */
#include "shell/SceneKit.h"

#include "shell/TouchBehaviours.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/files.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "shell/Utilities.h"

namespace kit {

namespace {
// "UI", or the layer of the world canvas the element is made under.
void takeLayer(pf::Object& o, const pf::Object& parent) {
  // The walk starts at the parent itself and goes on to the top, so the outermost canvas wins. A
  // canvas nested in a world canvas therefore does not change the answer, and with no canvas at
  // all the layer is "UI".
  const pf::Canvas* root = nullptr;
  for (const pf::Transform* t = &parent.transform(); t; t = t->parent())
    if (auto* c = t->object().get<pf::Canvas>()) root = c;
  if (root && root->renderMode == pf::RenderMode::WorldSpace)
    o.setLayer(parent.layer());
  else
    o.setLayer("UI");
}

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
  // Ten units in front of the plane z = 0, a distance pointerWorld reads back from the camera as
  // its depth.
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
  // Halfway between following the screen's width and following its height.
  scaler->matchWidthOrHeight = 0.5f;
  return c;
}

pf::Canvas* worldCanvas(pf::World& w, const std::string& name, pf::Vec3 pos, pf::Vec2 size, int sortOrder,
                        pf::Transform* parent, const std::string& layer) {
  pf::Object* o = w.create(name, parent);
  o->setLayer(layer);
  o->transform().setLocalPosition(pos);
  // With an unscaled parent, a size of 1280 x 720 becomes 12.8 x 7.2 world units. The position
  // above is local to the parent too.
  o->transform().setLocalScale({0.01f, 0.01f, 1});
  auto& rt = pf::ui::rect(*o);
  rt.setSizeDelta(size);
  auto* c = o->add<pf::Canvas>();
  c->renderMode = pf::RenderMode::WorldSpace;
  c->setSortingOrder(sortOrder);
  return c;
}

pf::Object* node(pf::Object& parent, const std::string& name, pf::Vec2 pos, pf::Vec2 size) {
  pf::Object* o = parent.world().create(name, &parent.transform());
  // The layer is worked out once, here, so the parent must already hang under its canvas. Moving
  // the element to another canvas later does not update it.
  takeLayer(*o, parent);
  placed(*o, pos, size);
  return o;
}

pf::Object* fill(pf::Object& parent, const std::string& name) {
  pf::Object* o = parent.world().create(name, &parent.transform());
  takeLayer(*o, parent);
  auto& rt = pf::ui::rect(*o);
  // The anchors sit on the parent's corners, so a size delta of zero means no margin and the
  // element follows the parent's size.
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
  // An empty handler is not subscribed, so a caller can pass none and add its own to the returned
  // button.
  if (onClick) b->onClick.subscribe(std::move(onClick));
  return b;
}

void addButtonSounds(pf::Object& root, const std::vector<const pf::Object*>& except) {
  // Looks at the button and all its ancestors, so naming a panel in the list spares every button
  // inside it.
  auto excepted = [&](const pf::Object& o) {
    for (const pf::Transform* t = &o.transform(); t; t = t->parent())
      if (std::find(except.begin(), except.end(), &t->object()) != except.end()) return true;
    return false;
  };
  // Buttons that already have the component are passed over, so a second call adds nothing twice.
  for (pf::Button* b : root.getAllInChildren<pf::Button>(true))
    if (!b->object().get<ButtonSound>() && !excepted(b->object())) b->object().add<ButtonSound>();
}

void addButtonSounds(pf::World& w, const std::vector<const pf::Object*>& except) {
  // Only root canvases are taken: the search below each one already reaches the canvases nested in
  // it.
  for (pf::Canvas* c : w.findObjectsOfType<pf::Canvas>(true))
    if (c->isRootCanvas()) addButtonSounds(c->object(), except);
}

void setUpBurst(pf::ParticleSystem& ps, const BurstSpec& b) {
  ps.sprite = pf::sprites::load(b.picture);
  ps.looping = false;
  ps.duration = b.duration;
  // No steady stream: every particle comes from the single burst at time 0, and without looping it
  // happens once per play.
  ps.rateOverTime = 0;
  ps.bursts = {{0, b.count}};
  ps.shapeAngle = 180;
  ps.shapeRadius = b.radius;
  ps.startSpeed = b.speed;
  ps.startLifetime = b.lifetime;
  ps.startSize = b.size;
  ps.startRotation = b.rotation;
  ps.startColor = b.colour;
  ps.gravityModifier = b.gravity;
  ps.fadeOut = true;
  ps.stopAction = b.stop;
  if (!b.sortingLayer.empty()) ps.setSortingLayerName(b.sortingLayer);
  ps.setSortingOrder(b.order);
}

pf::ParticleSystem* addBurst(pf::Object& o, const BurstSpec& b) {
  auto* ps = o.add<pf::ParticleSystem>();
  setUpBurst(*ps, b);
  return ps;
}

pf::Vec3 pointerWorld() {
  pf::Camera* cam = pf::Camera::main();
  if (!cam) return {};
  const pf::Vec2 m = pf::Input::mousePosition();
  // The depth is the camera's distance to the plane z = 0, for instance 10 for a camera at z =
  // -10. It fits a camera that looks straight along z.
  pf::Vec3 p = cam->screenToWorldPoint({m.x, m.y, std::fabs(cam->transform().position().z)});
  p.z = 0;
  return p;
}

void fitCollider(pf::Collider2D& collider, const pf::Sprite& sprite) {
  pf::Bounds b = sprite.bounds();
  pf::Vec3 size = b.size();
  if (auto* box = dynamic_cast<pf::BoxCollider2D*>(&collider)) {
    box->setSize({size.x, size.y});
  } else if (auto* circle = dynamic_cast<pf::CircleCollider2D*>(&collider)) {
    // A 2 x 1 picture gets a radius of 1, so the circle reaches past its shorter side.
    circle->setRadius(std::max(size.x, size.y) / 2);
  } else {
    // Other collider shapes are left untouched, their offset included.
    return;
  }
  // The picture's centre need not lie on the object's origin, so the collider is moved to match
  // it.
  collider.setOffset({b.center.x, b.center.y});
}

WorldSprite addSprite(pf::Object& o, const SpriteSpec& desc) {
  WorldSprite out;
  out.object = &o;
  o.transform().setLocalPosition(desc.position);
  o.transform().setLocalScale({desc.scale, desc.scale, 1});
  out.renderer = o.add<pf::SpriteRenderer>();
  if (!desc.picture.empty()) out.renderer->sprite = pf::sprites::load(desc.picture);
  if (!desc.sortingLayer.empty()) out.renderer->setSortingLayerName(desc.sortingLayer);
  out.renderer->setSortingOrder(desc.order);
  switch (desc.collider) {
    case Collider::None: break;
    case Collider::Box: out.collider = o.add<pf::BoxCollider2D>(); break;
    case Collider::Circle: out.collider = o.add<pf::CircleCollider2D>(); break;
  }
  // Needs the picture loaded above. Without one the collider keeps its default size, and whoever
  // sets the sprite later has to call fitCollider.
  if (out.collider && out.renderer->sprite) fitCollider(*out.collider, *out.renderer->sprite);
  if (desc.animator) out.animator = o.add<pf::Animator>(desc.animator);
  return out;
}

// The buttons only run the handlers, so showing the panel and hiding it again is up to the caller.
// Each button is 120 wide and centred 110 from the middle, so they span -170 to -50 and 50 to 170,
// inside the panel's 560.
pf::Object* yesNoPanel(pf::Object& parent, const std::string& name, const std::string& picture,
                       std::function<void()> yes, std::function<void()> no) {
  pf::Image* p = image(parent, name, "panel_plain", {0, 0}, {560, 380});
  image(p->object(), "Picture", picture, {0, 50}, {170, 170});
  button(p->object(), "Yes", "button_yes", {-110, -110}, {120, 120}, std::move(yes));
  button(p->object(), "No", "button_no", {110, -110}, {120, 120}, std::move(no));
  p->object().setActive(false);
  return &p->object();
}

SpriteSpec spriteSpec(const std::string& picture, pf::Vec3 position, float scale, int order, Collider collider) {
  SpriteSpec s;
  s.picture = picture;
  s.position = position;
  s.scale = scale;
  s.order = order;
  s.collider = collider;
  return s;
}

WorldSprite worldSprite(pf::World& w, const std::string& name, const SpriteSpec& desc, pf::Transform* parent) {
  return addSprite(*w.create(name, parent), desc);
}

pf::SpriteRenderer* background(pf::World& w, const std::string& picture, int order) {
  SpriteSpec desc;
  desc.picture = picture;
  desc.order = order;
  WorldSprite bg = worldSprite(w, "Background", desc);
  // Does the stretching over the view, so the scale from the description is just a starting value.
  bg.object->add<AutoStretchSprite>();
  return bg.renderer;
}

WorldSprite ground(pf::World& w, float topY, const std::string& picture, float thickness, int order) {
  // Wide enough for the widest screen at any camera size the games use.
  constexpr float kWidth = 200;
  WorldSprite out;
  out.object = w.create("Ground");
  auto* box = out.object->add<pf::BoxCollider2D>();
  box->setSize({kWidth, thickness});
  // The box hangs below topY: with topY -3 and thickness 1 its centre is at -3.5 and it spans -4
  // to -3. This counts on the ground object staying at the origin.
  box->setOffset({0, topY - thickness / 2});
  out.collider = box;
  if (!picture.empty()) {
    SpriteSpec desc;
    desc.picture = picture;
    desc.order = order;
    // The picture gets a child object of its own, so stretching it does not scale the collider.
    // Without a picture the returned renderer stays null.
    WorldSprite look = worldSprite(w, "GroundPicture", desc, &out.object->transform());
    out.renderer = look.renderer;
    if (out.renderer->sprite) {
      // Stretched along the ground, its top edge on the ground's top.
      pf::Bounds b = out.renderer->sprite->bounds();
      // Lowers the picture by the height of its top edge above its origin: with topY -3 and a top
      // edge at 0.5 it goes to -3.5.
      look.object->transform().setLocalPosition({0, topY - b.max().y, 0});
      auto* stretch = look.object->add<AutoStretchSprite>();
      // Changing the height would move the top edge away from topY.
      stretch->stretchHeight = false;
    }
  }
  return out;
}

pf::Text* title(pf::Object& canvas, const std::string& words, int fontSize) {
  // With a height of 90 it spans 235 to 325 above the centre, under the reference screen's top
  // edge at 360.
  pf::Text* t = text(canvas, "Title", words, {0, 280}, {1000, 90}, fontSize);
  t->raycastTarget = false;
  return t;
}

pf::AudioClipPtr clip(const std::string& name) { return pf::AudioClip::loadDeferred(name); }

std::vector<pf::AudioClipPtr> clips(const std::vector<std::string>& names) {
  std::vector<pf::AudioClipPtr> out;
  for (auto& n : names) out.push_back(clip(n));
  return out;
}

namespace {
// The asset folder's index; null when it is missing or does not parse.
nlohmann::json assetIndex(const std::string& path) {
  auto text = pf::fs::readFile(path);
  // Exceptions are off, so bad text yields a discarded value instead of a throw. Like null, it
  // fails is_object(), which callers must test before looking inside.
  return text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
}

std::string indexPath() { return pf::Engine::current().readOnlyDataPath() + "/index.json"; }
}  // namespace

std::vector<pf::AudioClipPtr> clipList(const std::string& listName) {
  std::string path = indexPath();
  auto j = assetIndex(path);
  // The order of the tests matters, since indexing by key throws on a value that is neither an
  // object nor null. A missing key is added here as null, which only changes this local copy and
  // then fails the next test.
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
  // Being const, it must be asked with contains first: indexing a missing key of a const object is
  // undefined.
  const auto j = assetIndex(path);
  if (j.is_object() && j.contains("assets") && j["assets"].is_array()) {
    for (const auto& a : j["assets"]) {
      if (!a.is_object() || a.value("kind", "") != "file" || a.value("name", "") != name) continue;
      std::string file = pf::Engine::current().readOnlyDataPath() + "/" + a.value("file", "");
      if (auto text = pf::fs::readFile(file)) return text;
      pf::log::error("Cannot read " + file);
      // The first entry that matches decides, so when its file cannot be read no later entry of
      // that name is tried.
      return std::nullopt;
    }
  }
  pf::log::error("No file \"" + name + "\" in " + path);
  return std::nullopt;
}

}  // namespace kit
