#pragma once
// What the screens manager asks of every screen and popup.
#include "ui/ScreenBaseHideInfo.h"
#include "ui/ScreenBaseShowInfo.h"

class IScreen {
 public:
  virtual ~IScreen() = default;
  // Before every show, with the info of that show (null: none).
  virtual void Initialize(const ScreenShowInfoPtr& data) = 0;
  virtual void Show() = 0;
  virtual void Hide(const ScreenHideInfoPtr& data = nullptr) = 0;
};
