#include "tracing/TracingShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <stdexcept>

namespace {

constexpr float kFontUnits = 2048.f;
constexpr float kUnitsPerFontUnit = kTracingUnitsPerEm / kFontUnits;
constexpr float kFlattenStep = 4.f;  // font units between samples of a curve
// A point closer than this (times the spacing) to an earlier point of the shape is left out.
constexpr float kSharedPointDistance = 0.6f;

struct GlyphSource {
  char glyph;
  float advance;  // font units
  std::vector<const char*> strokes;
};

// Centre lines in font units (2048 per em, baseline at 0, cap height 1460), in writing order.
// Numbers:
//   0 one stroke from the top, down the left side and round.
//   1 up the flag and down the stem; the foot left to right.
//   2, 3 one stroke from the upper left; 2 ends with its base left to right.
//   4 down the slant and across; then the stem from the top.
//   5 down and round the belly; then the top bar left to right.
//   6 from the top right down the left side and round the loop.
//   7 across the top, then down the slant.
//   8 from the top, an S down to the bottom and straight back up.
//   9 round the loop from the top right, then down the tail.
const std::vector<GlyphSource>& numberSources() {
  static const std::vector<GlyphSource> s = {
      {'0', 1200, {"A 600 730 410 670 90 450"}},
      {'1', 1200, {"M 305 1216 L 630 1392 L 630 85", "M 305 85 L 955 85"}},
      {'2', 1200, {"M 200 1267 C 280 1345 410 1395 545 1395 C 760 1395 910 1260 910 1055 "
        "C 910 800 600 450 215 85 L 990 85"}},
      {'3', 1200, {"M 245 1290 C 330 1360 460 1398 585 1398 C 800 1398 945 1290 945 1128 "
        "C 945 960 760 870 450 790 C 760 700 992 640 992 415 C 992 190 780 62 555 62 "
        "C 380 62 250 110 175 175"}},
      {'4', 1200, {"M 763 1380 L 150 472 L 1045 472", "M 840 1385 L 840 95"}},
      {'5', 1200, {"M 288 1365 L 288 770 C 420 820 480 840 540 840 C 800 840 965 680 965 470 "
        "C 965 220 780 65 525 65 C 380 65 260 100 200 140",
        "M 288 1365 L 915 1365"}},
      {'6', 1200, {"M 955 1335 C 890 1375 810 1398 720 1398 C 350 1398 205 1050 205 680 "
        "C 205 280 370 62 615 62 C 860 62 1017 230 1017 450 C 1017 670 870 808 655 808 "
        "C 540 808 470 790 420 770"}},
      {'7', 1200, {"M 185 1368 L 1000 1368 C 800 1080 560 700 400 85"}},
      {'8', 1200, {"M 851 1317 C 790 1375 700 1405 600 1405 C 400 1405 245 1280 245 1105 "
        "C 245 930 400 830 600 780 C 850 720 1010 600 1010 415 C 1010 200 820 60 600 60 "
        "C 380 60 190 200 190 415 C 190 600 350 720 600 780 C 800 830 955 930 955 1105 "
        "C 955 1200 920 1270 851 1317"}},
      {'9', 1200, {"M 1005 1060 C 990 1280 820 1405 606 1405 C 350 1405 209 1210 209 1010 "
        "C 209 800 380 673 580 673 C 700 673 900 830 990 930 L 1016 780 "
        "C 1016 350 820 62 505 62 C 390 62 310 100 260 135"}},
  };
  return s;
}

// Letters: stems and slants from the top down, bars left to right, curves from their upper end;
// a stem comes first and the strokes that hang on it follow.
const std::vector<GlyphSource>& letterSources() {
  static const std::vector<GlyphSource> s = {
      {'A', 1395, {"M 688 1370 L 176 85", "M 688 1370 L 1198 85", "M 326 462 L 1049 462"}},
      {'B', 1285, {"M 268 1365 L 268 95",
        "M 268 1390 L 590 1390 C 820 1390 968 1290 968 1100 C 968 900 800 778 560 778 L 268 778",
        "M 268 778 L 605 778 C 860 778 1042 650 1042 420 C 1042 200 860 72 605 72 L 268 72"}},
      {'C', 1355, {"M 1125 1305 C 1030 1370 910 1400 770 1400 C 420 1400 192 1120 192 730 "
        "C 192 330 420 62 760 62 C 930 62 1060 110 1150 175"}},
      {'D', 1435, {"M 268 1365 L 268 95",
        "M 268 1388 L 600 1390 C 950 1390 1218 1150 1218 730 C 1218 300 950 72 600 72 L 268 78"}},
      {'E', 1160, {"M 268 1365 L 268 95", "M 268 1378 L 927 1378", "M 268 765 L 855 765", "M 268 83 L 955 83"}},
      {'F', 1150, {"M 268 1365 L 268 95", "M 268 1378 L 945 1378", "M 268 755 L 865 755"}},
      {'G', 1420, {"M 1165 1305 C 1070 1370 940 1400 785 1400 C 420 1400 192 1120 192 735 "
        "C 192 330 420 62 760 62 C 930 62 1080 110 1180 180 L 1180 662 L 815 662"}},
      {'H', 1475, {"M 268 1365 L 268 95", "M 1188 1365 L 1188 95", "M 268 755 L 1188 755"}},
      {'I', 975, {"M 475 1388 L 475 72", "M 212 1388 L 743 1388", "M 212 72 L 743 72"}},
      {'J', 965, {"M 685 1365 L 685 520 C 685 220 540 65 340 65 C 230 65 160 95 115 130"}},
      {'K', 1310, {"M 268 1365 L 268 95", "M 980 1384 L 440 762 L 1052 64"}},
      {'L', 1080, {"M 268 1365 L 268 83 L 940 83"}},
      {'M', 1795, {"M 314 1365 L 256 85", "M 404 1365 L 887 95 L 1380 1365 L 1456 1365 L 1515 85"}},
      {'N', 1500, {"M 258 1365 L 258 85", "M 290 1365 L 1200 100 L 1222 1365"}},
      {'O', 1460, {"A 717 730 525 667 90 450"}},
      {'P', 1195, {"M 268 1365 L 268 95",
        "M 268 1388 L 585 1390 C 850 1390 1020 1250 1020 1020 C 1020 780 850 637 585 637 L 268 640"}},
      {'Q', 1475, {"A 717 730 525 667 90 450", "M 980 40 C 1080 5 1200 -40 1320 -100"}},
      {'R', 1305, {"M 268 1365 L 268 95",
        "M 268 1388 L 560 1390 C 830 1390 995 1260 995 1045 C 995 830 830 702 620 702 L 1068 70"}},
      {'S', 1175, {"M 935 1335 C 850 1375 730 1398 600 1398 C 380 1398 230 1270 230 1095 "
        "C 230 900 420 830 600 770 C 800 705 970 620 970 415 C 970 190 790 62 565 62 "
        "C 400 62 260 100 175 160"}},
      {'T', 1265, {"M 620 1378 L 620 85", "M 125 1370 L 1120 1370"}},
      {'U', 1440, {"M 265 1365 L 265 540 C 265 220 440 55 710 55 C 980 55 1148 220 1148 540 L 1148 1365"}},
      {'V', 1365, {"M 175 1365 L 672 90 L 1168 1365"}},
      {'W', 2080, {"M 175 1365 L 572 95 L 1028 1370 L 1482 95 L 1880 1365"}},
      {'X', 1325, {"M 240 1370 L 1115 85", "M 1065 1370 L 185 85"}},
      {'Y', 1320, {"M 180 1370 L 650 640", "M 1120 1370 L 650 640 L 650 85"}},
      {'Z', 1230, {"M 215 1378 L 1010 1378 L 200 85 L 1055 85"}},
  };
  return s;
}

struct Parser {
  const char* p;
  bool more() {
    while (*p == ' ' || *p == ',' || *p == '\n') ++p;
    return *p != 0;
  }
  char command() {
    more();
    char c = *p;
    if (c != 'M' && c != 'L' && c != 'C' && c != 'A')
      throw std::invalid_argument(std::string("tracing path: unknown command at \"") + p + "\"");
    ++p;
    return c;
  }
  float number() {
    more();
    char* end = nullptr;
    float v = std::strtof(p, &end);
    if (end == p) throw std::invalid_argument(std::string("tracing path: number expected at \"") + p + "\"");
    p = end;
    return v;
  }
  pf::Vec2 point() {
    float x = number();
    return {x, number()};
  }
};

// The path as a fine polyline in font units, with the indexes where one command ends.
struct Flat {
  std::vector<pf::Vec2> pts;
  std::vector<size_t> joints;
};

Flat flatten(const char* path) {
  Flat flat;
  std::vector<pf::Vec2>& pts = flat.pts;
  Parser in{path};
  auto lineTo = [&](pf::Vec2 q) {
    if (pts.empty()) {
      pts.push_back(q);
      return;
    }
    pf::Vec2 a = pts.back();
    float len = (q - a).length();
    int n = std::max(1, static_cast<int>(std::ceil(len / kFlattenStep)));
    for (int i = 1; i <= n; ++i) pts.push_back(a + (q - a) * (static_cast<float>(i) / n));
  };
  while (in.more()) {
    if (pts.size() > 1) flat.joints.push_back(pts.size() - 1);
    char c = in.command();
    if (c == 'M') {
      if (!pts.empty()) throw std::invalid_argument("tracing path: one stroke per path");
      pts.push_back(in.point());
    } else if (c == 'L') {
      if (pts.empty()) throw std::invalid_argument("tracing path: a line needs a start point");
      lineTo(in.point());
    } else if (c == 'C') {
      if (pts.empty()) throw std::invalid_argument("tracing path: a curve needs a start point");
      pf::Vec2 p0 = pts.back(), p1 = in.point(), p2 = in.point(), p3 = in.point();
      float hull = (p1 - p0).length() + (p2 - p1).length() + (p3 - p2).length();
      int n = std::max(2, static_cast<int>(std::ceil(hull / kFlattenStep)));
      for (int i = 1; i <= n; ++i) {
        float t = static_cast<float>(i) / n, u = 1 - t;
        pts.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
      }
    } else {  // 'A'
      pf::Vec2 c0 = in.point(), r = in.point();
      float from = in.number(), to = in.number();
      float sweep = (to - from) * std::numbers::pi_v<float> / 180.f;
      float a0 = from * std::numbers::pi_v<float> / 180.f;
      int n = std::max(2, static_cast<int>(std::ceil(std::abs(sweep) * std::max(r.x, r.y) / kFlattenStep)));
      for (int i = 0; i <= n; ++i) {
        float a = a0 + sweep * static_cast<float>(i) / n;
        pf::Vec2 q{c0.x + r.x * std::cos(a), c0.y + r.y * std::sin(a)};
        if (i == 0 && pts.empty()) pts.push_back(q);
        else if (i == 0) lineTo(q);
        else pts.push_back(q);
      }
    }
  }
  if (pts.empty()) throw std::invalid_argument("tracing path: empty");
  return flat;
}

// Pieces of the polyline between its sharp corners, so every corner gets a point of its own.
std::vector<std::vector<pf::Vec2>> splitAtCorners(const Flat& flat) {
  constexpr float kCornerCos = 0.7f;  // turns of more than about 45 degrees
  std::vector<std::vector<pf::Vec2>> pieces(1);
  size_t next = 0;
  for (size_t i = 0; i < flat.pts.size(); ++i) {
    pieces.back().push_back(flat.pts[i]);
    if (next < flat.joints.size() && flat.joints[next] == i) {
      ++next;
      if (i == 0 || i + 1 >= flat.pts.size()) continue;
      pf::Vec2 in = (flat.pts[i] - flat.pts[i - 1]).normalized(), out = (flat.pts[i + 1] - flat.pts[i]).normalized();
      if (pf::Vec2::dot(in, out) < kCornerCos) pieces.push_back({flat.pts[i]});
    }
  }
  return pieces;
}

std::vector<TracingShape> build(const std::vector<GlyphSource>& sources, const char* kind) {
  std::vector<TracingShape> shapes;
  for (const GlyphSource& g : sources) {
    TracingShape shape;
    shape.glyph = g.glyph;
    shape.picture = std::string("tracing_") + kind + "_" + g.glyph;
    shape.advance = g.advance;
    const float minGap = kSharedPointDistance * kTracingDotSpacing;
    for (const char* path : g.strokes) {
      TracingStroke kept;
      auto near = [&](pf::Vec2 q, pf::Vec2 e) { return (q - e).length() < minGap; };
      for (pf::Vec2 q : ResampleTracingPath(path, shape.advance / 2)) {
        bool shared = false;
        for (const TracingStroke& earlier : shape.strokes)
          for (pf::Vec2 e : earlier) shared = shared || near(q, e);
        // The stroke's own earlier points too, where it crosses or meets itself (not the last one).
        for (size_t i = 0; i + 1 < kept.size(); ++i) shared = shared || near(q, kept[i]);
        if (!shared) kept.push_back(q);
      }
      shape.strokes.push_back(std::move(kept));
    }
    shapes.push_back(std::move(shape));
  }
  return shapes;
}

}  // namespace

