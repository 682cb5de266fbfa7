#pragma once
// A settings object that lives in a web document: its address and the value used when the
// document can't be had (empty address, offline, a failed or damaged download).
#include <string>

#include "platform/scene/ScriptableObject.h"

template <class T>
class RemoteSettingsBase : public engine::ScriptableObject {
 public:
  void Reflect(engine::Visitor& v) override {
    ScriptableObject::Reflect(v);
    v("uri", uri);
    v("defaultValue", defaultValue);
  }

  const std::string& Uri() const { return uri; }
  const T& DefaultValue() const { return defaultValue; }

  std::string uri;
  T defaultValue{};
};
