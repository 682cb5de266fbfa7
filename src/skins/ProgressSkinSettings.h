#pragma once
// How percent progress towards a skin is earned and shown.
#include <string>

#include "platform/scene/ScriptableObject.h"

class ProgressSkinSettings : public engine::ScriptableObject {
  ENGINE_TYPE(ProgressSkinSettings)

 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("ProgressForAdd", ProgressForAdd);
    v("ProgressTextFormat", ProgressTextFormat);
    v("AddProgressAdPlacement", AddProgressAdPlacement);
    v("AddSkinAdPlacement", AddSkinAdPlacement);
  }

  // Percent added per step.
  int ProgressForAdd = 20;
  std::string ProgressTextFormat = "{0}%";
  std::string AddProgressAdPlacement = "add_skin_progress_screen";
  std::string AddSkinAdPlacement = "add_skin_screen";
};
