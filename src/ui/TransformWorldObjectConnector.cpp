/*
 * Fills the marker set from the target components found under this object, and empties it again
 * through RemoveTarget so that listeners hear of each one.
 */
#include "ui/TransformWorldObjectConnector.h"

#include "platform/scene/GameObject.h"

void TransformWorldObjectConnector::Initialize() {
  for (WorldObjectConnectorTransformTarget* target : gameObject()->GetComponentsInChildren<WorldObjectConnectorTransformTarget>())
    AddTarget(target);
}

void TransformWorldObjectConnector::Dispose() {
  while (!CurrentTargets().empty()) RemoveTarget(CurrentTargets().back());
}
