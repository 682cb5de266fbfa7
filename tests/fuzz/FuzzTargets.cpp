#include "FuzzTargets.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/CommandLine.h"
#include "audio/LocalizationManager.h"
#include "flow/GameTypes.h"
#include "core/SingletonRegistry.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/Synth.h"
#include "platform/audio/WavFile.h"
#include "platform/resources/AssetIds.h"
#include "platform/resources/Layers.h"
#include "platform/resources/Resources.h"
#include "platform/resources/SceneLoader.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Clock.h"
#include "platform/scene/PlatformTypes.h"
#include "platform/scene/Scene.h"
#include "platform/storage/JsonFile.h"
#include "platform/storage/PrefsStore.h"
#include "platform/storage/SaveStore.h"
#include "services/DeepLinkHandler.h"
#include "services/GeoDataInfo.h"
#include "services/RemoteUtils.h"
#include "utils/GuidMapper.h"

namespace fs = std::filesystem;

namespace {

std::string Text(const std::uint8_t* data, std::size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// One scratch folder per process, emptied before every input.
const fs::path& Scratch() {
  static const fs::path folder = [] {
    fs::path path = fs::temp_directory_path() / ("crowdrun-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(path);
    return path;
  }();
  return folder;
}

fs::path FreshScratch() {
  std::error_code ignored;
  for (const auto& entry : fs::directory_iterator(Scratch(), ignored)) fs::remove_all(entry.path(), ignored);
  return Scratch();
}

void WriteFile(const fs::path& path, const std::uint8_t* data, std::size_t size) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Loading templates and scenes needs the types and a running engine; made once per process.
engine::Scene& FuzzScene() {
  static engine::Scene* scene = [] {
    engine::RegisterPlatformTypes();
    RegisterGameTypes();
    static engine::Scene s("Fuzz", true);
    static engine::Engine e(std::make_unique<engine::VirtualClock>(1.0 / 60.0), &s);
    return &s;
  }();
  return *scene;
}

// The save store reads a damaged file as defaults (setting it aside) and writes back valid JSON.
void SaveFile(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = FreshScratch();
  WriteFile(folder / engine::SaveStore::DefaultFile, data, size);
  engine::SaveStore store(folder, engine::WriteDurability::Unsynced);
  store.Load<int>("completed_levels_count", 0);
  store.Load<std::string>("player_name", "");
  store.Load<engine::SaveStore::TimePoint>("last_date", {});
  store.Load<std::vector<int>>("list", {});
  store.LoadJson("last_level_info");
  store.Save("completed_levels_count", 1);
  engine::SaveStore again(folder, engine::WriteDurability::Unsynced);
  if (again.Load<int>("completed_levels_count", 0) != 1) __builtin_trap();  // the write-back was lost
}

void Prefs(const std::uint8_t* data, std::size_t size) {
  const fs::path folder = FreshScratch();
  WriteFile(folder / engine::PrefsStore::FileName, data, size);
  engine::SaveStore saves(folder, engine::WriteDurability::Unsynced);
  engine::PrefsStore prefs(saves);
  prefs.GetInt("sound", 1);
  prefs.HasKey("vibration");
  prefs.SetInt("sound", 0);
  engine::PrefsStore again(saves);
  if (again.GetInt("sound", 1) != 0) __builtin_trap();
}

// A content root holding just the input under the given name.
void LoadResource(const std::uint8_t* data, std::size_t size, const char* file) {
  FuzzScene();
  const fs::path root = FreshScratch();
  WriteFile(root / "Resources" / file, data, size);
  engine::Resources::SetContentRoot(root);
  engine::Resources::Load("Fuzz");
  engine::Resources::Clear();
  engine::Resources::SetContentRoot({});
}

void Prefab(const std::uint8_t* data, std::size_t size) { LoadResource(data, size, "Fuzz.prefab"); }
// Settings assets: animation clips, animator controllers and every game asset type.
void Asset(const std::uint8_t* data, std::size_t size) { LoadResource(data, size, "Fuzz.asset"); }

void SceneFile(const std::uint8_t* data, std::size_t size) {
  engine::Scene& scene = FuzzScene();
  const fs::path root = FreshScratch();
  WriteFile(root / "Scenes" / "Fuzz.scene", data, size);
  engine::Resources::SetContentRoot(root);
  engine::SceneLoader::Load(scene, "Fuzz");
  scene.Clear();
  engine::Resources::Clear();
  engine::Resources::SetContentRoot({});
}

void IdentifierMap(const std::uint8_t* data, std::size_t size) {
  const std::string text = Text(data, size);
  std::vector<std::string> problems;
  const auto entries = engine::AssetIds::ParseMap(text, &problems);
  // What the map writer makes of the entries reads back as the same entries.
  if (engine::AssetIds::ParseMap(engine::AssetIds::FormatMap(entries)).size() != entries.size()) __builtin_trap();
  // The game's own reader of the shipped map, as at start-up.
  const fs::path root = FreshScratch();
  WriteFile(root / "StreamingAssets" / "guids", data, size);
  engine::Resources::SetContentRoot(root);
  GuidMapper::Parse();
  GuidMapper::GuidToAssetPath("00000000000000000000000000000000");
  SingletonRegistry::ResetAll();
  engine::Resources::SetContentRoot({});
}

void LayerSettings(const std::uint8_t* data, std::size_t size) {
  const fs::path path = FreshScratch() / "layers.json";
  WriteFile(path, data, size);
  engine::Layers::Load(path);
  engine::Layers::NameToLayer("Character");
  engine::Layers::LayerToName(31);
  engine::Layers::Reset();
}

void SoundRecipe(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> wav;
  std::string error;
  engine::Synth::RenderWav(Text(data, size), "fuzz.json", wav, error);
}

void Wav(const std::uint8_t* data, std::size_t size) {
  std::string error;
  engine::WavFile::Decode(std::vector<std::uint8_t>(data, data + size), "fuzz.wav", error);
}

// Arguments separated by zero bytes, as the shell hands them over.
void CommandLineArgs(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args{"crowdrun"};
  std::string current;
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      args.push_back(current);
      current.clear();
    } else {
      current.push_back(static_cast<char>(data[i]));
    }
  }
  args.push_back(current);
  LaunchOptions options;
  std::string error;
  CommandLine::Parse(args, options, error);
}

// A date as saved: whatever parses must come back unchanged through the writer.
void SavedDate(const std::uint8_t* data, std::size_t size) {
  const auto parsed = engine::SaveStore::ParseDate(Text(data, size));
  if (!parsed) return;
  const auto again = engine::SaveStore::ParseDate(engine::SaveStore::FormatDate(*parsed));
  if (!again || *again != *parsed) __builtin_trap();
}

// A translation table: every key read is one line's first column, so it never holds a tab or
// a line break, and whatever the casing does to a text stays a text of the same table.
void LocalizationTable(const std::uint8_t* data, std::size_t size) {
  using MonetizationFramework::Localization::CaseType;
  using MonetizationFramework::Localization::LocalizationManager;
  for (const auto& [key, text] : LocalizationManager::GetLocalizationDictionary(Text(data, size))) {
    if (key.find_first_of("\t\n") != std::string::npos) __builtin_trap();
    const std::string shown = LocalizationManager::Unescape(text);
    LocalizationManager::ChangeCase(shown, CaseType::Upper);
    LocalizationManager::ChangeCase(shown, CaseType::Lower);
  }
}

// A remote document as the geo-location service answers: what parses is written back and
// reads again as the same answer.
void RemoteDocument(const std::uint8_t* data, std::size_t size) {
  GeoDataInfo parsed;
  std::string problem;
  if (!RemoteUtils::Parse(Text(data, size), GeoDataInfo{}, parsed, problem)) return;
  const std::string written = engine::Json{{"status", parsed.status}, {"country", parsed.country}}.dump();
  GeoDataInfo again;
  if (!RemoteUtils::Parse(written, GeoDataInfo{}, again, problem)) __builtin_trap();
  if (again.status != parsed.status || again.country != parsed.country) __builtin_trap();
}

// A marketing link: an accepted key is short and plain and reads the same with the scheme;
// what the log shows of any link is printable and short.
void DeepLink(const std::uint8_t* data, std::size_t size) {
  const std::string link = Text(data, size);
  const std::string shown = DeepLinkHandler::Shown(link);
  if (shown.size() > 80) __builtin_trap();
  for (unsigned char c : shown)
    if (c < 0x20 || c > 0x7e) __builtin_trap();
  std::string key;
  std::string problem;
  if (!DeepLinkHandler::ParseLink(link, key, problem)) return;
  if (key.empty() || key.size() > DeepLinkHandler::MaxKeyLength) __builtin_trap();
  std::string again;
  if (!DeepLinkHandler::ParseLink(DeepLinkHandler::Scheme + key, again, problem) || again != key) __builtin_trap();
}

}  // namespace

