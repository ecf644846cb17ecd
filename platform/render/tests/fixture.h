#pragma once
// Shared helpers for the renderer tests: an engine with a camera, and procedural textures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/render/camera.h"
#include "platform/render/render_system.h"
#include "platform/render/renderer.h"
#include "platform/testing/harness.h"

namespace pf::rtest {

inline std::shared_ptr<Texture> solid(int w, int h, Color32 c) {
  auto t = Texture::create(w, h);
  for (auto& p : t->pixels()) p = c;
  t->apply();
  return t;
}

// Opaque white disc on transparent texels.
inline std::shared_ptr<Texture> disc(int size) {
  auto t = Texture::create(size, size);
  float r = size / 2.f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      t->setPixel(x, y, dx * dx + dy * dy <= r * r ? Color32(255, 255, 255, 255) : Color32(255, 255, 255, 0));
    }
  t->setFilterMode(FilterMode::Point);
  t->apply();
  return t;
}

// Left half one colour, right half another; a top stripe marks which way is up.
inline std::shared_ptr<Texture> halves(int w, int h, Color32 left, Color32 right) {
  auto t = Texture::create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel(x, y, y >= h - h / 4 ? Color32(255, 255, 255, 255) : (x < w / 2 ? left : right));
  t->setFilterMode(FilterMode::Point);
  t->apply();
  return t;
}

inline std::shared_ptr<Texture> checker(int w, int h, int cell, Color32 a, Color32 b) {
  auto t = Texture::create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->setPixel(x, y, ((x / cell + y / cell) % 2) ? a : b);
  t->setFilterMode(FilterMode::Point);
  t->apply();
  return t;
}

// A harness with a small logical screen and a main camera at z -10 (size 5).
class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::setResolution(192, 108);
    Screen::resetSafeArea();
    h = std::make_unique<test::Harness>(7);
    h->boot("render", [this](World& w) {
      Object* cam = w.create("Main Camera");
      cam->tag = "MainCamera";
      cam->transform().setPosition({0, 0, -10});
      camera = cam->add<Camera>();
      camera->backgroundColor = Color(0.1f, 0.1f, 0.1f, 1);
    });
  }
  void TearDown() override {
    h.reset();
    Screen::setResolution(1280, 720);
  }

  SpriteRenderer* sprite(const std::string& name, std::shared_ptr<Texture> t, Vec3 pos, float ppu = 8) {
    Object* o = h->world().create(name);
    o->transform().setPosition(pos);
    auto* r = o->add<SpriteRenderer>();
    r->sprite = Sprite::create(std::move(t), ppu);
    return r;
  }

  std::unique_ptr<test::Harness> h;
  Camera* camera = nullptr;
};

}  // namespace pf::rtest
