#pragma once
// A row of key icons: the first count lit, the rest dark.
#include "ui/SwitchableUiElementBase.h"
#include "utils/ElementsCreator.h"

class KeysRow : public ElementsCreator<SwitchableUiElementBase> {
  ENGINE_TYPE(KeysRow)

 public:
  void SetKeysCount(int count, bool isAnimate = false);
  // Lit icons after the last SetKeysCount.
  int LitCount() const { return _litCount; }

 private:
  int _litCount = 0;
};
