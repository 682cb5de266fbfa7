#pragma once
// One-time set-up after the object exists and its references are in place.
class IInitable {
 public:
  virtual ~IInitable() = default;
  virtual void Initialize() = 0;
};
