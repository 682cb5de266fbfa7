/*
 * Raises the checkpoint event inside one save-store batch, which spans every subscriber's call.
 */
#include "core/ProgressCheckpoint.h"

#include "platform/storage/SaveStore.h"

void ProgressCheckpoint::Reach() {
  engine::SaveStore::Batch batch(engine::SaveStore::Instance());
  Reached.Invoke();
}