TracingStroke ResampleTracingPath(const char* path, float centreX, float spacing) {
  if (!(spacing > 0)) throw std::invalid_argument("tracing path: spacing must be positive");
  const Flat flat = flatten(path);
  auto toItem = [&](pf::Vec2 f) {
    return pf::Vec2{(f.x - centreX) * kUnitsPerFontUnit, f.y * kUnitsPerFontUnit + kTracingBaselineY};
  };
  const float spacingFont = spacing / kUnitsPerFontUnit;
  const bool closed = flat.pts.size() > 2 && (flat.pts.back() - flat.pts.front()).length() < spacingFont / 4;
  TracingStroke out{toItem(flat.pts.front())};
  for (const std::vector<pf::Vec2>& pts : splitAtCorners(flat)) {
    std::vector<float> along(pts.size(), 0.f);
    for (size_t i = 1; i < pts.size(); ++i) along[i] = along[i - 1] + (pts[i] - pts[i - 1]).length();
    const float length = along.back();
    if (length < spacingFont / 2) continue;  // a stub: its end is close enough to its start
    const int n = std::max(1, static_cast<int>(std::lround(length / spacingFont)));
    size_t seg = 1;
    for (int k = 1; k <= n; ++k) {
      const float d = length * static_cast<float>(k) / n;
      while (seg + 1 < pts.size() && along[seg] < d) ++seg;
      const float span = along[seg] - along[seg - 1];
      const float t = span > 0 ? std::clamp((d - along[seg - 1]) / span, 0.f, 1.f) : 0.f;
      out.push_back(toItem(pts[seg - 1] + (pts[seg] - pts[seg - 1]) * t));
    }
  }
  if (closed && out.size() > 1) out.pop_back();  // the end is the start again
  return out;
}

std::span<const TracingShape> TracingNumberShapes() {
  static const std::vector<TracingShape> shapes = build(numberSources(), "number");
  return shapes;
}

std::span<const TracingShape> TracingLetterShapes() {
  static const std::vector<TracingShape> shapes = build(letterSources(), "letter");
  return shapes;
}

const TracingShape* FindTracingShape(char glyph) {
  for (auto list : {TracingNumberShapes(), TracingLetterShapes()})
    for (const TracingShape& s : list)
      if (s.glyph == glyph) return &s;
  return nullptr;
}
