#pragma once
// Log lines about one scene object or settings asset, all prefixed the same way:
// "<Type> '<object name>': <message>", so a reader can find the object that complained.
#include <string>
#include <string_view>

#include "platform/runtime/Log.h"

namespace engine {

class Object;

class ComponentLog {
 public:
  static std::string Line(std::string_view typeName, const Object& object, std::string_view message);
  static void Write(LogLevel level, std::string_view typeName, const Object& object, std::string_view message);

  // The type is the class the call is written in (deduced from *this), not the runtime
  // subclass, so a base class logs under its own name wherever it is reused.
  template <class T>
  static void Info(const T& object, std::string_view message) {
    Write(LogLevel::Info, T::StaticTypeName, object, message);
  }
  template <class T>
  static void Warning(const T& object, std::string_view message) {
    Write(LogLevel::Warning, T::StaticTypeName, object, message);
  }
  template <class T>
  static void Error(const T& object, std::string_view message) {
    Write(LogLevel::Error, T::StaticTypeName, object, message);
  }
};

}  // namespace engine
