#pragma once
// Anything a floor button or a boosted runner can make vanish.
class IDestroyable {
 public:
  virtual ~IDestroyable() = default;
  virtual void Hide() = 0;
};
