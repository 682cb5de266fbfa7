#pragma once
// The modal blocker: a full-screen popup whose transparent panel takes every touch while the
// game plays something that must not be interrupted (reward collection, coin flights).
#include "ui/PopupBase.h"

class UiBlocker : public PopupBase {
  ENGINE_TYPE(UiBlocker)
};