const std::vector<FuzzTarget>& FuzzTargets() {
  static const std::vector<FuzzTarget> targets = {
      {"save_file", SaveFile, "json.dict", {"content/Resources/Settings/*.asset"}},
      {"prefs", Prefs, "json.dict", {"content/ProjectSettings/*"}},
      {"prefab", Prefab, "json.dict", {"content/Resources/*.prefab"}},
      {"asset", Asset, "json.dict", {"content/Resources/*.asset"}},
      {"scene", SceneFile, "json.dict", {"content/Scenes/*"}},
      {"identifier_map", IdentifierMap, "text.dict", {"content/StreamingAssets/guids"}},
      {"layers", LayerSettings, "json.dict", {"content/ProjectSettings/layers.json"}},
      {"sound_recipe", SoundRecipe, "json.dict", {"content/Audio/*.json"}},
      {"wav", Wav, "text.dict", {"audio/*.wav"}},
      {"command_line", CommandLineArgs, "text.dict", {}},
      {"saved_date", SavedDate, "text.dict", {}},
      {"localization", LocalizationTable, "text.dict", {"content/Localization/*.tsv"}},
      {"remote_document", RemoteDocument, "json.dict", {}},
      {"deep_link", DeepLink, "text.dict", {}},
  };
  return targets;
}

const FuzzTarget* FindFuzzTarget(std::string_view name) {
  for (const FuzzTarget& target : FuzzTargets())
    if (name == target.name) return &target;
  return nullptr;
}
