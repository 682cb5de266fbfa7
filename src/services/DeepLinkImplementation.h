#pragma once
// What one marketing link does; the link's value selects it by key.
#include <string>

#include "platform/scene/ScriptableObject.h"

class DeepLinkImplementation : public engine::ScriptableObject {
 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("_key", _key);
  }
  const std::string& Key() const { return _key; }
  virtual void Apply() = 0;

 protected:
  std::string _key;
};
