#pragma once
// The menu's scene content, shown in the Menu state.
#include "flow/GameStateEntity.h"

class MenuGameStateEntity : public GameStateEntity<MenuGameStateEntity> {
  ENGINE_TYPE(MenuGameStateEntity)
};
