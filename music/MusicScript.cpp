#include "music/MusicScript.h"

#include "platform/core/world.h"

namespace music::script {

namespace {
const char* const kNotes[] = {"c4", "d4", "e4", "f4", "g4", "a4", "b4", "c5"};
}

pf::Vec3 keyCentre(pf::Engine& e, const std::string& note) {
  pf::Object* key = e.world().find("Key_" + note);
  return key ? key->transform().position() : pf::Vec3{};
}

void scale(pf::Engine& e, pf::test::PointerDriver& finger) {
  for (const char* note : kNotes) {
    finger.clickWorld(keyCentre(e, note));
    e.stepSeconds(0.25);
  }
}

void glide(pf::Engine& e, pf::test::PointerDriver& finger) {
  finger.dragWorld(keyCentre(e, kNotes[0]), keyCentre(e, kNotes[std::size(kNotes) - 1]), 30);
}

}  // namespace music::script
