/*
 * Runs a fixed series of passes over a content folder and gathers their findings into one list
 * without repeats. The early passes load files through the engine and catch what it logs. A later
 * pass reads the same files again as plain JSON, so it can tell a bad name with its object and
 * field, and the last one builds levels in a real headless game session. The order matters: the
 * sound and language passes fill the sets that the JSON pass looks names up in, and the level pass
 * starts from an emptied resource cache.
 */
#include "app/ContentChecker.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/ScratchFolder.h"
#include "audio/LocalizationManager.h"
#include "audio/SoundManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelInfo.h"
#include "levels/LevelsManager.h"
#include "levels/LocationInfo.h"
#include "levels/LocationsSettings.h"
#include "flow/GameTypes.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Clock.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/Scene.h"
#include "utils/AssetLink.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using MonetizationFramework::Localization::LocalizationManager;

// Must have the same form as the table names built in CheckLocalizationTables, folder and file
// name, since it is looked up among them.
constexpr const char* EnglishTable = "Localization/en.tsv";
constexpr const char* SoundManagerPath = "Prefabs/SoundManager";
constexpr const char* LocationsPath = "Settings/LocationsSettings";
// Frames a level runs after it is built: its first frame settles the crowd and starts the
// delayed set-up, the next ones run it.
constexpr int LevelFrames = 3;

// The store logs a file's problems once more as one summary line; they are already counted.
bool IsLoadSummary(const std::string& line) {
  // "12 problems" passes: the first space is at 2, the first character that is no digit is also at
  // 2, and " problem" follows, which fits singular and plural. A line that starts with a space has
  // no number and is kept as an error.
  const size_t space = line.find(' ');
  return space != std::string::npos && space > 0 &&
         line.find_first_not_of("0123456789") == space && line.compare(space, 8, " problem") == 0;
}

// Collects the error lines logged while it lives (warnings are allowed in content).
class ErrorLines {
 public:
  ErrorLines() {
    // The sink replaces the previous one and does not forward to it, so whatever is logged during
    // a check stays off the usual output. It captures this object's address, which is why the
    // class can't be copied.
    _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level == engine::LogLevel::Error && !IsLoadSummary(line)) _lines.push_back(line);
    });
  }
  // Puts the earlier sink back, so collectors that overlap must end in the reverse order of their
  // creation.
  ~ErrorLines() { engine::Log::SetSink(std::move(_previous)); }
  ErrorLines(const ErrorLines&) = delete;
  ErrorLines& operator=(const ErrorLines&) = delete;
  // The lines so far, emptied.
  std::vector<std::string> Take() { return std::exchange(_lines, {}); }

 private:
  std::vector<std::string> _lines;
  engine::Log::Sink _previous;
};


