#pragma once
// Something CustomUpdater advances every frame.
#include <memory>

class ICustomUpdate {
 public:
  ICustomUpdate() = default;
  // A copy is a different object with its own registration life.
  ICustomUpdate(const ICustomUpdate&) : ICustomUpdate() {}
  ICustomUpdate& operator=(const ICustomUpdate&) { return *this; }
  virtual ~ICustomUpdate() = default;

  virtual void CustomUpdate(float deltaTime) = 0;

  // Expires when the object is destroyed, so the updater skips an object that was deleted
  // while still registered instead of calling into freed memory.
  std::weak_ptr<const void> UpdateLifetime() const { return _lifetime; }

 private:
  std::shared_ptr<const int> _lifetime = std::make_shared<const int>(0);
};
