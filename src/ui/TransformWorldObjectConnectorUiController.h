/*
 * Binds the generic marker controller to transform targets and their marker element; subscribing,
 * creating and dropping markers all come from the base template.
 */
#pragma once
// The markers over a level's plain scene objects.
#include "ui/TransformWorldObjectConnector.h"
#include "ui/TransformWorldObjectConnectorUiElement.h"
#include "ui/WorldObjectConnectorUiControllerBase.h"

class TransformWorldObjectConnectorUiController
    : public WorldObjectConnectorUiControllerBase<WorldObjectConnectorTransformTarget,
                                                  TransformWorldObjectConnectorUiElement> {
  ENGINE_TYPE(TransformWorldObjectConnectorUiController)
};
