/*
 * Runs a game where a line drawn from a letter to its partner sends the letter hopping along it,
 * after which both leave. The controller spawns the pairs and owns the shared line, spark and
 * sounds, while each letter handles its own press, drag and release. A release on the partner goes
 * through Jump, arrive and MatchComple to Next_Round; any other release erases the line in Delay.
 * Colliders are off from the release until one of these paths ends, because all letters draw with
 * the same line. Every fourth match starts a new round.
 */
#include "alphabet/LetterMatching.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "alphabet/AlphabetCommon.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/render/camera.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/Movers.h"
#include "shell/SceneKit.h"
#include "shell/SoundManager.h"

namespace {
SceneManagerLetterMaching* game() { return SceneManagerLetterMaching::instence.get(); }
}  // namespace

// ---- controller ----

void SceneManagerLetterMaching::awake() {
  // The first controller to wake keeps the slot, and onDestroy clears it only for that one, so a
  // second controller cannot wipe it.
  if (!instence) instence = this;
}

void SceneManagerLetterMaching::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void SceneManagerLetterMaching::start() {
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(2);
  // The opening round pairs capitals with capitals, which is why Check_round has no case for round
  // 0.
  SpawnRandomRound(all_Caps_letter_prefab, all_Caps_letter_prefab, nullptr);
  invoke(&SceneManagerLetterMaching::HandDragTutorial, 1.f);
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

// A missing clip or sound manager is skipped silently, so callers pass clips without checking
// them.
void SceneManagerLetterMaching::sfx(const pf::AudioClipPtr& clip, bool loop, bool same, float delay) {
  if (SoundManager::instance && clip) SoundManager::instance->PlaySfxSound(clip, loop, same, delay);
}

// Both sides are shuffled separately, so partners rarely face each other. Slot s takes the letter
// randomNum[s] from a fresh shuffle of 0 to 25, so no letter comes twice in a round. This needs at
// most 26 positions on the shorter side.
void SceneManagerLetterMaching::SpawnRandomRound(const Templates& first, const Templates& second,
                                                 const Templates* third) {
  kit::shuffleByKeys(left_side_All_Position);
  kit::shuffleByKeys(right_side_All_Position);
  randomNum.resize(26);
  std::iota(randomNum.begin(), randomNum.end(), 0);
  kit::shuffleByKeys(randomNum);
  const size_t pairs = std::min(left_side_All_Position.size(), right_side_All_Position.size());
  for (size_t s = 0; s < pairs; ++s) {
    if (!third) {
      SpwanThreeList(first, second, static_cast<int>(s));
      continue;
    }
    // All six ordered choices of two different lists out of three. The pick is made anew for each
    // pair, so one round can mix them.
    const Templates* lists[6][2] = {{&first, third},  {&first, &second}, {&second, third},
                                    {&second, &first}, {third, &first},   {third, &second}};
    int pick = pf::rnd::range(0, 6);
    SpwanThreeList(*lists[pick][0], *lists[pick][1], static_cast<int>(s));
  }
}

void SceneManagerLetterMaching::SpwanThreeList(const Templates& l1, const Templates& l2, int num) {
  const size_t s = static_cast<size_t>(num);
  const size_t letter = static_cast<size_t>(randomNum[s]);
  // Both templates are checked before either is spawned, so a letter cannot appear without its
  // partner.
  if (letter >= l1.size() || letter >= l2.size() || !l1[letter] || !l2[letter]) return;
  pf::World& w = object().world();
  pf::Object* left = w.instantiate(*l1[letter], left_side_All_Position[s]->position(), pf::Quat::identity());
  all_spwn_Obj.emplace_back(left);
  // Only the left copy is marked; arrive uses the mark to choose the direction in which the pair
  // leaves.
  if (auto* item = left->get<LetterMatchObj>()) item->left_obj = true;
  pf::Object* right = w.instantiate(*l2[letter], right_side_All_Position[s]->position(), pf::Quat::identity());
  all_spwn_Obj.emplace_back(right);
}

void SceneManagerLetterMaching::Next_Round() {
  match_Count += 1;
  // A round is four matches, so the scene has to offer four positions on each side.
  if (match_Count < 4) return;
  // Stops at 3, so from the third finished round on, Check_round keeps using the mixed lists.
  round_Count = std::min(round_Count + 1, 3);
  match_Count = 0;
  After_win();
  invoke(&SceneManagerLetterMaching::Check_round, 2.f);
}

void SceneManagerLetterMaching::After_win() {
  if (!win_sound.empty()) sfx(win_sound[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(win_sound.size())))], false, true);
  sfx(cheer_Sound, false, true);
  if (blast_particle)
    object().world().instantiate(*blast_particle, blast_particle->transform().position(),
                                 blast_particle->transform().rotation());
}

