#pragma once
// Takes typed text and editing keys while its object is selected (input fields).
#include <string>

#include "platform/ui/EventSystem.h"

namespace engine {

class ITextInputHandler {
 public:
  virtual ~ITextInputHandler() = default;
  virtual void OnTextInput(const std::string& utf8) = 0;
  virtual void OnKeyInput(EventSystem::Key key) = 0;
};

}  // namespace engine
