#pragma once
// A marker over a plain scene object.
#include "ui/WorldObjectConnectorTransformTarget.h"
#include "ui/WorldObjectConnectorUiElementBase.h"

class TransformWorldObjectConnectorUiElement : public WorldObjectConnectorUiElementBase<WorldObjectConnectorTransformTarget> {
  ENGINE_TYPE(TransformWorldObjectConnectorUiElement)
};