void SceneManagerLetterMaching::Check_round() {
  switch (round_Count) {
    case 1:
      SpawnRandomRound(all_Caps_letter_prefab, all_Small_letter_prefab, nullptr);
      break;
    case 2:
      SpawnRandomRound(all_Caps_letter_prefab, all_letter_Obj_prefab, nullptr);
      break;
    default:
      SpawnRandomRound(all_Caps_letter_prefab, all_Small_letter_prefab, &all_letter_Obj_prefab);
      break;
  }
}

// Despite its name, isHandOn means the hint is over: dismissHint sets it on the first press. The
// two ends are picked independently, so the hand shows the gesture and not which letters belong
// together.
void SceneManagerLetterMaching::HandDragTutorial() {
  if (isHandOn || !handDrag || left_side_All_Position.empty() || right_side_All_Position.empty()) return;
  auto* hand = handDrag->get<HandDrag>();
  const auto& from = left_side_All_Position[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(left_side_All_Position.size())))];
  const auto& to = right_side_All_Position[static_cast<size_t>(pf::rnd::range(0, static_cast<int>(right_side_All_Position.size())))];
  if (hand && from && to) {
    hand->startPos = from->position();
    hand->endPos = to->position();
  }
  handDrag->setActive(true);
}

// Also works before the hint appears: a press within the first second sets the flag, and the
// pending HandDragTutorial then returns at once.
void SceneManagerLetterMaching::dismissHint() {
  if (isHandOn) return;
  isHandOn = true;
  if (handDrag) handDrag->setActive(false);
}

void SceneManagerLetterMaching::ColliderOnOff(bool on) {
  for (const auto& o : all_spwn_Obj)
    if (o)
      if (auto* item = o->get<LetterMatchObj>(); item && item->colliDer) item->colliDer->setEnabled(on);
}

void SceneManagerLetterMaching::SetLineRendereColor(int id) {
  if (!line || id < 0 || id >= static_cast<int>(all_letter_color.size())) return;
  line->startColor = line->endColor = all_letter_color[static_cast<size_t>(id)];
}

void SceneManagerLetterMaching::Jump_particle_Enable(bool on, pf::Vec3 at, int id) {
  if (!sparkParticle) return;
  sparkParticle->transform().setPosition(at);
  // The colour is set before the object is activated, so the spark starts out in the letter's
  // colour. An unknown id keeps the previous one.
  if (on && id >= 0 && id < static_cast<int>(all_letter_color.size()))
    if (auto* ps = sparkParticle->get<pf::ParticleSystem>()) ps->startColor = all_letter_color[static_cast<size_t>(id)];
  sparkParticle->setActive(on);
}

void SceneManagerLetterMaching::Jump_particle(pf::Vec3 target, float time) {
  // Uses the same height, jump count and time as the letter's own tween in Jump, which keeps the
  // spark on the letter.
  if (sparkParticle) pf::tween::jump(sparkParticle->transform(), target, 1, 1, time).setTarget(&sparkParticle->transform());
}

void SceneManagerLetterMaching::Piano_Sound_Play() {
  if (piano_Sound.empty()) return;
  sfx(piano_Sound[static_cast<size_t>(piano_sound_count) % piano_Sound.size()]);
  // Moves on one note per hop and is not reset between letters, so the tune continues from one
  // match to the next.
  piano_sound_count += 1;
  if (piano_sound_count >= static_cast<int>(piano_Sound.size())) piano_sound_count = 0;
}

void SceneManagerLetterMaching::PlayLetterSound(int id) {
  if (id >= 0 && id < static_cast<int>(letter_Sound.size())) sfx(letter_Sound[static_cast<size_t>(id)]);
  sfx(jump_sound, false, true, 2.f);
}

void SceneManagerLetterMaching::MatchComple(LetterMatchObj& obj, LetterMatchObj& obj2) {
  auto gone = [&](const pf::Ref<pf::Object>& o) { return !o || o.get() == &obj.object() || o.get() == &obj2.object(); };
  all_spwn_Obj.erase(std::remove_if(all_spwn_Obj.begin(), all_spwn_Obj.end(), gone), all_spwn_Obj.end());
  // Runs after the pair has left the list, so the remaining letters open again while the departing
  // two, still on screen for their leap, cannot be pressed.
  ColliderOnOff(true);
  invoke(&SceneManagerLetterMaching::Next_Round, 1.f);
}

