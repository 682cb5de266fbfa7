#include "ui/SuccessfulActionSettings.h"

void SuccessfulActionSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("actions", actions);
}

// The first match wins, so order matters: with maxima 0.5 then 0.2, a ratio of 0.1 gets the first.
const SuccessfulActionInfo* SuccessfulActionSettings::TypeForRatio(float ratio) const {
  for (const SuccessfulActionInfo& action : actions)
    if (action.MaxRatio >= ratio) return &action;
  return nullptr;
}