bool EndsWith(const std::string& text, const std::string& end) {
  // The length test comes first: without it a text shorter than the ending would make the unsigned
  // subtraction wrap round.
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool ReadFile(const fs::path& file, std::string& text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  // Reaching the end of the file is normal here; only bad() tells a real read error, so an empty
  // file still counts as read.
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

std::string StemOf(const std::string& path) {
  // Without a slash the search gives npos, and adding 1 wraps to 0, so the whole path is kept. The
  // name is cut at its first dot: "Settings/LocationsSettings.asset" gives "LocationsSettings".
  std::string stem = path.substr(path.find_last_of('/') + 1);
  return stem.substr(0, stem.find('.'));
}

// Every field of a content document, with the object it belongs to ("Level_1/Finish") and
// its path from the component or asset type ("LevelBase._localLevelInfos[0].LevelType").
using FieldVisit = std::function<void(const std::string& key, const Json& value, const std::string& object,
                                      const std::string& field)>;

// Visits a key before what lies under it. With the field "T", the document {"A": [{"B": 1}]}
// visits "T.A" and then "T.A[0].B". Array elements get no visit of their own, so a visitor that
// cares about a list of plain strings has to go through the array itself.
void WalkFields(const Json& json, const std::string& object, const std::string& field, const FieldVisit& visit) {
  if (json.is_object()) {
    for (auto it = json.begin(); it != json.end(); ++it) {
      const std::string path = field.empty() ? it.key() : field + "." + it.key();
      visit(it.key(), it.value(), object, path);
      WalkFields(it.value(), object, path, visit);
    }
  } else if (json.is_array()) {
    for (size_t i = 0; i < json.size(); ++i)
      WalkFields(json[i], object, field + "[" + std::to_string(i) + "]", visit);
  }
}

// Walks one object and everything nested in it, building labels from the root down. Parts of an
// unexpected JSON type are passed over, so a malformed file can't stop the walk.
void WalkObject(const Json& entry, const std::string& parent, const std::string& defaultName, const FieldVisit& visit) {
  if (!entry.is_object()) return;
  std::string name = defaultName;
  // An explicit name wins, then the stem of the prefab it is made from, then the caller's default.
  if (auto it = entry.find("name"); it != entry.end() && it->is_string()) name = it->get<std::string>();
  else if (auto p = entry.find("prefab"); p != entry.end() && p->is_string()) name = StemOf(p->get<std::string>());
  const std::string label = parent.empty() ? name : parent + "/" + name;
  auto typed = [&](const Json& part, const std::string& object) {
    if (!part.is_object()) return;
    auto type = part.find("type");
    auto fields = part.find("fields");
    if (type != part.end() && type->is_string() && fields != part.end())
      WalkFields(*fields, object, type->get<std::string>(), visit);
  };
  if (auto it = entry.find("components"); it != entry.end() && it->is_array())
    for (const Json& component : *it) typed(component, label);
  if (auto it = entry.find("overrides"); it != entry.end() && it->is_array())
    for (const Json& o : *it) {
      // An override without a usable path counts as ".", the object itself. Under the label
      // "Level_1", the path "Finish" gives "Level_1/Finish".
      std::string path = o.is_object() && o.contains("path") && o["path"].is_string() ? o["path"].get<std::string>() : ".";
      typed(o, path == "." || path.empty() ? label : label + "/" + path);
    }
  if (auto it = entry.find("children"); it != entry.end() && it->is_array())
    for (const Json& child : *it) WalkObject(child, label, "GameObject", visit);
  // A formation holds a single member description, which is walked like one more child.
  if (auto it = entry.find("formation"); it != entry.end() && it->is_object())
    if (auto member = it->find("member"); member != it->end()) WalkObject(*member, label, "GameObject", visit);
}

// A template, a settings asset or a scene, whichever the file is.
void WalkDocument(const std::string& file, const Json& document, const FieldVisit& visit) {
  if (!document.is_object()) return;
  // The file's ending picks the layout: an asset has its type and fields at the top, a scene has a
  // list of root objects, and anything else is taken as a single template object.
  if (EndsWith(file, ".asset")) {
    auto type = document.find("type");
    auto fields = document.find("fields");
    if (type != document.end() && type->is_string() && fields != document.end())
      WalkFields(*fields, StemOf(file), type->get<std::string>(), visit);
  } else if (EndsWith(file, ".scene")) {
    if (auto objects = document.find("objects"); objects != document.end() && objects->is_array())
      for (const Json& root : *objects) WalkObject(root, "", "GameObject", visit);
  } else {
    WalkObject(document, "", StemOf(file), visit);
  }
}

std::string LevelFile(const LevelInfo& info) {
  // A level whose link leads to no resource has no file of its own, so its problems are told
  // against the catalogue that lists it.
  const std::string& path = info.LevelTemplateAsset.ResourcePath();
  return path.empty() ? std::string(LocationsPath) + ".asset" : "Resources/" + path + ".prefab";
}

}  // namespace

void ContentChecker::Add(const std::string& file, const std::string& what) {
  const std::string line = file + ": " + what;
  // The set decides whether a line is new, and the vector keeps the order of discovery. Both must
  // be updated together.
  if (_seen.insert(line).second) _problems.push_back(line);
}

void ContentChecker::Add(const std::string& file, const std::string& object, const std::string& field,
                         const std::string& what) {
  Add(file, object + ": " + field + ": " + what);
}

void ContentChecker::AddLoaderLine(const std::string& line) {
  if (_seen.insert(line).second) _problems.push_back(line);
}

int ContentChecker::Run(std::ostream& out) {
  engine::RegisterPlatformTypes();
  RegisterGameTypes();
  // The root has to be set before the folder test and the passes, which all find their files
  // through it.
  engine::Resources::SetContentRoot(_options.contentDir.value_or(""));
  if (!fs::is_directory(engine::Resources::ContentRoot() / "Resources")) {
    Add(engine::Resources::ContentRoot().string(), "no Resources folder: not a content folder");
  } else {
    CheckResources();
    CheckTemplates();
    CheckScenes();
    CheckSoundDatabase();
    CheckLocalizationTables();
    CheckNames();
    // Drops what the earlier passes loaded, so the game session reads its content afresh.
    engine::Resources::Clear();
    CheckLevels();
  }
  for (const std::string& line : _problems) out << line << "\n";
  out << "content check: " << _files << " files, " << _levels << " levels built, " << _problems.size()
      << (_problems.size() == 1 ? " problem" : " problems") << "\n";
  return _problems.empty() ? 0 : 1;
}

void ContentChecker::CheckResources() {
  // One cache for the whole pass, so a file's problems come once, from the first load that
  // reached it.
  engine::Resources::Clear();
  for (const std::string& path : engine::Resources::AllResourcePaths()) {
    ++_files;
    // Made anew for each path, so a logged line is put down to the resource being loaded at that
    // moment.
    ErrorLines logged;
    engine::Object* loaded = engine::Resources::Load(path);
    for (const std::string& line : engine::Resources::LastErrors()) AddLoaderLine(line);
    for (const std::string& line : logged.Take()) Add("Resources/" + path, "loading: " + line);
    // Covers a load that failed without the loader giving a reason, so that it still leaves a
    // line.
    if (!loaded && engine::Resources::LastErrors().empty()) Add("Resources/" + path, "can't be loaded");
  }
}

void ContentChecker::CheckTemplates() {
  // Runs on the cache that CheckResources filled. Loading happens before the collector exists, so
  // only errors from placing the template are gathered here.
  for (const std::string& path : engine::Resources::AllResourcePaths()) {
    auto* original = engine::Resources::Load<engine::GameObject>(path);
    if (!original) continue;  // a settings asset, or already reported
    // Each template gets its own scene and engine, so nothing one leaves behind can affect the
    // next. The engine is declared after the scene it points to and is therefore destroyed first.
    engine::Scene live("ContentCheck", true);
    engine::Engine engine(std::make_unique<engine::VirtualClock>(), &live);
    ErrorLines logged;
    if (!engine::Object::Instantiate(original))
      Add("Resources/" + path + ".prefab", original->Name(), "(template)", "can't be placed in a scene");
    // Emptied by hand while the collector and the engine still live, so errors raised as the
    // objects are destroyed are counted too.
    live.Clear();
    for (const std::string& line : logged.Take())
      Add("Resources/" + path + ".prefab", original->Name() + ": placed in a scene: " + line);
  }
}

void ContentChecker::CheckScenes() {
  for (const std::string& name : engine::SceneLoader::AllSceneNames()) {
    ++_files;
    // Each scene loads its resources from scratch. A problem met again through a second scene is
    // dropped by the list of seen lines.
    engine::Resources::Clear();
    engine::Scene live(name, true);
    engine::Engine engine(std::make_unique<engine::VirtualClock>(), &live);
    ErrorLines logged;
    const bool loaded = engine::SceneLoader::Load(live, name);
    for (const std::string& line : engine::SceneLoader::LastErrors()) AddLoaderLine(line);
    live.Clear();
    // The log serves only as a fallback, for a scene that failed without any loader error to
    // explain it.
    if (!loaded && engine::SceneLoader::LastErrors().empty())
      for (const std::string& line : logged.Take()) Add("Scenes/" + name + ".scene", line);
  }
}

void ContentChecker::CheckSoundDatabase() {
  const std::string file = std::string("Resources/") + SoundManagerPath + ".prefab";
  auto* manager = engine::Resources::Load<SoundManager>(SoundManagerPath);
  if (!manager) {
    // With no database the set of sound names stays empty, which CheckNames takes as a sign to
    // skip sound names instead of reporting every one.
    Add(file, "SoundManager", "(component)", "missing: no sound name can be checked");
    return;
  }
  auto entries = [&](const std::vector<SoundDatabase::SoundInfo>& list, const std::string& field) {
    // Belongs to one list, so a name may appear once among the tracks and once among the effects
    // without being a duplicate.
    std::set<std::string> names;
    for (size_t i = 0; i < list.size(); ++i) {
      const std::string where = "SoundManager.soundDatabase." + field + "[" + std::to_string(i) + "]";
      const std::string name = list[i].SoundName();
      if (!list[i].Clip) Add(file, manager->gameObject()->Name(), where, "the sound '" + name + "' has no clip");
      if (name.empty()) continue;
      if (!names.insert(name).second)
        Add(file, manager->gameObject()->Name(), where, "the sound '" + name + "' is listed twice");
      // A sound without a clip is still registered: its fault is told once here, not again at each
      // field that names it.
      _soundNames.insert(name);
    }
  };
  entries(manager->SoundDatabase().audioTracks, "audioTracks");
  entries(manager->SoundDatabase().soundEffects, "soundEffects");
}

void ContentChecker::CheckLocalizationTables() {
  const fs::path folder = engine::Resources::ContentRoot() / "Localization";
  std::vector<fs::path> tables;
  std::error_code ec;
  // A folder that can't be opened yields no tables, and the missing English table is then reported
  // below.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->path().extension() == ".tsv") tables.push_back(it->path());
  // Directory order is unspecified; sorting keeps the report the same from run to run.
  std::sort(tables.begin(), tables.end());
  std::map<std::string, std::set<std::string>> keysOf;
  for (const fs::path& table : tables) {
    ++_files;
    const std::string file = "Localization/" + table.filename().string();
    std::string text;
    if (!ReadFile(table, text)) {
      Add(file, "can't be read");
      // The table gets no entry in keysOf, so an unreadable file is one problem and not one for
      // each of its keys.
      continue;
    }
    const std::vector<std::string> lines = LocalizationManager::SplitToLines(text);
    for (size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].empty()) continue;
      const size_t tab = lines[i].find('\t');
      // A line needs exactly one tab, and not at its start: "key", a tab and "text" passes, while
      // a second tab or an empty key fails. An empty text after the tab is accepted.
      if (tab == std::string::npos || tab == 0 || lines[i].find('\t', tab + 1) != std::string::npos)
        Add(file, "line " + std::to_string(i + 1) + ": not one key, a tab and a text");
    }
    // Creates the entry even when the table turns out empty, so such a table is told all the keys
    // it lacks.
    std::set<std::string>& keys = keysOf[file];
    for (const auto& [key, value] : LocalizationManager::SplitLines(lines)) keys.insert(key);
  }
  auto english = keysOf.find(EnglishTable);
  if (english == keysOf.end()) {
    Add(EnglishTable, "missing: the game falls back to it, and texts are checked against it");
    return;
  }
  _englishKeys = english->second;
  // Lets CheckNames tell an English table without keys from one that wasn't read; only in the
  // second case are keys left unchecked.
  _englishLoaded = true;
  for (const auto& [file, keys] : keysOf) {
    if (file == EnglishTable) continue;
    for (const std::string& key : _englishKeys)
      if (!keys.count(key)) Add(file, "key '" + key + "': missing (" + EnglishTable + " has it)");
    for (const std::string& key : keys)
      if (!_englishKeys.count(key)) Add(file, "key '" + key + "': not in " + EnglishTable);
  }
}

