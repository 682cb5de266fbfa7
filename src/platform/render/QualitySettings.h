#pragma once
// The rendering quality levels of the project (a settings asset of type "QualitySettings")
// and the one in use. A front end applies a level by name at start-up (the authored default
// when none is asked for); the renderer reads Current() every frame. Without any applied
// level the renderer draws plainly: no shadows, no anti-aliasing (tests rely on that).
#include <string>
#include <vector>

#include "platform/render/QualityLevel.h"
#include "platform/scene/ScriptableObject.h"

namespace engine {

class QualitySettings final : public ScriptableObject {
  ENGINE_TYPE(QualitySettings)

 public:
  void Reflect(Visitor& v) override;

  const std::vector<QualityLevel>& Levels() const { return _levels; }
  const std::string& DefaultLevel() const { return _defaultLevel; }
  // The level of that name; the default level for "" ; null when there is none.
  const QualityLevel* Find(const std::string& name) const;

  // Makes the named level (or the default for "") current. A name the settings do not have
  // is logged and the default taken; null settings are logged and change nothing. Values
  // out of range are brought into range.
  static bool Apply(const QualitySettings* settings, const std::string& name);
  static void SetCurrent(const QualityLevel& level);
  static const QualityLevel& Current();
  // Back to the plain level (tests).
  static void Reset();

 private:
  std::vector<QualityLevel> _levels;
  std::string _defaultLevel;
};

}  // namespace engine
