/*
 * Fills in the version text if there is one, then leaves the wait to a routine, so frames keep
 * running until the main menu loads.
 */
#include "shell/Splash.h"

#include "platform/core/world.h"
#include "platform/io/application.h"
#include "platform/ui/widgets.h"
#include "shell/Constant.h"

void Splash::start() {
  if (version) version->text = std::string("v-") + pf::app::version();
  startRoutine(OpenMainMenu());
}

pf::Routine Splash::OpenMainMenu() {
  co_await pf::WaitForSeconds(kSeconds);
  object().world().loadScene(Constant::MAINMENU);
}