void ContentChecker::CheckNames() {
  const fs::path root = engine::Resources::ContentRoot();
  std::vector<std::string> files;
  for (const std::string& file : engine::Resources::ResourceFiles(root)) files.push_back("Resources/" + file);
  for (const std::string& name : engine::SceneLoader::AllSceneNames()) files.push_back("Scenes/" + name + ".scene");
  for (const std::string& file : files) {
    std::string text;
    Json document;
    try {
      if (!ReadFile(root / file, text)) continue;
      // The third argument makes bad JSON throw, which the catch below relies on to move on to the
      // next file.
      document = Json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception&) {
      continue;  // reported by the loading passes
    }
    auto soundName = [&](const Json& value, const std::string& object, const std::string& field) {
      // An empty name means no sound was chosen, which is allowed.
      if (!value.is_string() || value.get<std::string>().empty() || _soundNames.empty()) return;
      if (!_soundNames.count(value.get<std::string>()))
        Add(file, object, field,
            "no sound '" + value.get<std::string>() + "' in the sound database (" + SoundManagerPath + ")");
    };
    // Fields are recognised by key alone, whatever type holds them, so a new component is covered
    // as soon as its keys follow these names.
    WalkDocument(file, document, [&](const std::string& key, const Json& value, const std::string& object,
                                     const std::string& field) {
      if (key == "AssetGuid" && value.is_string()) {
        AssetLink link;
        link.AssetGuid = value.get<std::string>();
        // Two separate faults: the id may lead to no path at all, or to a path whose resource
        // doesn't exist.
        if (link.ResourcePath().empty())
          Add(file, object, field, "unknown asset id '" + link.AssetGuid + "' (not in StreamingAssets/guids)");
        else if (!engine::Resources::Exists(link.ResourcePath()))
          Add(file, object, field, "the asset id names '" + link.ResourcePath() + "', which is missing");
      } else if (EndsWith(key, "Sound")) {
        soundName(value, object, field);
      } else if (EndsWith(key, "Sounds") && value.is_array()) {
        // The elements are checked from here because WalkFields doesn't visit plain strings in an
        // array. The index is added to the field, as in "hitSounds[2]".
        for (size_t i = 0; i < value.size(); ++i) soundName(value[i], object, field + "[" + std::to_string(i) + "]");
      } else if (key == "localizationKey" && value.is_string() && !value.get<std::string>().empty()) {
        if (_englishLoaded && !_englishKeys.count(value.get<std::string>()))
          Add(file, object, field, "no localization key '" + value.get<std::string>() + "' in " + EnglishTable);
      } else if (key == "commonAsset" && value.is_string()) {
        // This path is relative to the content root, not to Resources. The error code makes a
        // failed lookup count as missing instead of throwing.
        std::error_code ec;
        if (!fs::is_regular_file(root / value.get<std::string>(), ec))
          Add(file, object, field, "no localization table '" + value.get<std::string>() + "'");
      }
    });
  }
}

