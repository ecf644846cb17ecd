#pragma once
// Stroke data of the tracing items: for every number and capital letter, its strokes in writing
// order, each a row of evenly spaced points along the centre line of the glyph.
//
// Item-local units: the item is a square of kTracingItemSize units centred on its origin, y up;
// its fill picture is kTracingItemTexels texels square (100 texels per unit, pivot in the centre).
// The fill picture is one Andika Regular glyph at kTracingUnitsPerEm units per em, its advance
// centred horizontally and its baseline at y = kTracingBaselineY (0.33 em below the centre), as
// the asset generator draws a glyph (tracing/assets/tracing.json).
//
// A number uses its strokes twice: as the tracing dots (one `CircleTap` per point, one stroke
// object per stroke) and as its pop-it parts (one bubble per point, one part per stroke).
// A letter uses them as its pop-it parts. A point that would sit on an earlier point (a joint,
// a crossing, a stroke meeting itself) is left out, so no two points share a place.
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

inline constexpr float kTracingItemSize = 10.f;
inline constexpr int kTracingTexelsPerUnit = 100;
inline constexpr int kTracingItemTexels = 1000;
inline constexpr float kTracingUnitsPerEm = 9.6f;       // 960 px per em in the fill picture
inline constexpr float kTracingBaselineY = -0.33f * kTracingUnitsPerEm;
inline constexpr float kTracingDotSpacing = 1.f;        // target distance between neighbours

using TracingStroke = std::vector<pf::Vec2>;

struct TracingShape {
  char glyph = 0;          // '0'..'9' or 'A'..'Z'
  std::string picture;     // fill picture name: "tracing_number_3", "tracing_letter_A"
  float advance = 0;       // advance width of the glyph in font units (2048 per em)
  std::vector<TracingStroke> strokes;
};

// The numbers in the order the number scene offers them (0 to 9).
std::span<const TracingShape> TracingNumberShapes();
// The capital letters A to Z.
std::span<const TracingShape> TracingLetterShapes();
// The shape of one glyph, or nullptr when there is none.
const TracingShape* FindTracingShape(char glyph);

// Turns a centre-line path in font units into evenly spaced item-local points (exposed for the
// tests and the preview tool). Commands: "M x y", "L x y", "C x1 y1 x2 y2 x y",
// "A cx cy rx ry fromDeg toDeg" (an elliptic arc, counter-clockwise when toDeg > fromDeg;
// the pen joins its start with a line). A path that ends where it started is closed and does not
// repeat its first point. Throws std::invalid_argument on a malformed path.
// `centreX` is the font x that lands on the item's x = 0.
TracingStroke ResampleTracingPath(const char* path, float centreX, float spacing = kTracingDotSpacing);
