#include "shell/ExtendedMenu.h"

void ExtendedMenu::OpenFromHome() {}
void ExtendedMenu::OpenFromMoreGames() {}
