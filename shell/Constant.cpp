#include "shell/Constant.h"

#include "shell/GameManager.h"

bool Constant::CheckValidTapAt(float viewportX, bool inputGated) {
  if (inputGated) return false;
  return viewportX > 0.15f && viewportX < 0.85f;
}
