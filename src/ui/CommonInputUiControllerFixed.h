#pragma once
// A joystick that stays where it was placed; the stick points from its centre toward the
// finger and recentres on release.
#include "ui/CommonInputUiControllerBase.h"

class CommonInputUiControllerFixed : public CommonInputUiControllerBase {
  ENGINE_TYPE(CommonInputUiControllerFixed)

 public:
  void Show() override;
  void InputReaderBaseOnOnDrag(const NewInputInfo& info) override { PointAt(info.MousePosition); }
  void ReaderOnOnPointerUpEvent() override;
  void ReaderOnOnPointerDownEvent(engine::Vector2 sourcePosition) override;

 private:
  void PointAt(engine::Vector2 finger);
  void Centre();
};
