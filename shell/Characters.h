#pragma once
// Reusable character animation for the games' animals, monsters, insects and vehicles: a small
// library of moves (a bob, a jump, a droop, ...) kept as data, turned into animator clips keyed on
// the character's transform, and played under state names the game chooses.
//
//   kit::Character lion = kit::character(w, "Lion", "animal_lion", {-3, -2, 0}, 2.5f,
//                                        {{"play", kit::Move::IdleBob}, {"happy", kit::Move::HappyJump}});
//   lion.animator->setTrigger("happy");  // cross-fades in, and back to "play" when it ends
//   lion.events->ended.subscribe([](const std::string& state) { ... });
//
// Every move starts from the rest pose and, except Disappear, ends on it exactly, so a move that
// ends leaves the transform where it found it. Squashes and stretches keep the feet on the ground.
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/core/event.h"
#include "platform/core/world.h"

namespace kit {

enum class Move {
  IdleBob,      // breathing in place (loops)
  HappyJump,    // crouch, leap, land with a squash
  SadDroop,     // sags and tips, sighs, comes back up
  Talk,         // quick nods while a voice plays (loops)
  Eat,          // leans in for three chomps and a swallow
  WalkBounce,   // two waddling steps a cycle (loops)
  DriveBounce,  // an engine's rumble on a bumpy road (loops)
  FlyFlutter,   // hovering with beating wings (loops)
  Appear,       // pops up from the ground with an overshoot
  Disappear,    // swells a little and shrinks away; stays gone
  Wiggle,       // a tickled shake, dying down
};

// One pose of a move, relative to the rest pose: `shift` (sideways) and `lift` in character
// heights, `turn` in degrees about z, `sx` and `sy` multiply the scale.
struct MoveKey {
  float time;
  float shift = 0, lift = 0, turn = 0;
  float sx = 1, sy = 1;
};

struct MoveData {
  const char* name;
  bool loop;
  bool endsAtRest;            // false only for moves that leave the character changed (Disappear)
  std::vector<MoveKey> keys;  // from time 0 to the move's length; smoothed between keys
};

const MoveData& moveData(Move m);
const std::vector<Move>& allMoves();

// The pose a character's moves start from and come back to.
struct Rest {
  pf::Vec3 position, rotation, scale{1, 1, 1};  // local; rotation in Euler degrees
  float height = 1;    // the character's height in its parent's units
  float pivot = 0.5f;  // the pivot's height above the feet, as a fraction of `height`
  // The transform's pose now.
  static Rest of(const pf::Transform& t, float height, float pivot = 0.5f);
};

// The clip of a move for the object at `path` from the animator's object ("" for itself),
// sampled at 60 keys a second; every clip keys position, rotation and scale.
std::shared_ptr<pf::AnimationClip> makeClip(Move m, const Rest& rest, const std::string& path = "");

struct CharacterState {
  std::string name;  // the game's name for it ("play", "happy", "helicopter eating")
  Move move;
  // Where a move that does not loop goes when it ends; empty: the first state, or nowhere for a
  // move that does not end at rest.
  std::string then = {};
};

// States in the given order (the first is the default), each with a trigger of its own name that
// cross-fades to it; moves that do not loop go on to their `then` state when they end and raise
// CharacterEvents::ended on the animator's object. A repeated name or a `then` that names no state
// is left out with a warning.
std::shared_ptr<pf::AnimatorController> characterController(const std::vector<CharacterState>& states,
                                                            const Rest& rest, const std::string& path = "");

// Tells the game when a state's move has ended.
class CharacterEvents : public pf::Behaviour<CharacterEvents> {
 public:
  CharacterEvents() = default;
  // A copy starts with no handlers: the original's would hear about the copy's moves.
  CharacterEvents(const CharacterEvents& o) : pf::Behaviour<CharacterEvents>(o) {}
  CharacterEvents& operator=(const CharacterEvents&) = delete;
  bool wantsFrameCalls() const override { return false; }
  // The state's name, once each time a move that does not loop reaches its end.
  pf::Event<const std::string&> ended;
};

struct Character {
  pf::Object* root = nullptr;          // for the game to place, move and flip; feet at its origin
  pf::Object* body = nullptr;          // its child "Body": the picture, moved by the clips
  pf::Animator* animator = nullptr;    // on the root
  CharacterEvents* events = nullptr;   // on the root
};

inline constexpr const char* kCharacterBody = "Body";

// A character `height` units tall standing with its feet at `feet`, showing `picture`.
Character character(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 feet,
                    float height, const std::vector<CharacterState>& states, pf::Transform* parent = nullptr);

// For a hierarchy made otherwise: an animator (and CharacterEvents) on `o` whose clips move the
// object at `bodyPath` (one the game itself does not move) from the pose it has now.
pf::Animator& animateCharacter(pf::Object& o, const std::vector<CharacterState>& states, float height,
                               const std::string& bodyPath = kCharacterBody, float pivot = 0.5f);

}  // namespace kit
