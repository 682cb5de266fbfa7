#pragma once
// Moments after which a kill must not take back what the player earned or paid: a level's
// result paid, a purchase, a claimed reward. Every data saver writes its data then (all
// files in one batch of the save store), besides the save on pause.
#include "core/Event.h"
#include "core/Singleton.h"

class ProgressCheckpoint : public Singleton<ProgressCheckpoint> {
 public:
  // Data savers write here; the store holds every file's writes until the last has run.
  Event<> Reached;

  void Reach();
};
