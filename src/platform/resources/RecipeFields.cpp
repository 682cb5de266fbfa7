/*
 * Reads the fields of one JSON object with strict checks and throws on the first problem, with the
 * field's path in the message. The constructor rejects unknown keys before any field is read. The
 * readers then test presence, JSON type and range in that order, so a value taken from the
 * document lies within the caller's limits, while a fallback is returned unchecked. Join and Item
 * build the paths, so nested objects report their full position. ReadFile differs: it hands back
 * an unreadable file or a syntax error as false plus a message.
 */
#include "platform/resources/RecipeFields.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

namespace engine {

// An empty path means the top-level object, so the problem then stands alone without a leading
// colon.
void RecipeFields::Fail(const std::string& path, const std::string& problem) {
  throw Error(path.empty() ? problem : path + ": " + problem);
}

// "parts[2]" and "radius" give "parts[2].radius"; an empty path gives just "radius", with no
// leading dot.
std::string RecipeFields::Join(const std::string& path, const std::string& key) {
  return path.empty() ? key : path + "." + key;
}

std::string RecipeFields::Item(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

// Stream output drops trailing zeros, so a limit of 10.0 reads "10" in a message, where
// std::to_string would give "10.000000".
std::string RecipeFields::Format(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

bool RecipeFields::ReadFile(const std::filesystem::path& file, Json& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = file.string() + ": cannot be read";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  try {
    // The assignment happens only once the whole text has parsed, so a syntax error leaves the
    // caller's out unchanged.
    out = Json::parse(text);
  } catch (const Json::parse_error& e) {
    error = file.string() + ": not valid JSON (" + e.what() + ")";
    return false;
  }
  return true;
}

// Keeps a reference to json, not a copy, so the document must outlive this reader.
RecipeFields::RecipeFields(const Json& json, std::string path, const std::set<std::string>& known)
    : _json(json), _path(std::move(path)) {
  if (!_json.is_object()) Fail(_path, "expected an object");
  for (auto it = _json.begin(); it != _json.end(); ++it)
    if (!known.count(it.key())) Fail(Join(_path, it.key()), "unknown field");
}

double RecipeFields::Number(const std::string& key, double fallback, double lo, double hi) const {
  if (!Has(key)) return fallback;
  return RequiredNumber(key, lo, hi);
}

double RecipeFields::RequiredNumber(const std::string& key, double lo, double hi) const {
  if (!Has(key)) Fail(PathOf(key), "missing");
  const Json& j = _json.at(key);
  if (!j.is_number()) Fail(PathOf(key), "expected a number from " + Format(lo) + " to " + Format(hi));
  double v = j.get<double>();
  // Written as a negated "in range" test so that NaN, which fails both comparisons, is rejected
  // too.
  if (!(v >= lo && v <= hi))
    Fail(PathOf(key), "expected a number from " + Format(lo) + " to " + Format(hi) + ", got " + Format(v));
  return v;
}

int RecipeFields::Integer(const std::string& key, int fallback, int lo, int hi) const {
  if (!Has(key)) return fallback;
  const Json& j = _json.at(key);
  // 3.0 is stored as a floating-point number and is refused here; only 3 counts as whole.
  if (!j.is_number_integer())
    Fail(PathOf(key), "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  // The range is checked in 64 bits before narrowing: 4294967297 cast straight to a 32-bit int
  // would become 1 and could pass.
  long long v = j.get<long long>();
  if (v < lo || v > hi)
    Fail(PathOf(key), "expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
                          std::to_string(v));
  return static_cast<int>(v);
}

std::string RecipeFields::Choice(const std::string& key, const std::string& fallback,
                                 const std::vector<std::string>& options) const {
  std::string list;
  for (const auto& o : options) list += (list.empty() ? "" : ", ") + o;
  if (!Has(key)) {
    // An empty fallback makes the key required. A non-empty one is not compared with the options.
    if (fallback.empty()) Fail(PathOf(key), "missing (one of " + list + ")");
    return fallback;
  }
  const Json& j = _json.at(key);
  if (!j.is_string()) Fail(PathOf(key), "expected one of " + list);
  std::string v = j.get<std::string>();
  if (std::find(options.begin(), options.end(), v) == options.end())
    Fail(PathOf(key), "unknown value '" + v + "' (expected one of " + list + ")");
  return v;
}

std::string RecipeFields::Text(const std::string& key, const std::string& fallback) const {
  if (!Has(key)) {
    if (fallback.empty()) Fail(PathOf(key), "missing");
    return fallback;
  }
  const Json& j = _json.at(key);
  // An empty string that is present is an error even when a fallback exists; the fallback covers
  // only an absent key.
  if (!j.is_string() || j.get<std::string>().empty()) Fail(PathOf(key), "expected a name");
  return j.get<std::string>();
}

std::vector<double> RecipeFields::Numbers(const std::string& key, size_t count, const std::vector<double>& fallback,
                                          double lo, double hi) const {
  if (!Has(key)) {
    if (fallback.empty()) Fail(PathOf(key), "missing");
    return fallback;
  }
  const Json& j = _json.at(key);
  const std::string expected = "expected " + std::to_string(count) + " numbers from " + Format(lo) + " to " + Format(hi);
  if (!j.is_array() || j.size() != count) Fail(PathOf(key), expected);
  std::vector<double> out;
  for (const Json& e : j) {
    if (!e.is_number()) Fail(PathOf(key), expected);
    double v = e.get<double>();
    if (!(v >= lo && v <= hi)) Fail(PathOf(key), expected + ", got " + Format(v));
    out.push_back(v);
  }
  return out;
}

Color RecipeFields::ColorOf(const std::string& key, const Color& fallback) const {
  if (!Has(key)) return fallback;
  const Json& raw = _json.at(key);
  // Anything but a four-entry array is read as three numbers, so a list of two, or a plain string,
  // fails in Numbers with "expected 3 numbers from 0 to 1".
  const size_t count = raw.is_array() && raw.size() == 4 ? 4 : 3;
  const std::vector<double> v = Numbers(key, count, {}, 0, 1);
  return Color(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]),
               count == 4 ? static_cast<float>(v[3]) : 1.f);
}

// The result refers into the document given to the constructor, so it lives only as long as that
// does. A min of 0 accepts an empty list.
const RecipeFields::Json& RecipeFields::List(const std::string& key, size_t min) const {
  if (!Has(key)) Fail(PathOf(key), "missing");
  const Json& j = _json.at(key);
  if (!j.is_array() || j.size() < min)
    Fail(PathOf(key), min > 0 ? "expected a list of at least " + std::to_string(min) : "expected a list");
  return j;
}

}  // namespace engine
