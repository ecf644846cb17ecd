/*
 * Fires coloured balls from two cannons, keeps count of them and pops a ball when it is tapped. A
 * colour button enters at ClickOnColorBtn, which speaks the colour and picks one cannon or both;
 * either way the shot goes through fire, where totalBallCount grows. DestroyPopColor hands a tap
 * on its ball to CreateBlastEffect through the shared instence, and there the count falls. That
 * count against maxBallInGame decides when firing stops and the cannons slide away.
 */
#include "colour/PopColor.h"

#include "platform/anim/rect_tween.h"
#include "platform/anim/tween.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/physics/physics2d.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"
#include "shell/FirebaseManager.h"
#include "shell/IsPointerOverUI.h"
#include "shell/SoundManager.h"

void PopColorController::awake() {
  if (!instence) instence = this;
  // A second controller stops here, so it doesn't restart the music; start and onDestroy make the
  // same test.
  if (instence.get() != this) return;
  if (SoundManager::instance) SoundManager::instance->PlayBackgroundMusic(3);
  audioSource = object().get<pf::AudioSource>();
  // A 4:3 screen has aspect 1.33 and gets 30 balls; a 16:9 one has 1.78 and keeps 50.
  if (pf::Camera* cam = pf::Camera::main(); cam && cam->aspect() <= 1.4f) maxBallInGame = 30;
}

void PopColorController::start() {
  if (instence.get() != this) return;
  if (FirebaseManager::instance) FirebaseManager::instance->LogEventSceneName();
}

void PopColorController::onDestroy() {
  if (instence.get() == this) instence = nullptr;
}

void PopColorController::speak(int index) {
  if (!audioSource || index < 0 || static_cast<size_t>(index) >= colorSound.size()) return;
  audioSource->setClip(colorSound[static_cast<size_t>(index)]);
  audioSource->play();
}

void PopColorController::ClickOnColorBtn(int index) {
  speak(index);
  switch (pf::rnd::range(0, 3)) {
    case 0:
      CreateBallOnLeftCanon(index);
      break;
    case 1:
      CreateBallOnRightCanon(index);
      break;
    default:
      // With 49 of 50 balls out, the left cannon takes the last place and the right call returns
      // at once in fire.
      CreateBallOnLeftCanon(index);
      CreateBallOnRightCanon(index);
      break;
  }
}

void PopColorController::CreateBallOnLeftCanon(int index) { fire(ballLeftPos, index); }
void PopColorController::CreateBallOnRightCanon(int index) { fire(ballRightPos, index); }

void PopColorController::fire(const pf::Ref<pf::Object>& muzzle, int index) {
  if (totalBallCount == maxBallInGame) return;
  totalBallCount += 1;
  // Acts only when this ball fills the count: at 50 of 50 the holders slide to -50 + 150 = 100.
  ActiveDeactiveCannon(false);
  if (index == -1 && !ballColor.empty()) {
    index = pf::rnd::range(0, static_cast<int>(ballColor.size()));
    speak(index);
  }
  if (!muzzle || !ballPrefab) return;
  if (pf::Transform* barrel = muzzle->transform().parent()) {
    pf::tween::complete(*barrel);
    pf::tween::shakeScale(*barrel, 0.3f, 0.2f, 10, 90, true);
  }
  const pf::Vec3 at = muzzle->transform().position();
  pf::Object* ball = object().world().instantiate(*ballPrefab, {at.x, at.y, 0}, pf::Quat::identity());
  if (auto* r = ball->get<pf::SpriteRenderer>();
      r && index >= 0 && static_cast<size_t>(index) < ballColor.size())
    r->color = pf::Color(ballColor[static_cast<size_t>(index)]);
  if (auto* body = ball->get<pf::Rigidbody2D>()) {
    // The muzzle turns with its barrel, so its right is the firing direction; at -35 degrees that
    // is about (0.82, -0.57), an impulse of (16.4, -11.5) at multiplier 20.
    const pf::Vec3 dir = muzzle->transform().right();
    body->addForce(pf::Vec2{dir.x, dir.y} * forceMultiplier, pf::ForceMode2D::Impulse);
    body->addTorque(pf::rnd::range(-3.f, 3.f), pf::ForceMode2D::Impulse);
  }
}

void PopColorController::slideCannons(float y) {
  for (const auto* canon : {&leftCanon, &rightCanon}) {
    if (!*canon) continue;
    pf::Transform* holder = (*canon)->transform().parent();
    auto* rt = holder ? holder->object().get<pf::RectTransform>() : nullptr;
    if (!rt) continue;
    pf::tween::kill(*rt);
    pf::tween::anchorPosY(*rt, y, canonSpeed);
  }
}

void PopColorController::ActiveDeactiveCannon(bool show) {
  if (totalBallCount != maxBallInGame) return;
  slideCannons(show ? canonPos : canonPos + 150);
}

void PopColorController::CreateBlastEffect(pf::Object& ball) {
  totalBallCount -= 1;
  // Called directly because ActiveDeactiveCannon acts only on a full count, and this pop has just
  // lowered it, say from 50 to 49.
  slideCannons(canonPos);
  if (blastPrefab) {
    const pf::Vec3 at = ball.transform().position();
    pf::Object* blast = object().world().instantiate(*blastPrefab, at, pf::Quat::identity());
    auto* from = ball.get<pf::SpriteRenderer>();
    if (auto* r = blast->get<pf::SpriteRenderer>(); r && from) r->color = from->color;
  }
  object().world().destroy(&ball);
}

void DestroyPopColor::onMouseDown() {
  if (IsPointerOverUI::IsPointerOverUIElement()) return;
  if (PopColorController::instence) PopColorController::instence->CreateBlastEffect(object());
}
