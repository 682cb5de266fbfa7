/*
 * Checks how reflected fields are read from and written to JSON. Tuning names its fields once in
 * Reflect, and FieldTraits uses that list in both directions. Load parses a text, fills a Tuning
 * and hands back the errors gathered on the way. The tests then look at both the errors and the
 * object, for good values, bad values and over-long lists.
 */
#include <gtest/gtest.h>

#include "platform/scene/Reflection.h"

using namespace engine;

namespace {

enum class Team { None = 0, Player = 1, Enemy = 2 };

struct Tuning {
  int count = 7;
  unsigned char small = 1;
  float speed = 1.5f;
  Team team = Team::None;
  Color tint;
  std::vector<int> lanes;
  void Reflect(Visitor& v) {
    v("count", count);
    v("small", small);
    v("speed", speed);
    v("team", team);
    v("tint", tint);
    v("lanes", lanes);
  }
};

}  // namespace

ENGINE_ENUM_NAMES(Team, {"None", Team::None}, {"Player", Team::Player}, {"Enemy", Team::Enemy})

namespace {

// Errors are collected in the context instead of ending the read, so a test can check the messages
// together with what was left in the object.
std::vector<std::string> Load(Tuning& t, const char* text) {
  LoadContext ctx;
  FieldTraits<Tuning>::FromJson(t, Json::parse(text), ctx);
  return ctx.errors;
}

TEST(ReflectionTest, ReadsAuthoredValuesOfEveryKind) {
  Tuning t;
  auto errors = Load(t, R"({"count": 3, "speed": 2.25, "team": "Enemy", "tint": "#FF800080", "lanes": [1, 2]})");
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(t.count, 3);
  EXPECT_FLOAT_EQ(t.speed, 2.25f);
  EXPECT_EQ(t.team, Team::Enemy);
  // The digits run red, green, blue, alpha: in #FF800080 the second and fourth pairs are 80 hex,
  // so green and alpha are both 128 / 255.
  EXPECT_FLOAT_EQ(t.tint.g, 128 / 255.f);
  EXPECT_FLOAT_EQ(t.tint.a, 128 / 255.f);
  EXPECT_EQ(t.lanes, (std::vector<int>{1, 2}));

  Json out;
  SerializeContext sctx;
  FieldTraits<Tuning>::ToJson(t, out, sctx);
  EXPECT_EQ(out["team"], "Enemy");
  Tuning back;
  EXPECT_TRUE(Load(back, out.dump().c_str()).empty());
  EXPECT_EQ(back.team, Team::Enemy);
  EXPECT_EQ(back.lanes, t.lanes);
}

TEST(ReflectionTest, BadValuesKeepDefaultsAndSayWhere) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"count": 1e20})", "count: number 1e+20 is out of range"},
      {R"({"count": 2.5})", "count: expected a whole number"},
      {R"({"small": 300})", "small: number 300 is out of range"},
      {R"({"small": -1})", "small: number -1 is out of range"},
      {R"({"speed": "fast"})", "speed: expected a number"},
      {R"({"team": "Boss"})", "team: unknown enum value 'Boss'"},
      {R"({"tint": "#12"})", "tint: expected a colour"},
      {R"({"lanes": 4})", "lanes: expected a list"},
      {R"({"sped": 1})", "unknown field 'sped'"},
  };
  // Every text holds one fault, so one error is expected and the checked fields must still have
  // their defaults. 300 and -1 must be refused, not wrapped into the unsigned char.
  for (const auto& c : cases) {
    Tuning t;
    auto errors = Load(t, c.json);
    ASSERT_EQ(errors.size(), 1u) << c.json;
    EXPECT_NE(errors[0].find(c.message), std::string::npos) << errors[0];
    EXPECT_EQ(t.count, 7);
    EXPECT_EQ(t.small, 1);
    EXPECT_FLOAT_EQ(t.speed, 1.5f);
  }
}

TEST(ReflectionTest, AListLongerThanTheLimitIsRefusedWithItsLengthAndOneAtTheLimitIsRead) {
  // One entry too many refuses the whole list: lanes stays empty and is not cut to the first
  // 100000 entries.
  for (const std::size_t length : {MaxListEntries, MaxListEntries + 1}) {
    SCOPED_TRACE(length);
    Json document = {{"lanes", Json(std::vector<int>(length, 3))}};
    Tuning t;
    const auto errors = Load(t, document.dump().c_str());
    if (length <= MaxListEntries) {
      EXPECT_TRUE(errors.empty());
      EXPECT_EQ(t.lanes.size(), length);
    } else {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("lanes: a list of 100001 entries is longer than the limit of 100000"), std::string::npos)
          << errors[0];
      EXPECT_EQ(t.lanes, (std::vector<int>{}));
    }
  }
}

}  // namespace
