/*
 * Keeps one process-wide table of 32 layer names and answers lookups in both directions. The
 * lookups load the default file on first use through EnsureLoaded, while Load replaces the table
 * at once from a given path. Parse fills a separate table that is taken over only when the whole
 * document is valid; any problem puts the fallback table in place instead.
 */
#include "platform/resources/Layers.h"

#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <iterator>
#include <set>
#include <system_error>

#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"

namespace engine {
namespace {

using Table = std::array<std::string, Layers::Count>;

// What is left when the project's table cannot be read: layer 0 is always "Default".
Table Fallback() {
  Table t;
  t[0] = "Default";
  return t;
}

struct LayerState {
  Table table = Fallback();
  bool loaded = false;
};

LayerState& TheLayers() {
  static LayerState s;
  return s;
}

void EnsureLoaded() {
  if (!TheLayers().loaded) Layers::Load(Layers::DefaultPath());
}

// Empty when the document is a valid table; otherwise the first problem found.
std::string Parse(const nlohmann::json& doc, Table& table) {
  if (!doc.is_object()) return "expected an object";
  for (auto it = doc.begin(); it != doc.end(); ++it)
    // The collision matrix will live beside the names; it is not read yet.
    if (it.key() != "layers" && it.key() != "collisionMatrix") return "unknown key '" + it.key() + "'";
  auto layers = doc.find("layers");
  if (layers == doc.end() || !layers->is_array()) return "\"layers\" must be a list";
  // Starts with no names at all, so layer 0 is "Default" here only when the file says so. An empty
  // slot means the index is still free, which is why empty names are refused below.
  table = Table{};
  std::set<std::string> names;
  for (size_t i = 0; i < layers->size(); ++i) {
    const auto& e = (*layers)[i];
    std::string where = "layers[" + std::to_string(i) + "]: ";
    if (!e.is_object()) return where + "expected { \"index\": n, \"name\": \"...\" }";
    for (auto it = e.begin(); it != e.end(); ++it)
      if (it.key() != "index" && it.key() != "name") return where + "unknown key '" + it.key() + "'";
    auto index = e.find("index");
    auto name = e.find("name");
    if (index == e.end() || !index->is_number_integer()) return where + "\"index\" must be a whole number";
    if (name == e.end() || !name->is_string() || name->get<std::string>().empty())
      return where + "\"name\" must be a non-empty string";
    long long n = index->get<long long>();
    if (n < 0 || n >= Layers::Count) return where + "index " + std::to_string(n) + " is outside 0..31";
    if (!table[n].empty()) return where + "index " + std::to_string(n) + " is named twice";
    std::string text = name->get<std::string>();
    if (!names.insert(text).second) return where + "name '" + text + "' is used twice";
    // The index decides the slot, not the place in the list: an entry with index 8 fills table[8]
    // even when it comes first.
    table[n] = text;
  }
  return {};
}

}  // namespace

std::filesystem::path Layers::DefaultPath() { return Resources::ContentRoot() / "ProjectSettings" / "layers.json"; }

bool Layers::Load(const std::filesystem::path& path) {
  LayerState& s = TheLayers();
  // Set before the file is read, so a missing or broken file is reported once and not again on
  // every lookup. Reset clears it.
  s.loaded = true;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    s.table = Fallback();
    Log::Error("Layers: there is no " + path.string() + "; no layer but \"Default\" (0) has a name");
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string problem;
  Table table;
  try {
    // The last two arguments make the parser throw on bad JSON and skip comments.
    problem = Parse(nlohmann::json::parse(text, nullptr, true, true), table);
  } catch (const std::exception& e) {
    problem = std::string("bad JSON: ") + e.what();
  }
  if (!problem.empty()) {
    s.table = Fallback();
    Log::Error("Layers: " + path.string() + ": " + problem + "; no layer but \"Default\" (0) has a name");
    return false;
  }
  s.table = table;
  return true;
}

void Layers::Reset() {
  TheLayers().table = Fallback();
  TheLayers().loaded = false;
}

int Layers::NameToLayer(const std::string& name) {
  // Unnamed slots hold an empty string, so without this check an empty name would match the first
  // of them.
  if (name.empty()) return -1;
  EnsureLoaded();
  const Table& t = TheLayers().table;
  for (int i = 0; i < Count; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= Count) return {};
  EnsureLoaded();
  return TheLayers().table[layer];
}

}  // namespace engine
