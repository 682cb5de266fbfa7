/*
 * Checks how an AnimatorController turns authored states, parameters and transitions into indices
 * and per-state lists, and how it reports data it cannot use. Some tests build the controller
 * through Base and the Add calls, others read it from JSON through reflection. Compiling happens
 * on an explicit Compile or on the next query after an edit, and its findings end up in Problems.
 * No engine runs and no Animator is involved, so these tests cover the data alone and not its
 * playback.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AnimationTestRig.h"
#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Log.h"

namespace engine::animtest {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorParameterType;

// Two states, one parameter of each type, and whatever the case adds.
std::unique_ptr<AnimatorController> Base(AnimationClip* clip) {
  // The order fixes the indices that the tests compare against: parameters f, i, b, t are 0 to 3,
  // and states A and B are 0 and 1.
  auto c = std::make_unique<AnimatorController>();
  c->AddParameter("f", Type::Float);
  c->AddParameter("i", Type::Int);
  c->AddParameter("b", Type::Bool);
  c->AddParameter("t", Type::Trigger);
  c->AddState("A", clip);
  c->AddState("B", clip);
  return c;
}

TEST(AnimatorController, BrokenTransitionsAreReportedAndNeverTaken) {
  AnimationClip clip;
  // Each case makes one mistake in an otherwise complete controller. The text in problem is a
  // fragment that must turn up both in Problems and in the log.
  struct Case {
    const char* label;
    std::function<void(AnimatorController&)> add;
    const char* problem;
  };
  const Case cases[] = {
      {"unknown source", [](auto& c) { c.AddTransition("Nowhere", "B", {When("b")}); }, "unknown source state 'Nowhere'"},
      {"unknown target", [](auto& c) { c.AddTransition("A", "Nowhere", {When("b")}); }, "unknown target state 'Nowhere'"},
      {"unknown parameter", [](auto& c) { c.AddTransition("A", "B", {When("missing")}); }, "unknown parameter 'missing'"},
      {"IfNot on a trigger", [](auto& c) { c.AddTransition("A", "B", {When("t", Mode::IfNot)}); }, "IfNot does not apply to Trigger"},
      {"If on a float", [](auto& c) { c.AddTransition("A", "B", {When("f", Mode::If)}); }, "If does not apply to Float"},
      {"Equals on a float", [](auto& c) { c.AddTransition("A", "B", {When("f", Mode::Equals, 1)}); }, "Equals does not apply to Float"},
      {"Greater on a bool", [](auto& c) { c.AddTransition("A", "B", {When("b", Mode::Greater, 1)}); }, "Greater does not apply to Bool"},
      {"nothing to wait for", [](auto& c) { c.AddTransition("A", "B"); }, "neither conditions nor an exit time"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    // A fresh capture per case, so that a message from an earlier case cannot satisfy this one.
    LogCapture log;
    auto c = Base(&clip);
    k.add(*c);
    c->Compile();
    // Must be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(c->Problems().size(), 1u) << log.Text();
    EXPECT_NE(c->Problems()[0].find(k.problem), std::string::npos) << c->Problems()[0];
    EXPECT_TRUE(log.Contains(k.problem));
    // A broken transition keeps its place in Transitions and is marked unusable. It is left out of
    // the per-state and AnyState lists, so the numbering of the others does not shift.
    EXPECT_FALSE(c->Transitions().back().usable);
    EXPECT_TRUE(c->TransitionsFrom(0).empty());
    EXPECT_TRUE(c->AnyStateTransitions().empty());
  }
}

TEST(AnimatorController, ValidTransitionsAreListedBySourceInAuthoredOrder) {
  AnimationClip clip;
  auto c = Base(&clip);
  c->AddTransition("A", "B", {When("b")});
  c->AddTransition(AnimatorTransition::AnyState, "A", {When("t")});
  c->AddTransition("A", "B", {When("f", Mode::Greater, 0.5f), When("i", Mode::NotEqual, 2)});
  // Without conditions a transition needs an exit time, or it would be reported as in the last
  // case of the test above.
  c->AddTransition("B", "A", {}).hasExitTime = true;
  EXPECT_TRUE(c->Problems().empty());
  // The lists hold positions in Transitions. A owns the first and third, so its list is 0 and 2,
  // with the AnyState entry at 1 skipped.
  EXPECT_EQ(c->TransitionsFrom(0), (std::vector<int>{0, 2}));
  EXPECT_EQ(c->TransitionsFrom(1), (std::vector<int>{3}));
  EXPECT_EQ(c->AnyStateTransitions(), (std::vector<int>{1}));
  // The condition's name "i" has been resolved to its position among the parameters, which is 1.
  EXPECT_EQ(c->Transitions()[2].conditions[1].parameterIndex, 1);
}

TEST(AnimatorController, StateProblems) {
  AnimationClip clip;
  LogCapture log;
  auto c = Base(&clip);
  c->AddState("A", &clip);  // twice
  c->AddState("Empty");     // neither clip nor placeholder
  c->AddState("Fast", &clip).speedParameter = "i";
  c->AddState("Faster", &clip).speedParameter = "nope";
  c->SetDefaultState("Missing");
  // No Compile call is needed: asking for the problems compiles the edits made above.
  const auto& p = c->Problems();
  auto has = [&](const std::string& part) {
    return std::any_of(p.begin(), p.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("state 'A' is declared twice"));
  EXPECT_TRUE(has("'Empty' has neither a clip nor a placeholder"));
  EXPECT_TRUE(has("speed parameter 'i' is not a Float"));
  EXPECT_TRUE(has("unknown speed parameter 'nope'"));
  EXPECT_TRUE(has("default state 'Missing'"));
  // An unknown default state falls back to the first one.
  EXPECT_EQ(c->DefaultStateIndex(), 0);
  // Of two states with the same name, the first declaration is the one found.
  EXPECT_EQ(c->FindState("A"), 0);
  // An index of -1 means that no parameter scales the speed. The Int parameter was refused, so
  // "Fast" ends up like a state that names none.
  EXPECT_EQ(c->States()[c->FindState("Fast")].speedParameterIndex, -1);
}

TEST(AnimatorController, EditsRecompileOnNextUse) {
  AnimationClip clip;
  auto c = Base(&clip);
  int revision = c->Revision();
  // This lookup compiles the controller without C, so the next one can succeed only if the edit in
  // between caused a new compile.
  EXPECT_EQ(c->FindState("C"), -1);
  c->AddState("C", &clip);
  EXPECT_EQ(c->FindState("C"), 2);
  EXPECT_GT(c->Revision(), revision);
}

TEST(AnimatorController, ReadsTheAuthoredForm) {
  AnimationClip run;
  run.SetName("Run");
  // "Run" and "Idle" each name both a state and a parameter, so a lookup that mixed the two kinds
  // would show up in the checks.
  Json fields = Json::parse(R"({
    "parameters": [ { "name": "Speed", "type": "Float", "default": 1.5 }, { "name": "Run", "type": "Bool", "default": true },
                    { "name": "Jump", "type": "Trigger" }, { "name": "Idle", "type": "Int", "default": 2 } ],
    "states": [ { "name": "Idle", "placeholder": "IdleNEW" },
                { "name": "Run", "clip": "@Animation/Clips/Run", "speedParameter": "Speed", "speed": 2, "loop": "Once" } ],
    "defaultState": "Idle",
    "transitions": [ { "from": "Idle", "to": "Run", "conditions": [ { "parameter": "Run" } ], "duration": 0.1 },
                     { "from": "AnyState", "to": "Idle", "conditions": [ { "parameter": "Idle", "mode": "Equals", "threshold": 2 } ],
                       "hasExitTime": true, "exitTime": 0.5, "canTransitionToSelf": true } ] })");
  AnimatorController c;
  LoadContext ctx;
  std::string asked;
  // Returns the same clip for every path and notes what was asked. The path arrives without the
  // "@" that marks a reference in the JSON.
  ctx.loadResource = [&](const std::string& path) -> Object* {
    asked = path;
    return &run;
  };
  reflection::ReadObject([&](Visitor& v) { c.Reflect(v); }, fields, ctx);
  c.OnLoaded();
  EXPECT_TRUE(ctx.errors.empty()) << ctx.errors.front();
  EXPECT_TRUE(c.Problems().empty());
  EXPECT_EQ(asked, "Animation/Clips/Run");
  ASSERT_EQ(c.Parameters().size(), 4u);
  EXPECT_FLOAT_EQ(c.Parameters()[0].defaultValue.value, 1.5f);
  // Defaults are stored as numbers whatever their type, so true becomes 1.
  EXPECT_FLOAT_EQ(c.Parameters()[1].defaultValue.value, 1.f);
  EXPECT_EQ(c.Parameters()[2].type, Type::Trigger);
  const AnimatorState& state = c.States()[1];
  EXPECT_EQ(state.clip.Get(), &run);
  EXPECT_EQ(state.loop, AnimatorLoopMode::Once);
  EXPECT_FLOAT_EQ(state.speed, 2.f);
  // "Speed" is the first parameter, hence 0. The state's own factor of 2 is kept beside it.
  EXPECT_EQ(state.speedParameterIndex, 0);
  EXPECT_EQ(c.States()[0].placeholder, "IdleNEW");
  const AnimatorTransition& any = c.Transitions()[1];
  EXPECT_TRUE(any.FromAnyState());
  EXPECT_TRUE(any.hasExitTime);
  EXPECT_FLOAT_EQ(any.exitTime, 0.5f);
  EXPECT_TRUE(any.canTransitionToSelf);
  EXPECT_EQ(any.conditions[0].mode, Mode::Equals);
  EXPECT_FLOAT_EQ(c.Transitions()[0].duration, 0.1f);
}

TEST(AnimatorController, BadAuthoredValuesAreReported) {
  struct Case {
    const char* fields;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "parameters": [ { "name": "x", "default": "high" } ] })", "a parameter default must be a number or a bool"},
      {R"({ "parameters": [ { "name": "x", "type": "Double" } ] })", "unknown enum value 'Double'"},
      {R"({ "transitions": [ { "from": "A", "to": "B", "conditions": [ { "parameter": "x", "mode": "Bigger" } ] } ] })",
       "unknown enum value 'Bigger'"},
      {R"({ "states": [ { "name": "A", "clip": "@Animation/Clips/Nope" } ] })", "unresolved reference"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.fields);
    AnimatorController c;
    LoadContext ctx;
    // No path resolves here, which matters for the last case, the one that holds a reference.
    ctx.loadResource = [](const std::string&) -> Object* { return nullptr; };
    reflection::ReadObject([&](Visitor& v) { c.Reflect(v); }, Json::parse(k.fields), ctx);
    // Bad values are collected in the context's errors, and the first entry is checked for the
    // expected text.
    ASSERT_FALSE(ctx.errors.empty());
    EXPECT_NE(ctx.errors[0].find(k.error), std::string::npos) << ctx.errors[0];
  }
}

TEST(AnimatorController, NegativeDurationsAndExitTimesAreFixed) {
  AnimationClip clip;
  LogCapture log;
  auto c = Base(&clip);
  AnimatorTransition& t = c->AddTransition("A", "B", {When("b")});
  t.duration = -1;
  t.hasExitTime = true;
  t.exitTime = -0.5f;
  c->Compile();
  // Both values are reported but repaired, so unlike the broken transitions above this one stays
  // usable. The duration of -1 becomes 0, a hard cut, and the exit time of -0.5 becomes 1, the end
  // of the first pass.
  EXPECT_EQ(c->Problems().size(), 2u);
  EXPECT_FLOAT_EQ(c->Transitions()[0].duration, 0.f);
  EXPECT_FLOAT_EQ(c->Transitions()[0].exitTime, 1.f);
  EXPECT_TRUE(c->Transitions()[0].usable);
}

}  // namespace
}  // namespace engine::animtest
