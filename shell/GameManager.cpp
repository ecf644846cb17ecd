#include "shell/GameManager.h"

#include "shell/DataHelper.h"

void GameManager::SaveGameData() { DataHelper::Save(gameData); }