// ---- item ----

int LetterMatchObj::hopTargets(int points) {
  // A line too short for a hop point of its own still takes one hop, start to partner.
  return std::max(2, points / kPointsPerHop + 1);
}

// Splits the total time over the targets, but gives long paths twice as much so the hops do not
// become too quick. With a total of 2, 10 targets give 0.2 a hop; 20 targets would give 0.1 and
// get 0.2 instead.
float LetterMatchObj::hopTime(float totalTime, int targets) {
  const float l = static_cast<float>(targets);
  return targets < 16 ? totalTime / l : 2 * totalTime / l;
}

void LetterMatchObj::start() {
  colliDer = getComponent<pf::Collider2D>();
  // Without a controller the line stays unset, and onMouseDown then ignores the letter.
  if (SceneManagerLetterMaching* g = game()) {
    line = g->line;
    time = g->total_Time;
  }
}

void LetterMatchObj::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  SceneManagerLetterMaching* g = game();
  if (!g || !line) return;
  pressed_ = true;
  g->dismissHint();
  g->SetLineRendereColor(id);
  // Starts at 1 because entry 0 of jumpArr is the point where the letter already stands.
  jumpcount = 1;
  draw = false;
  finish = false;
  // Keeps the pointer test in onMouseDrag from finding the letter the line starts at.
  if (colliDer) colliDer->setEnabled(false);
  line->positions.clear();
  line->positions.push_back(transform().position());
}

void LetterMatchObj::onMouseDrag() {
  if (!pressed_ || IsPointerOverUI::IsPointerOverUIElement() || !line || line->positions.empty()) return;
  if (!pf::Camera::main()) return;
  mousePos = kit::pointerWorld();
  newPos = mousePos;
  const pf::Vec3 last = line->positions.back();
  // Small movements are dropped, so a resting finger does not add points.
  if ((newPos - last).length() <= kMinGrowth) return;
  // A ray with no direction and no length tests the single point under the pointer.
  for (const pf::RaycastHit2D& hit : pf::Physics2D::raycastAll({newPos.x, newPos.y}, {0, 0}, 0)) {
    auto* other = hit.collider ? hit.collider->object().get<LetterMatchObj>() : nullptr;
    if (!other || other == this) continue;
    if (draw || finish) break;
    SceneManagerLetterMaching* g = game();
    if (other->id == id) {
      draw = true;
      // Ends the line at the partner's centre, wherever the finger touched it, so the last hop
      // lands exactly there.
      line->positions.push_back(other->transform().position());
      match_Obj = other;
      if (g) g->sfx(g->right_sound);
    } else {
      // A wrong letter freezes the line. As draw stays false, the release takes the erase path.
      finish = true;
      if (g) g->sfx(g->wrong_sound);
    }
    return;
  }
  if (draw || finish) return;
  const pf::Vec3 d = newPos - last;
  // Fills the gap with evenly spaced points, since hops are later measured in points. A move of
  // 2.5 steps gives n = 2 and points 1.25 steps apart, the last one at the pointer. A move shorter
  // than one step adds nothing.
  const int n = static_cast<int>(d.length() / kStep);
  for (int k = 1; k <= n; ++k) {
    const float f = static_cast<float>(k) / static_cast<float>(n);
    line->positions.push_back({last.x + d.x * f, last.y + d.y * f, last.z});
  }
}

void LetterMatchObj::onMouseUp() {
  if (!pressed_) return;
  pressed_ = false;
  SceneManagerLetterMaching* g = game();
  if (!g || !line) return;
  g->ColliderOnOff(false);
  // Let go over a button: the line is pulled back as after a release short of the partner, so
  // this pair can still be matched.
  if (!draw || !match_Obj || IsPointerOverUI::IsPointerOverUIElement()) {
    draw = false;
    coroutine2 = startRoutine(Delay());
    return;
  }
  if (anim) anim->setEnabled(true);
  const int points = line->positionCount();
  const int targets = hopTargets(points);
  jumpArr.assign(static_cast<size_t>(targets), {});
  // Picks one point per kPointsPerHop as a landing place and the line's end as the last. With
  // three times kPointsPerHop points there are four targets: the start, one interval on, two
  // intervals on and the partner.
  for (int i = 0; i + 1 < targets; ++i) jumpArr[static_cast<size_t>(i)] = line->positions[static_cast<size_t>(std::min(points - 1, kPointsPerHop * i))];
  jumpArr[static_cast<size_t>(targets - 1)] = line->positions.back();
  // Has to follow the filling of jumpArr, which reads the line from its start. Jump trims points
  // from the back, so once reversed the line disappears behind the moving letter.
  std::reverse(line->positions.begin(), line->positions.end());
  g->Jump_particle_Enable(true, transform().position(), id);
  Jump(targets, hopTime(time, targets));
}

