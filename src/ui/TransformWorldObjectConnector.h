#pragma once
// A level's markers for plain scene objects: the targets placed under it join the set when
// the level starts and leave it when the level ends.
#include "ui/WorldObjectConnectorBase.h"
#include "ui/WorldObjectConnectorTransformTarget.h"

class TransformWorldObjectConnector : public WorldObjectConnectorBase<WorldObjectConnectorTransformTarget> {
  ENGINE_TYPE(TransformWorldObjectConnector)

 public:
  void Initialize() override;
  void Dispose() override;
};