void ContentChecker::CheckLevels() {
  // Declared before the session so that it outlives it: the session may still save while it shuts
  // down. Without a folder of its own, the check would write into the player's saves.
  ScratchFolder saves("crowdrun-check");
  if (saves.Path().empty()) {
    Add("(levels)", "can't make a save folder to build the levels in");
    return;
  }
  LaunchOptions options = _options;
  options.headless = true;
  options.saveDir = saves.Path().string();
  options.verbose = false;
  // Empty backends make the session fall back to a virtual clock, null audio and a renderer that
  // skips frames, so no window or device is needed.
  GameSession session(options, GameSessionBackends{});
  ErrorLines logged;
  std::string error;
  const bool started = session.Start(&error);
  // The first frame builds the level a fresh save stands at.
  session.RunFrames(LevelFrames);
  // The start-up builds the first level too; its problems are told with that level's build.
  const std::vector<std::string> startUp = logged.Take();
  // Error lines already told under a level's file. A start-up line found here is left out of the
  // start-up report, so the first level's faults aren't listed twice.
  std::set<std::string> fromLevels;
  // Reads the set by reference at the time of the call, so it has to run after the levels are
  // built. The early returns call it as well, since the start-up lines have already been taken
  // from the collector.
  auto reportStartUp = [&] {
    for (const std::string& line : startUp)
      if (!fromLevels.count(line)) Add("Scenes/Main.scene", "start-up: " + line);
  };
  if (!started) {
    reportStartUp();
    Add("Scenes/Main.scene", error);
    return;
  }
  LevelsManager* manager = LevelsManager::HasInstance() ? LevelsManager::Instance() : nullptr;
  LocationsSettings* catalogue = manager ? manager->CurrentLocationsSettings() : nullptr;
  if (!catalogue) {
    reportStartUp();
    Add("Scenes/Main.scene", "LevelsManager", "_currentLocationsSettings", "no level catalogue");
    return;
  }
  const std::string catalogueFile = "Resources/" + catalogue->ResourcePath() + ".asset";
  for (auto* list : {&catalogue->TutorialLocationInfos(), &catalogue->LocationInfos()}) {
    // Told apart by address, so the problem names the field of the catalogue that holds the list.
    const std::string listName = list == &catalogue->LocationInfos() ? "_locationInfos" : "_tutorialLocationInfos";
    for (size_t l = 0; l < list->size(); ++l) {
      LocationInfo& location = (*list)[l];
      const std::string where = "LocationsSettings." + listName + "[" + std::to_string(l) + "]";
      if (location.LocationLevels.empty()) Add(catalogueFile, location.LocationName, where, "the location has no levels");
      for (size_t i = 0; i < location.LocationLevels.size(); ++i) {
        LevelInfo& info = location.LocationLevels[i];
        const std::string file = LevelFile(info);
        const std::string entry = where + ".LocationLevels[" + std::to_string(i) + "]";
        if (!info.LevelTemplate()) {
          // Taking the lines also empties the collector, so they can't be blamed on the next
          // level.
          for (const std::string& line : logged.Take()) Add(catalogueFile, location.LocationName, entry, line);
          continue;
        }
        manager->CreateLevel(&info, &location);
        // The clock is virtual, so these frames pass without waiting. Errors from the delayed
        // set-up appear only now, which is why the log is read afterwards.
        session.RunFrames(LevelFrames);
        ++_levels;
        LevelBase* level = manager->CurrentLevel();
        // Worked out before the log is read, because it decides which of the lines below to leave
        // out.
        const bool noFinishMode = level && !level->FinishController();
        for (const std::string& line : logged.Take()) {
          // Recorded before the skip below, so a start-up copy of a skipped line is held back as
          // well.
          fromLevels.insert(line);
          // The level says so itself; the line below names the field.
          if (noFinishMode && line.find("no finish mode") != std::string::npos) continue;
          Add(file, "built headless: " + line);
        }
        if (!level) {
          Add(file, info.LevelTemplateAsset.Name(), "(level)", "building it gave no level");
          continue;
        }
        if (!level->FinishTrigger())
          Add(file, level->LevelName(), "LevelBase._finishTriger", "the level has no finish line");
        if (noFinishMode)
          Add(file, level->LevelName(), "LevelBase._localLevelInfos",
              "no finish mode for the level type '" + level->LevelType() + "'");
      }
    }
  }
  reportStartUp();
  // Ends the game while the collector is still in place, so errors logged on leaving are kept off
  // the output and not reported. The session's destructor then finds it already finished.
  session.Finish();
}
