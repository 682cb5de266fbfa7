/*
 * Compiles a JSON sprite recipe into a size, a border and a shade function. Load reads the file
 * and passes the JSON to Build, which checks the fields and has ReadShape turn nested shape
 * objects into closures that return signed distances, negative inside. The closures own copies of
 * their numbers, so nothing refers to the JSON afterwards. A RecipeFields::Error thrown at any
 * depth ends up in Build, which turns it into false and a message.
 */
#include "platform/render/SpriteRecipe.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/render/SpriteShapes.h"
#include "platform/resources/RecipeFields.h"

namespace engine {
namespace {

using Json = nlohmann::json;
using Fields = RecipeFields;
using Distance = std::function<float(Vector2)>;

// Sprites are drawn into a 1024 pixel wide atlas with room for padding.
constexpr int MaxSide = 1000;
constexpr double MaxCoordinate = 4096;

// Takes the pair starting at index i: for a box, 0 gives the lower-left corner and 2 the
// upper-right. The caller must have made sure that both numbers exist.
Vector2 Point(const std::vector<double>& v, size_t i) {
  return Vector2(static_cast<float>(v[i]), static_cast<float>(v[i + 1]));
}

// Declared ahead because ReadShapes and ReadShape call each other.
Distance ReadShape(const Json& json, const std::string& path);

std::vector<Distance> ReadShapes(const Fields& f, const std::string& key, size_t min) {
  const Json& list = f.List(key, min);
  std::vector<Distance> shapes;
  // Each item passes on its own path, so an error deep in a nested shape can name the place.
  for (size_t i = 0; i < list.size(); ++i) shapes.push_back(ReadShape(list[i], RecipeFields::Item(f.PathOf(key), i)));
  return shapes;
}

// A shape is an object named by its one kind key: circle, box, polygon, segment, ring, union,
// intersect or subtract.
Distance ReadShape(const Json& json, const std::string& path) {
  static const std::vector<std::string> kinds{"circle", "box", "polygon", "segment", "ring", "union", "intersect", "subtract"};
  std::string kind;
  if (json.is_object())
    for (const std::string& k : kinds)
      if (json.contains(k)) {
        // The search goes on after the first match to catch a second kind: an object with both
        // "circle" and "box" is refused rather than read as a circle.
        if (!kind.empty()) RecipeFields::Fail(path, "a shape is one of " + kind + " or " + k + ", not both");
        kind = k;
      }
  if (kind.empty()) RecipeFields::Fail(path, "expected a shape (circle, box, polygon, segment, ring, union, intersect or subtract)");
  const double lo = -MaxCoordinate, hi = MaxCoordinate;
  if (kind == "circle") {
    Fields f(json, path, {"circle", "radius"});
    const Vector2 centre = Point(f.Numbers("circle", 2, {}, lo, hi), 0);
    const float radius = static_cast<float>(f.RequiredNumber("radius", 0, hi));
    return [=](Vector2 p) { return SpriteShapes::Circle(p, centre, radius); };
  }
  if (kind == "box") {
    Fields f(json, path, {"box", "radius"});
    const std::vector<double> corners = f.Numbers("box", 4, {}, lo, hi);
    const Vector2 a = Point(corners, 0), b = Point(corners, 2);
    // Equal sides fail too, so a box without area is refused.
    if (!(a.x < b.x && a.y < b.y)) RecipeFields::Fail(f.PathOf("box"), "expected [left, bottom, right, top] with left < right and bottom < top");
    const float radius = static_cast<float>(f.Number("radius", 0, 0, hi));
    return [=](Vector2 p) { return SpriteShapes::RoundedBox(p, a, b, radius); };
  }
  if (kind == "polygon") {
    Fields f(json, path, {"polygon"});
    const Json& list = f.List("polygon", 3);
    std::vector<Vector2> points;
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      if (!e.is_array() || e.size() != 2 || !e[0].is_number() || !e[1].is_number())
        RecipeFields::Fail(RecipeFields::Item(f.PathOf("polygon"), i), "expected a point [x, y]");
      points.emplace_back(e[0].get<float>(), e[1].get<float>());
    }
    return [points](Vector2 p) { return SpriteShapes::Polygon(p, points); };
  }
  if (kind == "segment") {
    Fields f(json, path, {"segment", "radius"});
    const std::vector<double> ends = f.Numbers("segment", 4, {}, lo, hi);
    const Vector2 a = Point(ends, 0), b = Point(ends, 2);
    if (a == b) RecipeFields::Fail(f.PathOf("segment"), "the two ends are the same point");
    const float radius = static_cast<float>(f.RequiredNumber("radius", 0, hi));
    return [=](Vector2 p) { return SpriteShapes::Segment(p, a, b, radius); };
  }
  if (kind == "ring") {
    Fields f(json, path, {"ring", "width"});
    // The value is itself a shape, so any kind can be outlined. A ring of width 10 around a circle
    // of radius 63 gives the same outline as the built-in "ring".
    const Distance inner = ReadShape(f.Raw("ring"), f.PathOf("ring"));
    const float width = static_cast<float>(f.RequiredNumber("width", 0, hi));
    return [=](Vector2 p) { return SpriteShapes::Ring(inner(p), width); };
  }
  if (kind == "subtract") {
    Fields f(json, path, {"subtract"});
    const std::vector<Distance> parts = ReadShapes(f, "subtract", 2);
    // The minimum of two is asked for above; this catches three or more.
    if (parts.size() != 2) RecipeFields::Fail(f.PathOf("subtract"), "expected [shape, shape to cut out of it]");
    // The second distance is negated to turn that shape inside out. A point at -5 in the first and
    // -2 in the second gives max(-5, 2) = 2, outside, so it is cut away.
    return [parts](Vector2 p) { return std::max(parts[0](p), -parts[1](p)); };
  }
  // Just union and intersect are left here. At least one part is required, so parts[0] exists in
  // both closures.
  Fields f(json, path, {kind});
  const std::vector<Distance> parts = ReadShapes(f, kind, 1);
  if (kind == "union")
    return [parts](Vector2 p) {
      float d = parts[0](p);
      // The nearest shape decides: distances -3 and 4 give -3, inside the union.
      for (size_t i = 1; i < parts.size(); ++i) d = std::min(d, parts[i](p));
      return d;
    };
  return [parts](Vector2 p) {
    float d = parts[0](p);
    // The farthest shape decides: distances -3 and 4 give 4, outside the intersection.
    for (size_t i = 1; i < parts.size(); ++i) d = std::max(d, parts[i](p));
    return d;
  };
}

}  // namespace

