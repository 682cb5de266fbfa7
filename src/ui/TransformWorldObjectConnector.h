#pragma once
// A level's markers for plain scene objects.
#include "ui/WorldObjectConnectorBase.h"
#include "ui/WorldObjectConnectorTransformTarget.h"

class TransformWorldObjectConnector : public WorldObjectConnectorBase<WorldObjectConnectorTransformTarget> {
  ENGINE_TYPE(TransformWorldObjectConnector)
};
