#pragma once
// Advances registered objects every frame: one list with scaled frame time, one with the
// real time since the previous pass. Adding and removing take effect at the end of the
// frame, so an object may stop itself from inside its own update.
#include <memory>
#include <vector>

#include "core/ICustomUpdate.h"
#include "core/SingletonComponent.h"
#include "platform/runtime/Routine.h"

class CustomUpdater : public SingletonComponent<CustomUpdater> {
  ENGINE_TYPE(CustomUpdater)

 public:
  void Register(ICustomUpdate* customUpdate);
  void Unregister(ICustomUpdate* customUpdate);
  void RegisterUnscaled(ICustomUpdate* customUpdate);
  void UnregisterUnscaled(ICustomUpdate* customUpdate);

  bool IsRegistered(const ICustomUpdate* customUpdate) const;
  bool IsRegisteredUnscaled(const ICustomUpdate* customUpdate) const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    ICustomUpdate* object;
    std::weak_ptr<const void> lifetime;
  };
  static void Add(std::vector<Entry>& list, ICustomUpdate* customUpdate, std::weak_ptr<const void> lifetime);
  static void Remove(std::vector<Entry>& list, ICustomUpdate* customUpdate);
  static bool Contains(const std::vector<Entry>& list, const ICustomUpdate* customUpdate);
  // Calls entry i, or drops it when its object is gone; false when it was dropped.
  static bool UpdateAt(std::vector<Entry>& list, size_t i, float deltaTime);
  engine::Routine UnscaledUpdateRoutine();

  std::vector<Entry> customUpdateObjects;
  std::vector<Entry> customUnscaledUpdateObjects;
  // Real time of the last unscaled pass, seconds since start-up.
  double lastUpdateTime = 0;
  engine::RoutineHandle _unscaledRoutine;
};
