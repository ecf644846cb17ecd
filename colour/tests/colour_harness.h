#pragma once
// The colouring book as a child reaches it (the shared game-test start), with helpers that reach
// into its controller, canvas and gallery.
#include <memory>
#include <string>

#include "colour/ColoringActivityController.h"
#include "colour/ColourScenes.h"
#include "colour/ColourScript.h"
#include "colour/Gallery.h"
#include "colour/GalleryFiles.h"
#include "colour/HalfColorPaintManager.h"
#include "platform/input/testing/input_harness.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace colourtest {

using Book = ColoringActivityController;

inline std::unique_ptr<pf::test::Harness> start(uint64_t seed = 1, double frameDelta = 1.0 / 60.0) {
  kit::test::GameStart options;
  options.seed = seed;
  options.frameDelta = frameDelta;
  auto h = kit::test::startGame(Constant::COLORINGACTIVITY, colour::registerScenes, options);
  h->seconds(0.6);  // past the first sheet's tool lock
  return h;
}

inline Book& book() { return *Book::instence; }
inline HalfColorPaintManager& canvas() { return *book().painter(); }
inline Gallery& gallery() { return *Gallery::instance; }
inline SoundManager& sound() { return *SoundManager::instance; }

// Waits out the tool lock.
inline void unlock(pf::test::Harness& h) { h.seconds(0.55); }

inline pf::Color32 texel(int x, int y) { return canvas().m_Colors[static_cast<size_t>(y * canvas().width() + x)]; }
inline int paintedTexels() {
  int n = 0;
  for (const pf::Color32& c : canvas().m_Colors) n += c.a != 0;
  return n;
}

using kit::test::errorLines;
using kit::test::sfxPlays;

}  // namespace colourtest
