#pragma once
// A part of a screen that the screen drives: found once when the screen instance is created
// (Create), told of every show's info (Initialize) and of every show and hide. Components
// subscribe to what they display when shown and unsubscribe when hidden.
#include "ui/ScreenBaseShowInfo.h"

class IScreenComponent {
 public:
  virtual ~IScreenComponent() = default;
  virtual void Create() {}
  virtual void Initialize(const ScreenShowInfoPtr& info) {}
  virtual void Show() {}
  virtual void Hide() {}
};
