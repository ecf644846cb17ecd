/*
 * Turns a table of squash-and-stretch poses into animator clips and state machines for a picture
 * that stands on its feet. A move's few keys are smoothed by sample with the slopes of slopeAt,
 * placed on a rest pose by poseOf and written out as dense keys by makeClip. characterController
 * gives each uniquely named state its clip, its trigger and its transitions, and animateCharacter
 * puts the result on an object. The clips are built on the body's pose at that moment, so the body
 * has to be placed and scaled first, as character does.
 */
#include "shell/Characters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/render/renderer.h"
#include "platform/render/sprite.h"

namespace kit {

namespace {

// The moves, as poses over time. Lifts and shifts are in character heights, turns in degrees.
const std::vector<MoveData>& table() {
  // Rows stand in the order of the Move enum, because moveData uses the enum value as the index. A
  // key lists time, shift, lift, turn, sx, sy; whatever is left out keeps its default, so {0} or
  // {1.6f} is the plain rest pose at that time.
  static const std::vector<MoveData> moves = {
      {"IdleBob", true, true,
       {{0}, {0.8f, 0, 0.02f, 0, 0.985f, 1.03f}, {1.6f}}},
      {"HappyJump", false, true,
       {{0},
        {0.12f, 0, 0, 0, 1.12f, 0.86f},      // crouch
        {0.22f, 0, 0.08f, 0, 0.9f, 1.14f},   // take off
        {0.42f, 0, 0.45f, 0, 0.98f, 1.02f},  // top
        {0.6f, 0, 0.1f, 0, 0.92f, 1.1f},     // fall
        {0.68f, 0, 0, 0, 1.14f, 0.85f},      // land
        {0.8f, 0, 0, 0, 0.97f, 1.04f},       // rebound
        {0.9f}}},
      {"SadDroop", false, true,
       {{0},
        {0.4f, 0, 0, -5, 1.05f, 0.9f},
        {0.8f, 0, 0, -3, 1.06f, 0.87f},  // a sigh
        {1.2f, 0, 0, -5, 1.05f, 0.9f},
        {1.6f}}},
      {"Talk", true, true,
       {{0},
        {0.125f, 0, 0, 2, 0.97f, 1.05f},
        {0.25f, 0, 0, 0, 1.02f, 0.97f},
        {0.375f, 0, 0, -2, 0.97f, 1.04f},
        {0.5f}}},
      {"Eat", false, true,
       {{0},
        {0.2f, 0.03f, 0, -8, 1, 0.96f},  // lean in
        {0.35f, 0.03f, 0, -8, 1.08f, 0.88f},
        {0.5f, 0.03f, 0, -6, 0.97f, 1.02f},
        {0.65f, 0.03f, 0, -8, 1.08f, 0.88f},
        {0.8f, 0.03f, 0, -6, 0.97f, 1.02f},
        {0.95f, 0.03f, 0, -8, 1.08f, 0.88f},
        {1.1f, 0, 0.03f, -3, 0.98f, 1.03f},  // swallow
        {1.3f}}},
      {"WalkBounce", true, true,
       {{0},
        {0.125f, 0, 0.06f, 3, 0.98f, 1.03f},
        {0.25f},
        {0.375f, 0, 0.06f, -3, 0.98f, 1.03f},
        {0.5f}}},
      {"DriveBounce", true, true,
       {{0},
        {0.1f, 0, 0.025f, 1, 1, 1},
        {0.2f, 0, 0, 0, 1.02f, 0.98f},
        {0.35f, 0, 0.015f, -1, 1, 1},
        {0.45f, 0, 0, 0, 1.015f, 0.985f},
        {0.6f}}},
      {"FlyFlutter", true, true,
       {{0},
        {0.075f, 0, 0.015f, 2.1f, 1.07f, 0.95f},
        {0.15f, 0, 0.05f, 3, 0.95f, 1.04f},
        {0.225f, 0, 0.085f, 2.1f, 1.07f, 0.95f},
        {0.3f, 0, 0.1f, 0, 0.95f, 1.04f},
        {0.375f, 0, 0.085f, -2.1f, 1.07f, 0.95f},
        {0.45f, 0, 0.05f, -3, 0.95f, 1.04f},
        {0.525f, 0, 0.015f, -2.1f, 1.07f, 0.95f},
        {0.6f}}},
      {"Appear", false, true,
       {{0, 0, 0, 0, 0, 0},
        {0.1f, 0, 0, 0, 0.45f, 0.45f},  // a quick start: it pops rather than creeps
        {0.3f, 0, 0, 0, 1.15f, 1.15f},
        {0.45f, 0, 0, 0, 0.94f, 0.94f},
        {0.6f}}},
      {"Disappear", false, false,
       {{0}, {0.15f, 0, 0, 0, 1.12f, 1.12f}, {0.32f, 0, 0, 0, 0.35f, 0.35f}, {0.45f, 0, 0, 0, 0, 0}}},
      {"Wiggle", false, true,
       {{0}, {0.1f, 0, 0, 12}, {0.2f, 0, 0, -12}, {0.3f, 0, 0, 9}, {0.4f, 0, 0, -9}, {0.5f, 0, 0, 6},
        {0.6f, 0, 0, -5}, {0.7f, 0, 0, 2}, {0.8f}}},
  };
  return moves;
}

using Fields = std::array<float, 5>;

// The time is left out. sample rebuilds a MoveKey from these five by position, so the order here
// and there must agree.
Fields fieldsOf(const MoveKey& k) { return {k.shift, k.lift, k.turn, k.sx, k.sy}; }

// The slope at key i: through its neighbours (across the seam for loops), flat at the ends of a
// move that does not loop, so those ease in and out of rest. Flat too at a key that is a peak or a
// dip, and limited elsewhere, so the curve never overshoots its keys: a lift of 0 stays on the
// ground and a scale of 0 never turns inside out.
Fields slopeAt(const MoveData& m, size_t i) {
  const auto& k = m.keys;
  const size_t n = k.size();
  const float len = k.back().time;
  size_t prev = i, next = i;
  float before = k[i].time, after = k[i].time;
  if (i > 0 && i + 1 < n) {
    prev = i - 1;
    next = i + 1;
    before = k[prev].time;
    after = k[next].time;
  } else if (m.loop && n > 2) {
    prev = n - 2;
    next = 1;
    before = k[prev].time - len;
    after = k[next].time;
  } else {
    return {};
  }
  const float here = k[i].time;
  if (here - before <= 0 || after - here <= 0) return {};
  Fields a = fieldsOf(k[prev]), c = fieldsOf(k[i]), b = fieldsOf(k[next]), s{};
  for (size_t f = 0; f < s.size(); ++f) {
    const float in = (c[f] - a[f]) / (here - before), out = (b[f] - c[f]) / (after - here);
    // At the top of HappyJump the lift comes in at (0.45 - 0.08) / 0.2 = 1.85 and goes out at (0.1
    // - 0.45) / 0.18 = -1.94. The product is negative, the slope stays 0, and 0.45 is the highest
    // point of the jump.
    if (in * out <= 0) continue;  // a peak, a dip or a flat: 0
    const float through = (b[f] - a[f]) / (after - before);
    // Three times the gentler side is the bound that keeps a cubic Hermite segment monotone. At
    // HappyJump's take-off the sides are 0.8 and 1.85, so the limit is 2.4 and the slope through
    // the neighbours, 0.45 / 0.3 = 1.5, passes unchanged.
    const float limit = 3 * std::min(std::fabs(in), std::fabs(out));
    s[f] = std::clamp(through, -limit, limit);
  }
  return s;
}

// A smooth curve through the keys (cubic Hermite with the slopes above).
MoveKey sample(const MoveData& m, float t) {
  const auto& k = m.keys;
  // Times outside the move hold its first or last key. Past these two lines there are at least two
  // keys and t lies strictly between the ends.
  if (t <= k.front().time) return k.front();
  if (t >= k.back().time) return k.back();
  // Finds the segment holding t. The search stops at the last key but one, so k[i + 1] below is in
  // range.
  size_t i = 0;
  while (i + 2 < k.size() && t >= k[i + 1].time) ++i;
  const float h = k[i + 1].time - k[i].time;
  const float u = h > 0 ? (t - k[i].time) / h : 1;
  const float u2 = u * u, u3 = u2 * u;
  // The Hermite weights: h00 and h01 blend the two keys and add up to 1, h10 and h11 blend the
  // slopes. Slopes are per second while u runs from 0 to 1, hence the factor h on them in the sum
  // below.
  const float h00 = 2 * u3 - 3 * u2 + 1, h10 = u3 - 2 * u2 + u, h01 = -2 * u3 + 3 * u2, h11 = u3 - u2;
  const Fields p0 = fieldsOf(k[i]), p1 = fieldsOf(k[i + 1]);
  const Fields m0 = slopeAt(m, i), m1 = slopeAt(m, i + 1);
  Fields v{};
  for (size_t f = 0; f < v.size(); ++f) v[f] = h00 * p0[f] + h10 * h * m0[f] + h01 * p1[f] + h11 * h * m1[f];
  return {t, v[0], v[1], v[2], std::max(0.f, v[3]), std::max(0.f, v[4])};
}

struct Pose {
  pf::Vec3 position, rotation, scale;
};

// A move's pose on the rest pose: squashes and stretches about the feet, not the pivot.
Pose poseOf(const MoveKey& k, const Rest& r) {
  // Scaling works about the pivot, so a squash alone would pull the feet off the ground. With
  // height 2, pivot 0.5 and sy 0.86 the feet end up 0.86 below the pivot instead of 1, and the
  // position drops by 0.14 * 0.5 * 2 = 0.14 to make up for it.
  const float h = r.height;
  return {r.position + pf::Vec3{k.shift * h, k.lift * h - (1 - k.sy) * r.pivot * h, 0},
          r.rotation + pf::Vec3{0, 0, k.turn},
          {r.scale.x * k.sx, r.scale.y * k.sy, r.scale.z}};
}

constexpr float kKeysPerSecond = 60;
constexpr float kBlendSeconds = 0.12f;

}  // namespace

// at() throws for a value beyond the table, such as a move added to the enum without a row.
const MoveData& moveData(Move m) { return table().at(static_cast<size_t>(m)); }

// Written out by hand: a new move has to be added here as well as to the enum and the table.
const std::vector<Move>& allMoves() {
  static const std::vector<Move> all = {Move::IdleBob,    Move::HappyJump,   Move::SadDroop,   Move::Talk,
                                        Move::Eat,        Move::WalkBounce,  Move::DriveBounce, Move::FlyFlutter,
                                        Move::Appear,     Move::Disappear,   Move::Wiggle};
  return all;
}

// A snapshot: changing the transform later does not alter clips already made from it.
Rest Rest::of(const pf::Transform& t, float height, float pivot) {
  return {t.localPosition(), t.localEulerAngles(), t.localScale(), height, pivot};
}

std::shared_ptr<pf::AnimationClip> makeClip(Move m, const Rest& rest, const std::string& path) {
  const MoveData& data = moveData(m);
  auto clip = std::make_shared<pf::AnimationClip>(data.name, data.loop);
  // Writes all three properties at every key, even those the move leaves alone, so a clip does not
  // depend on what the state before it left behind.
  auto put = [&](float t, const MoveKey& k) {
    const Pose p = poseOf(k, rest);
    clip->key(path, pf::AnimProperty::LocalPosition, t, p.position)
        .key(path, pf::AnimProperty::Rotation, t, p.rotation)
        .key(path, pf::AnimProperty::Scale, t, p.scale);
  };
  const float len = data.keys.back().time;
  // Talk lasts 0.5 s, which gives 30 steps: sampled keys at 0, 1/60 and so on to 29/60, then the
  // closing key at 0.5.
  const int steps = static_cast<int>(std::floor(len * kKeysPerSecond));
  for (int i = 0; i < steps; ++i) {
    const float t = static_cast<float>(i) / kKeysPerSecond;
    if (t < len - 1e-4f) put(t, sample(data, t));
  }
  put(len, data.keys.back());  // the last key exactly as written
  clip->setLength(len);
  return clip;
}

std::shared_ptr<pf::AnimatorController> characterController(const std::vector<CharacterState>& states,
                                                            const Rest& rest, const std::string& path) {
  auto ctrl = std::make_shared<pf::AnimatorController>();
  auto warn = [](const std::string& line) {
    if (pf::Engine::exists()) pf::Engine::current().log().warning("Characters: " + line);
  };
  // Looks through the whole list, so a `then` may name a state that comes later.
  auto known = [&states](const std::string& name) {
    return std::any_of(states.begin(), states.end(), [&](const CharacterState& s) { return s.name == name; });
  };
  // The first state of a name wins, since parameters, states and transitions are all addressed by
  // name.
  std::vector<CharacterState> unique;
  for (const CharacterState& s : states) {
    if (std::any_of(unique.begin(), unique.end(), [&](const CharacterState& u) { return u.name == s.name; })) {
      warn("a second state \"" + s.name + "\" is left out");
      continue;
    }
    unique.push_back(s);
    if (!s.then.empty() && !known(s.then)) {
      warn("state \"" + s.name + "\" goes on to \"" + s.then + "\", which is no state; it stays instead");
      // Its own name, not an empty one: empty would send the move to the first state, while its
      // own name gets no exit transition below and so holds the last pose.
      unique.back().then = s.name;
    }
  }
  for (const CharacterState& s : unique) {
    const MoveData& data = moveData(s.move);
    auto clip = makeClip(s.move, rest, path);
    // Named after the state, as two states may share one move.
    clip->name = s.name;
    if (!data.loop) {
      // The name is captured by value because the event fires long after this list is gone.
      clip->event(clip->length(), [name = s.name](pf::Object& o, int) {
        for (auto* e : o.getAll<CharacterEvents>()) e->ended.raise(name);
      });
    }
    ctrl->addParameter(s.name, pf::ParamType::Trigger);
    ctrl->addState(s.name, clip);
  }
  // A second pass, so that both states of a transition have been added before it is made.
  for (const CharacterState& s : unique) {
    const MoveData& data = moveData(s.move);
    // A one-shot move may enter itself, so triggering "happy" in mid-jump starts the jump again. A
    // loop may not, and its own trigger does not restart it.
    ctrl->addAnyStateTransition(s.name).when(s.name).blend(kBlendSeconds).toSelf(!data.loop);
    if (data.loop) continue;
    // An explicit `then` comes first, next the first state for moves that end at rest. A Disappear
    // without a `then` gets no successor and stays at scale 0; so does a one-shot first state keep
    // its last pose, being its own successor.
    const std::string next = !s.then.empty() ? s.then : (data.endsAtRest ? unique.front().name : std::string());
    if (!next.empty() && next != s.name) ctrl->addTransition(s.name, next).exitAt(1);
  }
  return ctrl;
}

pf::Animator& animateCharacter(pf::Object& o, const std::vector<CharacterState>& states, float height,
                               const std::string& bodyPath, float pivot) {
  if (!o.get<CharacterEvents>()) o.add<CharacterEvents>();
  pf::Transform* body = bodyPath.empty() ? &o.transform() : o.transform().find(bodyPath);
  // The caller is owed a reference, so a missing body or an empty list is logged and answered with
  // an animator that has no controller.
  if (!body || states.empty()) {
    pf::Engine::current().log().error("Characters: nothing to animate under \"" + o.name + "\" (body \"" +
                                      bodyPath + "\", " + std::to_string(states.size()) + " states)");
    return *o.add<pf::Animator>();
  }
  return *o.add<pf::Animator>(characterController(states, Rest::of(*body, height, pivot), bodyPath));
}

Character character(pf::World& w, const std::string& name, const std::string& picture, pf::Vec3 feet,
                    float height, const std::vector<CharacterState>& states, pf::Transform* parent) {
  Character c;
  c.root = w.create(name);
  if (parent) c.root->transform().setParent(parent, false);
  c.root->transform().setLocalPosition(feet);
  c.body = w.create(kCharacterBody);
  c.body->transform().setParent(&c.root->transform(), false);
  auto* sprite = c.body->add<pf::SpriteRenderer>();
  sprite->sprite = pf::sprites::load(picture);
  float natural = 1, pivot = 0.5f;
  if (sprite->sprite) {
    // extents are half sizes, hence the doubling; the lower bound keeps the division below from
    // hitting zero.
    natural = std::max(1e-4f, sprite->sprite->bounds().extents.y * 2);
    pivot = sprite->sprite->pivot().y;
  }
  // A picture 4 units tall for a height of 2.5 gets scale 0.625. With its pivot at 0.5 the body
  // sits 1.25 above the root, which puts the feet on the root's origin.
  const float s = height / natural;
  c.body->transform().setLocalScale({s, s, 1});
  c.body->transform().setLocalPosition({0, pivot * height, 0});
  // Comes after the scale and position are set, because the rest pose is read from the body here.
  c.animator = &animateCharacter(*c.root, states, height, kCharacterBody, pivot);
  c.events = c.root->get<CharacterEvents>();
  return c;
}

}  // namespace kit
