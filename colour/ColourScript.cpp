/*
 * Drives the colouring book through its own interface: taps find an active element by the end of
 * its path, strokes and drags move the finger over the canvas, and the engine is stepped in
 * between so that the game sees the input. A round paints, takes a snapshot, saves it, looks it up
 * in the gallery and goes back to painting; the path that comes from saving is the key to the
 * thumbnail. The painting helpers ignore a failed tap and carry on. The book's controller must
 * exist before stickers, snapshots or saves are asked for.
 */
#include "colour/ColourScript.h"

#include "colour/ColoringActivityController.h"
#include "colour/Gallery.h"
#include "platform/core/world.h"
#include "platform/ui/rect_transform.h"

namespace colour::script {

namespace {

// The canvas: 10.8 x 6.6 units round the origin.
constexpr pf::Vec2 kCanvasHalf{5.4f, 3.3f};
// Past the tool lock.
constexpr double kLockWait = 0.55;

// Compares names from the last part of the path upwards, one parent a step. "Preview/PreviewBack"
// needs an object PreviewBack directly under a parent Preview; what lies above that does not
// matter. Running out of parents before parts is a mismatch.
bool named(const pf::Object& o, const std::string& path) {
  const pf::Transform* t = &o.transform();
  size_t end = path.size();
  while (true) {
    size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
    size_t begin = slash == std::string::npos ? 0 : slash + 1;
    if (!t || t->object().name != path.substr(begin, end - begin)) return false;
    if (slash == std::string::npos) return true;
    end = slash;
    t = t->parent();
  }
}

// The first match in world order wins, so hidden namesakes are passed over but two active ones are
// not told apart.
pf::Object* findActive(pf::Engine& e, const std::string& path) {
  for (pf::Object* o : e.world().objectsInOrder())
    if (o->activeInHierarchy() && named(*o, path)) return o;
  return nullptr;
}

bool waitFor(pf::Engine& e, const std::function<bool()>& done, double seconds) {
  // Time is counted in the game's own frame time. Where that is zero, 1/60 s is counted instead,
  // so the wait still ends.
  for (double t = 0; t < seconds; t += e.clock().deltaTime() > 0 ? e.clock().deltaTime() : 1.0 / 60) {
    if (done()) return true;
    e.stepFrames(1);
  }
  return done();
}

}  // namespace

ColoringActivityController& book() { return *ColoringActivityController::instence; }

bool tap(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& name) {
  pf::Object* o = findActive(e, name);
  if (!o) return false;
  // Overlay elements sit at their screen pixels.
  pf::Vec3 at = o->transform().position();
  if (auto* rt = o->get<pf::RectTransform>()) {
    pf::Vec3 c[4];
    rt->worldCorners(c);
    // The mean of two opposite corners is the centre wherever the pivot lies.
    at = (c[0] + c[2]) * 0.5f;
  }
  finger.click({at.x, at.y});
  e.stepSeconds(kLockWait);
  // True means that the element was clicked, not that it reacted.
  return true;
}

// For example (0.5, -1) becomes (2.7, -3.3) in world units.
pf::Vec3 onCanvas(pf::Vec2 p) { return {p.x * kCanvasHalf.x, p.y * kCanvasHalf.y, 0}; }

// The press and the release get a frame each: three points at 6 steps a leg take 1 + 12 + 1 = 14
// frames. A single point is a press and release on the spot.
void stroke(pf::Engine& e, pf::test::PointerDriver& finger, const std::vector<pf::Vec2>& points, int stepsPerLeg) {
  if (points.empty()) return;
  finger.pressWorld(onCanvas(points[0]));
  e.stepFrames(1);
  for (size_t i = 1; i < points.size(); ++i)
    for (int s = 1; s <= stepsPerLeg; ++s) {
      pf::Vec2 a = points[i - 1], b = points[i];
      // Steps count from 1 because the finger already rests on a; the last one gives t = 1, which
      // is b.
      float t = static_cast<float>(s) / static_cast<float>(stepsPerLeg);
      finger.moveToWorld(onCanvas(a + (b - a) * t));
      e.stepFrames(1);
    }
  finger.release();
  e.stepFrames(1);
}

void paintColourPicture(pf::Engine& e, pf::test::PointerDriver& finger) {
  // Green grass, a yellow sun with rays, a red house with a blue roof.
  tap(e, finger, "ColourPalette/Colour3");
  stroke(e, finger, {{-0.95f, -0.8f}, {-0.3f, -0.7f}, {0.3f, -0.85f}, {0.95f, -0.75f}});
  stroke(e, finger, {{-0.95f, -0.9f}, {0.95f, -0.9f}});
  tap(e, finger, "ColourPalette/Colour2");
  // The ring reaches 0.08 across and 0.12 up, which is 0.43 by 0.40 units on the wide canvas, so
  // it looks nearly round.
  stroke(e, finger, {{0.62f, 0.6f}, {0.7f, 0.72f}, {0.62f, 0.84f}, {0.54f, 0.72f}, {0.62f, 0.6f}}, 3);
  for (pf::Vec2 ray : {pf::Vec2{0.84f, 0.72f}, {0.62f, 0.4f}, {0.42f, 0.72f}, {0.78f, 0.95f}})
    stroke(e, finger, {{0.62f, 0.72f}, ray}, 4);
  tap(e, finger, "ColourPalette/Colour0");
  stroke(e, finger, {{-0.6f, -0.6f}, {-0.6f, 0.05f}, {-0.1f, 0.05f}, {-0.1f, -0.6f}, {-0.6f, -0.6f}});
  stroke(e, finger, {{-0.55f, -0.4f}, {-0.15f, -0.4f}, {-0.15f, -0.2f}, {-0.55f, -0.2f}});
  tap(e, finger, "ColourPalette/Colour4");
  stroke(e, finger, {{-0.7f, 0.05f}, {-0.35f, 0.45f}, {0.0f, 0.05f}});
  // The eraser opens a window in the house, the magic brush adds two rainbow lines.
  tap(e, finger, "Eraser");
  // This runs at y -0.3, between the red bars at -0.4 and -0.2, so the house has to be painted
  // first.
  stroke(e, finger, {{-0.45f, -0.3f}, {-0.25f, -0.3f}});
  tap(e, finger, "ColourPalette/MagicBrush");
  stroke(e, finger, {{0.1f, 0.2f}, {0.3f, 0.35f}, {0.5f, 0.2f}});
  stroke(e, finger, {{0.1f, 0.1f}, {0.3f, 0.25f}, {0.5f, 0.1f}});
}

void paintGlowPicture(pf::Engine& e, pf::test::PointerDriver& finger) {
  tap(e, finger, "GlowSheet");
  tap(e, finger, "GlowPalette/GlowColour4");
  stroke(e, finger, {{-0.8f, 0.5f}, {-0.4f, 0.8f}, {0.0f, 0.5f}, {0.4f, 0.8f}, {0.8f, 0.5f}});
  tap(e, finger, "GlowPalette/GlowColour6");
  stroke(e, finger, {{-0.8f, -0.2f}, {-0.2f, 0.1f}, {0.4f, -0.2f}, {0.8f, 0.1f}});
  tap(e, finger, "GlowPalette/MagicGlowBrush");
  stroke(e, finger, {{-0.6f, -0.6f}, {0.6f, -0.5f}});
}

void placeStickers(pf::Engine& e, pf::test::PointerDriver& finger, int count) {
  tap(e, finger, "Stickers");
  const pf::Vec2 spots[] = {{-0.7f, 0.55f}, {0.7f, -0.55f}, {-0.2f, -0.6f}, {0.35f, 0.6f}, {0.75f, 0.2f}, {-0.75f, -0.2f}};
  for (int i = 0; i < count; ++i) {
    tap(e, finger, "StickerPalette/Sticker" + std::to_string(i));
    e.stepFrames(2);
    // The newest sticker is taken to be the last in the holder, which must not be empty here. The
    // drag has to start where that sticker lies now.
    pf::Vec3 at = book().stickerHolder.back()->transform().position();
    // Places repeat after six: a seventh sticker goes to the first spot again.
    finger.dragWorld(at, onCanvas(spots[i % 6]), 12);
    e.stepFrames(2);
  }
}

bool takeSnapshot(pf::Engine& e, pf::test::PointerDriver& finger) {
  if (!tap(e, finger, "ItemBtns/Camera")) return false;
  return waitFor(e, [] { return book().snapshotShown(); }, 2);
}

std::string save(pf::Engine& e, pf::test::PointerDriver& finger) {
  // A copy of the old path is the yardstick: if it is unchanged after the tap, nothing was written
  // and the result is empty.
  std::string before = book().lastSavedPath();
  tap(e, finger, "SavePanel/SaveButton");
  return book().lastSavedPath() == before ? std::string() : book().lastSavedPath();
}

void openGallery(pf::Engine& e, pf::test::PointerDriver& finger) {
  tap(e, finger, "ItemBtns/GalleryButton");
  // Ten thumbnails a second; the routine ends after the last.
  waitFor(e, [] { return Gallery::instance && !Gallery::instance->loading(); }, 30);
}

bool openPicture(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& path) {
  if (!Gallery::instance || !Gallery::instance->screenshotContainer) return false;
  for (pf::Transform* t : Gallery::instance->screenshotContainer->transform().children()) {
    auto* thumb = t->object().get<SelectGalleryImage>();
    // The whole path is compared, so it must be spelled as the gallery builds it, folder included.
    if (!thumb || thumb->imagePath != path) continue;
    pf::Vec3 c[4];
    t->object().get<pf::RectTransform>()->worldCorners(c);
    pf::Vec3 at = (c[0] + c[2]) * 0.5f;
    finger.click({at.x, at.y});
    e.stepFrames(2);
    return true;
  }
  return false;
}

void sharePicture(pf::Engine& e, pf::test::PointerDriver& finger) {
  tap(e, finger, "Preview/ShareButton");
  // The gallery refuses to go back from the preview while a share is in process, so this wait
  // comes before any attempt to leave.
  e.stepSeconds(2);
}

void deletePicture(pf::Engine& e, pf::test::PointerDriver& finger) {
  tap(e, finger, "Preview/DeleteButton");
  // Yes can be tapped once Delete has made the confirmation active.
  tap(e, finger, "DeleteConfirm/Yes");
  waitFor(e, [] { return Gallery::instance && !Gallery::instance->loading(); }, 30);
}

void leaveGallery(pf::Engine& e, pf::test::PointerDriver& finger) {
  // With no preview open, PreviewBack is not found and the list's own back button is tapped
  // instead.
  if (!tap(e, finger, "Preview/PreviewBack")) tap(e, finger, "GalleryButtons/GalleryBack");
  waitFor(e, [] { return Gallery::instance && !Gallery::instance->loading(); }, 30);
  tap(e, finger, "GalleryButtons/GalleryBack");
  e.stepSeconds(1.1);  // the canvas takes the finger again
}

std::string playColourRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  paintColourPicture(e, finger);
  if (!takeSnapshot(e, finger)) return "";
  std::string path = save(e, finger);
  e.stepSeconds(1.1);
  openGallery(e, finger);
  // If saving failed, the path is empty and matches no thumbnail, so nothing is deleted.
  if (openPicture(e, finger, path)) deletePicture(e, finger);
  leaveGallery(e, finger);
  return path;
}

std::string playGlowRound(pf::Engine& e, pf::test::PointerDriver& finger) {
  paintGlowPicture(e, finger);
  placeStickers(e, finger, 3);
  if (!takeSnapshot(e, finger)) return "";
  std::string path = save(e, finger);
  e.stepSeconds(1.1);
  openGallery(e, finger);
  if (openPicture(e, finger, path)) {
    // Sharing comes first because deleting closes the preview that holds both buttons.
    sharePicture(e, finger);
    deletePicture(e, finger);
  }
  leaveGallery(e, finger);
  return path;
}

}  // namespace colour::script