void LetterMatchObj::Jump(int count, float t) {
  SceneManagerLetterMaching* g = game();
  if (g) g->Piano_Sound_Play();
  if (line && line->positionCount() > 9) line->positions.resize(line->positions.size() - 10);
  if (jumpcount >= static_cast<int>(jumpArr.size())) return;
  const pf::Vec3 to = jumpArr[static_cast<size_t>(jumpcount)];
  if (g) g->Jump_particle(to, t);
  // The tween can finish after the letter is destroyed; the Ref lets the callback notice that and
  // stop.
  pf::Ref<LetterMatchObj> self(this);
  pf::tween::jump(transform(), to, 1, 1, t).setTarget(&transform()).onComplete([self, count, t] {
    if (!self) return;
    self->jumpcount += 1;
    // With a count of 4 the letter hops to entries 1, 2 and 3; jumpcount then reaches 4 and arrive
    // takes over.
    if (self->jumpcount <= count - 1)
      self->Jump(count, t);
    else
      self->arrive();
  });
}

void LetterMatchObj::arrive() {
  SceneManagerLetterMaching* g = game();
  LetterMatchObj* partner = match_Obj.get();
  if (!g || !partner) return;
  if (line) line->positions.clear();
  if (SoundManager::instance && g->jump_sound) SoundManager::instance->StopSfx(g->jump_sound);
  g->sfx(g->match_sound);
  if (g->sparkParticle) g->sparkParticle->setActive(false);
  if (partner->anim) partner->anim->setEnabled(true);
  g->MatchComple(*this, *partner);
  // The pair leaves on the side where the partner stood. A left letter landing at x 3 sets off the
  // burst at 2, steps back to 1.5 so the two do not overlap, and leaps to 11.5 while the partner
  // leaps to 13.
  const float side = left_obj ? 1.f : -1.f;
  pf::Vec3 p = transform().position();
  if (g->particle_effect) {
    g->particle_effect->transform().setPosition({p.x - side, p.y, 0});
    g->particle_effect->play();
  }
  transform().setPosition({p.x - 1.5f * side, p.y, p.z});
  pf::Ref<LetterMatchObj> self(this);
  for (LetterMatchObj* item : {partner, this}) {
    pf::Transform& tr = item->transform();
    pf::Vec3 from = tr.position();
    pf::Ref<pf::Object> who(&item->object());
    auto leap = pf::tween::jump(tr, {from.x + 10 * side, from.y, from.z}, 0.3f, 2, 0.5f)
                    .setDelay(g->delay_jump_time)
                    .setTarget(&tr)
                    .onComplete([who] {
                      if (who) who->world().destroy(who.get());
                    });
    // Attached to the dragged letter alone, so the letter's name is heard once for the pair.
    if (item == this)
      leap.onStart([self] {
        if (self) self->OnReacchLetterSound();
      });
  }
}

pf::Routine LetterMatchObj::Delay() {
  SceneManagerLetterMaching* g = game();
  if (g) g->sfx(g->colorRemoveSound, true);
  co_await pf::NextFrame{};
  while (line && !line->positions.empty()) {
    // Takes five points a frame while at least six are left, then one at a time, so the end
    // shrinks slowly: 12, 7, 2, 1, 0.
    const size_t n = line->positions.size() < 6 ? 1 : 5;
    line->positions.resize(line->positions.size() - std::min(n, line->positions.size()));
    co_await pf::NextFrame{};
  }
  if (colliDer) colliDer->setEnabled(true);
  // Looked up again because the controller may have gone during the frames spent waiting.
  if ((g = game())) {
    g->ColliderOnOff(true);
    // The erase sound was started as a loop and would go on playing without this stop.
    if (SoundManager::instance && g->colorRemoveSound) SoundManager::instance->StopSfx(g->colorRemoveSound);
  }
}

void LetterMatchObj::OnReacchLetterSound() {
  if (SceneManagerLetterMaching* g = game()) g->PlayLetterSound(id);
}
