/*
 * Builds the common prefix for lines about one object and passes them to Log.
 */
#include "platform/scene/ComponentLog.h"

#include "platform/scene/Object.h"

namespace engine {

std::string ComponentLog::Line(std::string_view typeName, const Object& object, std::string_view message) {
  std::string line;
  // The 5 covers the fixed characters: two before the name, three after it.
  line.reserve(typeName.size() + object.Name().size() + message.size() + 5);
  line.append(typeName).append(" '").append(object.Name()).append("': ").append(message);
  return line;
}

void ComponentLog::Write(LogLevel level, std::string_view typeName, const Object& object, std::string_view message) {
  Log::Write(level, Line(typeName, object, message));
}

}  // namespace engine
