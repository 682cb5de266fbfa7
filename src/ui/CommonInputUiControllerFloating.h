#pragma once
// A joystick that jumps to where the finger went down; with _shouldHide it is seen only
// while the finger is down.
#include "ui/CommonInputUiControllerBase.h"

class CommonInputUiControllerFloating : public CommonInputUiControllerBase {
  ENGINE_TYPE(CommonInputUiControllerFloating)

 public:
  void Reflect(engine::Visitor& v) override;

  bool CanShow() const override { return IsInputPressed() || !_shouldHide; }
  void InputReaderBaseOnOnDrag(const NewInputInfo& info) override;
  void ReaderOnOnPointerDownEvent(engine::Vector2 sourcePosition) override;

 private:
  bool _shouldHide = true;
};
