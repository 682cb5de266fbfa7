#pragma once
// Lets another skin category put this one back on its default skin (categories that cannot
// be worn together).
#include "core/Event.h"
#include "platform/scene/Behaviour.h"

class SkinsResourcesHandlerConnector : public engine::Behaviour {
  ENGINE_TYPE(SkinsResourcesHandlerConnector)

 public:
  Event<bool> OnReset;

  void ResetToDefault(bool shouldResetIncompatible = true) { OnReset.Invoke(shouldResetIncompatible); }
};
