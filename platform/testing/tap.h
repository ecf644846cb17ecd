#pragma once
// Taps an object where a finger would: at its on-screen centre. A UI object's centre is its
// rectangle's; a 2D collider's is its bounds'. A tap fails, saying why, when the object is
// missing or inactive, lies off screen, or something else takes the hit at that point.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/testing/harness.h"

namespace pf::test {

struct TapPoint {
  std::optional<Vec2> screen;  // the centre, when the object is drawn somewhere
  std::string problem;         // empty when a tap at `screen` reaches the object
};

// The object's centre on screen: its UI rectangle's, else its 2D collider's bounds'; none when
// it has neither (or no camera shows the collider).
std::optional<Vec2> screenCentre(Object& o);
// Where a tap on `o` lands and whether it reaches `o`: the nearest hit of the scene's event
// system (or, without one, the nearest collider) at that point must be `o` or lie below it.
TapPoint tapPoint(Object& o);
// The first active object named `name`, else the first inactive one; null when there is none.
// A name with slashes ("Panel/Close") matches the end of an object's path.
Object* findIncludingInactive(World& w, const std::string& name);

// Checks without tapping.
::testing::AssertionResult tappable(Object& o);
// Presses and releases at the object's centre (two frames) once it is tappable.
::testing::AssertionResult tap(Harness& h, Object& o);
::testing::AssertionResult tap(Harness& h, const std::string& name);

}  // namespace pf::test
