/*
 * Three scene builders that leave the given world as it is.
 */
#include "shape/ShapeScenes.h"
namespace shape {
void buildHalfShapeMatching(pf::World&) {}
void buildCloudeFishShape(pf::World&) {}
void buildMonsterShape(pf::World&) {}
}
