#pragma once
// A small catalogue of general-purpose levels, written into a test's content folder: one
// tutorial location with a tap-input level, then two regular locations (Meadow: a normal and
// a bonus level; Harbour: one normal level). Every level has a camera rig two metres up and
// four back, a spawn root and a marker set "Default" with two targets: a gate straight ahead
// and a chest far to the right. Written as Resources/CommonLevels/..., listed in the
// identifier map the caller keeps.
#include <map>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/resources/AssetIds.h"
#include "platform/scene/Reflection.h"

namespace common_levels_test {

class CommonLevelsTestContent {
 public:
  static constexpr const char* SettingsPath = "CommonLevels/CommonLocations";

  // write(relative path under the content root, text); guids gains a line per level.
  template <class Write>
  static void WriteAll(const Write& write, std::string& guids) {
    std::map<std::string, std::string> ids;
    WriteLevel(write, guids, ids, "Lesson_1", "Normal", "TapInput");
    WriteLevel(write, guids, ids, "Meadow_1", "Normal", "None");
    WriteLevel(write, guids, ids, "Meadow_2", "Bonus", "None");
    WriteLevel(write, guids, ids, "Harbour_1", "Normal", "None");
    auto location = [&ids](const std::string& name, const std::vector<std::string>& levels) {
      engine::Json infos = engine::Json::array();
      // The Type written here is stale on purpose: a refresh copies the template's.
      for (const std::string& level : levels)
        infos.push_back({{"Type", "Normal"}, {"LevelTemplateAsset", {{"AssetGuid", ids.at(level)}}}});
      return engine::Json{{"LocationName", name}, {"LevelInfos", infos}};
    };
    engine::Json settings = {
        {"type", "CommonLocationsSettings"},
        {"fields",
         {{"_tutorialLocationInfos", engine::Json::array({location("Lessons", {"Lesson_1"})})},
          {"_locationInfos", engine::Json::array({location("Meadow", {"Meadow_1", "Meadow_2"}),
                                                  location("Harbour", {"Harbour_1"})})}}}};
    write(std::string("Resources/") + SettingsPath + ".asset", settings.dump());
    write("StreamingAssets/guids", guids);
  }

 private:
  template <class Write>
  static void WriteLevel(const Write& write, std::string& guids, std::map<std::string, std::string>& ids,
                         const std::string& name, const std::string& type, const std::string& tutorial) {
    auto target = [](const std::string& targetName, engine::Vector3 at) {
      return engine::Json{{"name", targetName},
                          {"transform", {{"position", {at.x, at.y, at.z}}}},
                          {"components", engine::Json::array({{{"type", "WorldObjectConnectorTransformTarget"}}})}};
    };
    engine::Json level = {
        {"name", name},
        {"components",
         engine::Json::array({{{"type", "CommonLevelWithConnectors"},
                               {"fields",
                                {{"_levelType", type},
                                 {"_levelDifficulty", "easy"},
                                 {"_tutorialType", tutorial},
                                 {"_cameraController", "Rig"},
                                 {"_spawnObjectsRoot", "Spawned"},
                                 {"_worldObjectConnectors", engine::Json::array({"Markers"})}}}}})},
        {"children",
         engine::Json::array(
             {{{"name", "Rig"},
               {"transform", {{"position", {0, 2, -4}}}},
               {"components", engine::Json::array({{{"type", "Camera"}},
                                                   {{"type", "CameraController"}, {"fields", {{"currentCamera", "Rig"}}}}})}},
              {{"name", "Spawned"}},
              {{"name", "Markers"},
               {"components", engine::Json::array({{{"type", "TransformWorldObjectConnector"}}})},
               {"children", engine::Json::array({target("Gate", {0, 2, 10}), target("Chest", {50, 2, 10})})}}})}};
    const std::string file = "CommonLevels/" + name + ".prefab";
    write("Resources/" + file, level.dump());
    const std::string projectPath = engine::AssetIds::ProjectPath(file);
    ids[name] = engine::AssetIds::ForPath(projectPath);
    guids += ids[name] + projectPath + "\n";
  }
};

}  // namespace common_levels_test
