#pragma once
// Reads one JSON object of a content recipe (sounds, meshes, icons). Every key must be known,
// so a misspelt field is an error instead of a silently ignored one. Problems are thrown as
// RecipeFields::Error with the field's path: "parts[2].radius: expected a number from 0 to 10".
#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/math/Math.h"

namespace engine {

class RecipeFields {
 public:
  using Json = nlohmann::json;

  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };

  [[noreturn]] static void Fail(const std::string& path, const std::string& problem);
  static std::string Join(const std::string& path, const std::string& key);
  // The path of the i-th entry of a list under path: "parts[3]".
  static std::string Item(const std::string& path, size_t i);
  static std::string Format(double v);
  // Reads a recipe file's JSON; false with "<file>: <problem>" in error.
  static bool ReadFile(const std::filesystem::path& file, Json& out, std::string& error);

  RecipeFields(const Json& json, std::string path, const std::set<std::string>& known);

  bool Has(const std::string& key) const { return _json.contains(key); }
  const std::string& Path() const { return _path; }
  std::string PathOf(const std::string& key) const { return Join(_path, key); }
  const Json& Raw(const std::string& key) const { return _json.at(key); }

  double Number(const std::string& key, double fallback, double lo, double hi) const;
  double RequiredNumber(const std::string& key, double lo, double hi) const;
  int Integer(const std::string& key, int fallback, int lo, int hi) const;
  std::string Choice(const std::string& key, const std::string& fallback, const std::vector<std::string>& options) const;
  // A non-empty string; fallback when absent (an empty fallback makes the key required).
  std::string Text(const std::string& key, const std::string& fallback) const;
  // A list of exactly count numbers, each from lo to hi; fallback when absent (an empty
  // fallback makes the key required).
  std::vector<double> Numbers(const std::string& key, size_t count, const std::vector<double>& fallback, double lo,
                              double hi) const;
  // A colour of 3 or 4 numbers from 0 to 1 (alpha 1 when left out); fallback when absent.
  Color ColorOf(const std::string& key, const Color& fallback) const;
  // A list (required, at least min entries).
  const Json& List(const std::string& key, size_t min) const;

 private:
  const Json& _json;
  std::string _path;
};

}  // namespace engine
