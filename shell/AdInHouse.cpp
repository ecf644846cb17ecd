#include "shell/AdInHouse.h"

#include "platform/core/log.h"
#include "platform/io/application.h"
#include "shell/GameManager.h"

void AdInHouse::ReadTextFile() {
  if (!pf::app::internetReachable()) {
    pf::log::debug("No Connection Internet");
    if (GameManager::instance) GameManager::instance->isInHouseAdReady = false;
  }
}
