#include "shell/Constant.h"

#include "platform/io/settings.h"
#include "shell/GameManager.h"

bool Constant::CheckValidTapAt(float viewportX, bool inputGated) {
  if (inputGated) return false;
  return viewportX > 0.15f && viewportX < 0.85f;
}

void Constant::LoadLinks() {
  RATEUSANDROID = pf::settings().get("links.rateUsAndroid");
  RATEUSIOS = pf::settings().get("links.rateUsIos");
  MOREAPPS = pf::settings().get("links.moreApps");
}