bool SpriteRecipe::Build(const nlohmann::json& recipe, SpriteRecipe& out, std::string& error) {
  try {
    Fields top(recipe, "", {"comment", "size", "border", "shape", "level", "shading"});
    const std::vector<double> size = top.Numbers("size", 2, {}, 1, MaxSide);
    // The numbers arrive as doubles, so 64.5 differs from its cast, 64, and is refused.
    if (size[0] != static_cast<int>(size[0]) || size[1] != static_cast<int>(size[1]))
      RecipeFields::Fail("size", "expected whole numbers of pixels");
    const std::vector<double> border = top.Numbers("border", 4, {0, 0, 0, 0}, 0, MaxSide);
    if (!top.Has("shape")) RecipeFields::Fail("shape", "missing");
    const Distance shape = ReadShape(top.Raw("shape"), "shape");
    const float level = static_cast<float>(top.Number("level", 1, 0, 1));
    // Later regions paint over earlier ones.
    std::vector<std::pair<Distance, float>> regions;
    // Shading may be left out, and the whole sprite then has the base level.
    if (top.Has("shading")) {
      const Json& list = top.List("shading", 1);
      for (size_t i = 0; i < list.size(); ++i) {
        Fields f(list[i], RecipeFields::Item("shading", i), {"inside", "level"});
        if (!f.Has("inside")) RecipeFields::Fail(f.PathOf("inside"), "missing");
        regions.emplace_back(ReadShape(f.Raw("inside"), f.PathOf("inside")),
                             static_cast<float>(f.RequiredNumber("level", 0, 1)));
      }
    }
    // The result is written only after everything has been read, so a recipe refused above leaves
    // it untouched.
    out.width = static_cast<int>(size[0]);
    out.height = static_cast<int>(size[1]);
    out.border = Vector4(border[0], border[1], border[2], border[3]);
    // Captured by value, since the function outlives this call. Alpha comes from the main shape
    // alone, so a region reaching beyond it paints nothing there.
    out.shade = [shape, level, regions](Vector2 p) {
      float grey = level;
      // No early exit: the last region containing the point wins. With regions of 0.8 and 0.5 both
      // around it, the grey is 0.5.
      for (const auto& [inside, regionLevel] : regions)
        if (inside(p) < 0.f) grey = regionLevel;
      return Color(grey, grey, grey, SpriteShapes::Coverage(shape(p)));
    };
    return true;
  } catch (const RecipeFields::Error& e) {
    error = e.what();
    return false;
  }
}

bool SpriteRecipe::Load(const std::filesystem::path& file, SpriteRecipe& out, std::string& error) {
  nlohmann::json recipe;
  if (!RecipeFields::ReadFile(file, recipe, error)) return false;
  if (Build(recipe, out, error)) return true;
  // Build knows only the fields, so the file is named here.
  error = file.string() + ": " + error;
  return false;
}

}  // namespace engine
