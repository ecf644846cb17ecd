#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

// The colouring book as a child reaches it (the shared game-test start), with helpers that reach
// into its controller, canvas and gallery.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "colour/ColoringActivityController.h"
#include "colour/ColourScenes.h"
#include "colour/ColourScript.h"
#include "colour/Gallery.h"
#include "colour/GalleryFiles.h"
#include "colour/HalfColorPaintManager.h"
#include "platform/input/testing/input_harness.h"
#include "platform/io/files.h"
#include "platform/render/camera.h"
#include "platform/testing/harness.h"
#include "shell/Constant.h"
#include "shell/GameManager.h"
#include "shell/SoundManager.h"
#include "shell/testing/GameTest.h"

namespace colourtest {

using Book = ColoringActivityController;

inline std::unique_ptr<pf::test::Harness> start(uint64_t seed = 1, double frameDelta = 1.0 / 60.0) {
  auto h = kit::test::startGame(Constant::COLORINGACTIVITY, colour::registerScenes, {seed, frameDelta});
  h->seconds(0.6);  // past the first sheet's tool lock
  return h;
}

inline Book& book() { return *Book::instence; }
inline HalfColorPaintManager& canvas() { return *book().painter(); }
inline Gallery& gallery() { return *Gallery::instance; }
using kit::test::sound;

// Waits out the tool lock.
inline void unlock(pf::test::Harness& h) { h.seconds(0.55); }

inline pf::Color32 texel(int x, int y) { return canvas().m_Colors[static_cast<size_t>(y * canvas().width() + x)]; }
inline int paintedTexels() {
  int n = 0;
  for (const pf::Color32& c : canvas().m_Colors) n += c.a != 0;
  return n;
}

// Decodes a PNG file with another decoder than the platform's (tools/assets/pngio.py): its
// width and height, and its RGBA bytes row after row from the top into `rgba`; nothing when it
// refuses the file.
inline std::optional<std::pair<int, int>> decodeWithPngio(const std::string& path, std::string* rgba = nullptr) {
  const std::string raw = std::filesystem::temp_directory_path().string() + "/colour_pngio_" +
                          std::to_string(::getpid()) + ".bin";
  const std::string cmd = "python3 -c \"import sys; sys.path.insert(0, sys.argv[1]); import pngio; w, h, px = "
                          "pngio.read_rgba(sys.argv[2]); open(sys.argv[3], 'wb').write(px); print(w, h)\" '" +
                          std::filesystem::path(PLAYROOM_PNGIO).parent_path().string() + "' '" + path + "' '" + raw +
                          "' 2>/dev/null";
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return std::nullopt;
  int w = 0, h = 0;
  const bool read = std::fscanf(p, "%d %d", &w, &h) == 2;
  if (pclose(p) != 0 || !read) return std::nullopt;
  if (rgba) {
    std::ifstream in(raw, std::ios::binary);
    rgba->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::filesystem::remove(raw);
  return std::make_pair(w, h);
}

// Every PNG in the gallery folder reads back, by the other decoder, at the screen's size.
inline void expectGalleryDecodes() {
  for (const std::string& name : pf::io::listFolder(colour::galleryFolder())) {
    if (name.size() < 4 || name.substr(name.size() - 4) != ".png") continue;
    auto size = decodeWithPngio(colour::galleryFolder() + "/" + name);
    ASSERT_TRUE(size) << name;
    EXPECT_EQ(size->first, pf::Screen::width()) << name;
    EXPECT_EQ(size->second, pf::Screen::height()) << name;
  }
}

using kit::test::errorLines;
using kit::test::sfxPlays;

}  // namespace colourtest
