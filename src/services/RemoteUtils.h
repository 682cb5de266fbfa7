#pragma once
// Typed remote settings: the document at the settings' address read into T by field names
// (fields it lacks keep their defaults, fields T lacks are ignored). Anything else than a
// JSON object whose fields have T's types gives the default value and one log line.
#include <functional>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/scene/Reflection.h"
#include "services/RemoteManager.h"
#include "services/RemoteSettingsBase.h"

class RemoteUtils {
 public:
  // False (and `problem` says why) when the text is no document of T.
  template <class T>
  static bool Parse(const std::string& text, const T& defaults, T& out, std::string& problem) {
    const engine::Json json = engine::Json::parse(text, nullptr, false);
    if (json.is_discarded()) {
      problem = "it is not JSON";
      return false;
    }
    if (!json.is_object()) {
      problem = "it is not a JSON object";
      return false;
    }
    T parsed = defaults;
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { parsed.Reflect(v); }, json, ctx);
    for (const std::string& error : ctx.errors)
      if (error.rfind("unknown field", 0) != 0) {
        problem = error;
        return false;
      }
    out = std::move(parsed);
    return true;
  }

  template <class T>
  static void GetRemoteInfo(RemoteSettingsBase<T>* settings, std::function<void(const T&)> callback) {
    if (!callback) return;
    if (!settings) {
      callback(T{});
      return;
    }
    RemoteManager* remote = RemoteManager::Instance();
    if (!remote) {
      callback(settings->DefaultValue());
      return;
    }
    engine::Ref<RemoteSettingsBase<T>> ref(settings);
    remote->GetRemoteInfo(settings->Uri(), [ref, callback](const std::string& text) {
      const RemoteSettingsBase<T>* s = ref.Get();
      const T defaults = s ? s->DefaultValue() : T{};
      if (text.empty()) {
        callback(defaults);
        return;
      }
      T value;
      std::string problem;
      if (Parse(text, defaults, value, problem)) {
        callback(value);
        return;
      }
      engine::Log::Warning("Remote settings '" + (s ? s->Name() : std::string("?")) + "' from " +
                           RemoteManager::LoggableUri(s ? s->Uri() : std::string()) + ": " + problem +
                           "; the defaults are used");
      callback(defaults);
    });
  }
};
