#pragma once
// Plays the colouring book with a scripted finger: buttons tapped where they are drawn, strokes
// drawn across the canvas, stickers placed and dragged, snapshots saved, found in the gallery,
// opened, shared and deleted. The tour shows the game's states with it; the tests play it.
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/object.h"
#include "platform/input/testing/input_harness.h"

class ColoringActivityController;

namespace colour::script {

ColoringActivityController& book();

// Taps the named UI element (a path "Panel/Button" matches the end of its path) at its
// centre, then waits out the tool lock. False when there is no such active element.
bool tap(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& name);
// A held finger through canvas points (x, y from -1 to 1 over the canvas), one step a frame.
void stroke(pf::Engine& e, pf::test::PointerDriver& finger, const std::vector<pf::Vec2>& points, int stepsPerLeg = 6);
// The canvas point (-1..1 each way) in world units.
pf::Vec3 onCanvas(pf::Vec2 p);

// A picture in several colours, then a stroke of the eraser and two with the magic brush.
void paintColourPicture(pf::Engine& e, pf::test::PointerDriver& finger);
// A glow sheet with glowing strokes.
void paintGlowPicture(pf::Engine& e, pf::test::PointerDriver& finger);
// Sticker mode: places `count` stickers and drags each to its own place.
void placeStickers(pf::Engine& e, pf::test::PointerDriver& finger, int count);
// The camera tool: waits until the save panel shows the snapshot.
bool takeSnapshot(pf::Engine& e, pf::test::PointerDriver& finger);
// Save on the panel; the path written (empty when nothing was).
std::string save(pf::Engine& e, pf::test::PointerDriver& finger);
// Opens the gallery and waits until every picture has its thumbnail.
void openGallery(pf::Engine& e, pf::test::PointerDriver& finger);
// Taps the thumbnail of `path`; false when the list has none.
bool openPicture(pf::Engine& e, pf::test::PointerDriver& finger, const std::string& path);
// The preview's share button, then the share's 2 s.
void sharePicture(pf::Engine& e, pf::test::PointerDriver& finger);
// The preview's delete button and the confirmation's yes.
void deletePicture(pf::Engine& e, pf::test::PointerDriver& finger);
// Back from the gallery (or preview, then list) to painting.
void leaveGallery(pf::Engine& e, pf::test::PointerDriver& finger);

// The two rounds of the play-through: a colour picture painted, saved, found, opened and
// deleted; then a glow picture with stickers saved, found, shared and deleted. Each returns
// the path it saved.
std::string playColourRound(pf::Engine& e, pf::test::PointerDriver& finger);
std::string playGlowRound(pf::Engine& e, pf::test::PointerDriver& finger);

}  // namespace colour::script
