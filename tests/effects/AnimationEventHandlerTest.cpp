// Authored animation events reach the handlers of the animated object and become effects,
// sounds and bus messages; groups forward in order; state behaviours report state changes;
// parameter objects push one value to many animators.
#include <memory>
#include <string>
#include <vector>

#include "../audio/SoundTestRig.h"
#include "core/EventsManager.h"
#include "effects/AnimationEffectEventHandler.h"
#include "effects/AnimationGroupEventHandler.h"
#include "effects/AnimationKeysEventHandler.h"
#include "effects/AnimationSoundsEventHandler.h"
#include "effects/AnimatorUtills/AnimatorConstants.h"
#include "effects/AnimatorUtills/AnimatorHelper.h"
#include "effects/AnimatorUtills/Trigger.h"
#include "effects/AnimatorUtills/ValueParameter.h"
#include "effects/CombineAnimationEventHandler.h"
#include "effects/StateAnimatorListener.h"
#include "effects/StateMachineCustomBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/runtime/Log.h"
#include "utils/PoolManager.h"

namespace {

// Remembers the bus keys it heard, and what was true when each arrived.
class BusRecorder : public IEventHandler {
 public:
  void OnEvent(const std::string& eventKey, const std::vector<std::any>&) override {
    keys.push_back(eventKey);
    // The probe is evaluated while the event is being delivered, so it shows what had already
    // happened by then and not the state after the whole call.
    if (probe) probes.push_back(probe());
  }
  std::vector<std::string> keys;
  // Optional; when left empty, only the keys are recorded.
  std::function<bool()> probe;
  std::vector<bool> probes;
};

class AnimationEventHandlerTest : public sound_test::SoundWorld {
 protected:
  void TearDown() override {
    // The bus was given a plain pointer to a member of this fixture, so every subscription is
    // removed before the base class takes the world down and before the recorder is destroyed.
    for (const auto& [key, recorder] : subscriptions) EventsManager::Instance()->Unsubscribe(key, recorder);
    SoundWorld::TearDown();
  }

  // All keys share one recorder, which keeps a single list, so a test can check the order of
  // messages across different keys.
  BusRecorder* Listen(const std::string& key) {
    EventsManager::Instance()->Subscribe(key, &bus);
    subscriptions.emplace_back(key, &bus);
    return &bus;
  }

  // A bone-less clip of the given length.
  engine::AnimationClip* Clip(const std::string& name, float length) {
    auto clip = std::make_unique<engine::AnimationClip>();
    clip->SetName(name);
    clip->SetLength(length);
    clip->SetLooping(true);
    // The fixture owns the clips and hands out plain pointers. A pointer stays valid when the
    // vector grows, because only the owning unique_ptr moves.
    clips.push_back(std::move(clip));
    return clips.back().get();
  }

  static engine::AnimationEvent Event(float time, std::string function, std::string text = {}) {
    engine::AnimationEvent e;
    e.time = time;
    e.functionName = std::move(function);
    e.stringParameter = std::move(text);
    return e;
  }

  template <class T>
  T* Add(const std::string& objectName, const engine::Json& fields) {
    // Reuses an object that already has this name, so several calls with one name stack their
    // components on the same object. Field values refer to other objects by name too, so those
    // have to be created before the call that mentions them.
    engine::GameObject* go = engine::GameObject::Find(objectName);
    if (!go) go = engine::GameObject::Create(objectName);
    T* component = go->AddComponent<T>();
    const auto errors = ApplyFields(component, fields);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return component;
  }

  bool BeepPlaying() const {
    SoundManager* sounds = SoundManager::Instance();
    // Looks at the clip name as well as the playing flag, so another sound in the pool does not
    // count as the beep.
    for (const auto& unit : sounds->AudioSourcePool()->SfxUnits())
      if (unit->IsPlaying() && unit->ClipName() == "test_beep") return true;
    return false;
  }

  BusRecorder bus;
  std::vector<std::pair<std::string, IEventHandler*>> subscriptions;
  std::vector<std::unique_ptr<engine::AnimationClip>> clips;
};

TEST_F(AnimationEventHandlerTest, ClipEventsReachTheHandlersOnTheAnimatedObject) {
  engine::AnimationClip* clip = Clip("Wave", 1.f);
  // Two authoring styles are covered. The first event calls the common handler function and
  // carries its key in the string parameter; the second has the key itself as its function name,
  // and its text "L" plays no part in the lookup.
  clip->AddEvent(Event(0.25f, AnimationEventHandler::EventFunctionName, "Cheer"));
  clip->AddEvent(Event(0.5f, "Step", "L"));
  auto controller = std::make_unique<engine::AnimatorController>();
  controller->AddState("Wave", clip);
  Add<AnimationKeysEventHandler>("Dancer", {{"_infos",
                                             {{{"Key", "Cheer"}, {"EventKey", "Test/Cheer"}},
                                              {{"Key", "Step"}, {"EventKey", "Test/Step"}},
                                              {{"Key", "Cheer"}, {"EventKey", "Test/Ignored"}}}}});
  auto* animator = engine::GameObject::Find("Dancer")->AddComponent<engine::Animator>();
  animator->SetController(controller.get());
  Listen("Test/Cheer");
  Listen("Test/Step");
  Listen("Test/Ignored");

  // The clip lasts 1 second and loops, so a pass and a quarter meets Cheer at 0.25, Step at 0.5
  // and Cheer again at 1.25. Test/Ignored is subscribed to prove that the second info with the key
  // Cheer is never sent.
  RunFrames(75);  // one pass and a quarter
  EXPECT_EQ(bus.keys, (std::vector<std::string>{"Test/Cheer", "Test/Step", "Test/Cheer"}));
}

TEST_F(AnimationEventHandlerTest, AnEffectHandlerSpawnsOnlyTheFirstInfoOfAKey) {
  BuildManager(2);
  Add<EffectSpawner>("CoinPoint", {{"info", {{"SourceEffect", "@Effects/CoinSparkle"}}}});
  Add<EffectSpawner>("KeyPoint", {{"info", {{"SourceEffect", "@Effects/KeySparkle"}}}});
  auto* handler = Add<AnimationEffectEventHandler>(
      "Model", {{"_eventInfos",
                 {{{"Key", "Unset"}, {"Effect", nullptr}},
                  {{"Key", "Hit"}, {"Effect", "CoinPoint"}},
                  {{"Key", "Hit"}, {"Effect", "KeyPoint"}}}}});
  // Neither call may spawn anything or fail: the first key has no info, and the second has one
  // whose effect is null. A pool appears with the first spawn of its effect, so a missing pool
  // means that nothing was spawned.
  handler->OnEvent("Miss");
  handler->OnEvent("Unset");
  EXPECT_FALSE(PoolManager::Instance()->HasPool("CoinSparkle"));
  handler->OnEvent("Hit");
  EXPECT_TRUE(PoolManager::Instance()->HasPool("CoinSparkle"));
  EXPECT_FALSE(PoolManager::Instance()->HasPool("KeySparkle")) << "only the first info of the key";
  EXPECT_EQ(engine::GameObject::Find("CoinPoint")->transform()->ChildCount(), 1) << "spawned at its spawner";
}

TEST_F(AnimationEventHandlerTest, GroupsForwardInTheirOrder) {
  BuildManager(2);
  Add<AnimationSoundsEventHandler>("Sounds", {{"_eventInfos", {{{"Key", "Cheer"}, {"Sound", "Beep"}}}}});
  Add<AnimationKeysEventHandler>("Keys", {{"_infos", {{{"Key", "Cheer"}, {"EventKey", "Test/Cheer"}}}}});
  // The two forwarders list the same pair of handlers in opposite orders, so the position in the
  // list is the one thing that can explain the different probe results.
  auto* group = Add<AnimationGroupEventHandler>("Group", {{"_handlers", {"Sounds", "Keys"}}});
  auto* combine = Add<CombineAnimationEventHandler>("Combine", {{"_eventHandlers", {"Keys", "Sounds"}}});
  Listen("Test/Cheer");
  bus.probe = [this] { return BeepPlaying(); };

  group->OnEvent("Cheer");
  ASSERT_EQ(bus.probes.size(), 1u);
  EXPECT_TRUE(bus.probes[0]) << "the sound plays before the bus message";

  // A beep still sounding from the first call would make the second probe true whatever the order.
  RunSeconds(0.3);  // the beep is over
  combine->OnEvent("Cheer");
  ASSERT_EQ(bus.probes.size(), 2u);
  EXPECT_FALSE(bus.probes[1]) << "the message goes first in this list";
  EXPECT_TRUE(BeepPlaying());
}

TEST_F(AnimationEventHandlerTest, HandlersForwardingInARingAreStopped) {
  // The ring has to be closed in two steps, because fields refer to objects by name: First starts
  // empty, Second is created pointing to it, and then First is pointed to Second. An event now
  // goes from First to Second and back, and without a stop the calls would recurse until the stack
  // ran out.
  auto* first = Add<AnimationGroupEventHandler>("First", engine::Json::object());
  Add<CombineAnimationEventHandler>("Second", {{"_eventHandlers", {"First"}}});
  ASSERT_TRUE(ApplyFields(first, {{"_handlers", {"Second"}}}).empty());
  engine::LogCapture log;
  first->OnEvent("Cheer");
  EXPECT_TRUE(log.Contains("in a ring"));
}

TEST_F(AnimationEventHandlerTest, StateBehavioursAndParametersDriveEveryAnimatorOfAScreen) {
  auto controller = std::make_unique<engine::AnimatorController>();
  controller->AddParameter(AnimatorUtills::AnimatorConstants::HIDE_KEY, engine::AnimatorParameterType::Trigger);
  controller->AddParameter("Visible", engine::AnimatorParameterType::Bool);
  controller->AddParameter("Alpha", engine::AnimatorParameterType::Float);
  controller->AddParameter("Page", engine::AnimatorParameterType::Int);
  controller->AddState("Shown", Clip("ShownClip", 1.f));
  controller->AddState("Hidden", Clip("HiddenClip", 1.f));
  controller->SetDefaultState("Shown");
  engine::AnimatorCondition hide;
  hide.parameter = AnimatorUtills::AnimatorConstants::HIDE_KEY;
  hide.mode = engine::AnimatorConditionMode::If;
  // The transition starts from any state, so one trigger hides an animator wherever it is. With a
  // duration of 0 there is no blend to wait for, and a single frame is enough to see the exit.
  controller->AddTransition("AnyState", "Hidden", {hide}).duration = 0.f;  // the exit comes at once

  std::vector<engine::Ref<engine::Animator>> animators;
  std::vector<std::string> entered;
  int exits = 0;
  for (const char* name : {"Panel", "Title", "Button"}) {
    // Both followers watch the state Shown: this one reports through its own enter and exit
    // events, while the listener below turns the exit into a bus message.
    auto* behaviour = Add<StateMachineCustomBehaviour>(name, {{"_stateName", "Shown"}});
    behaviour->OnStateEnterEvent.Subscribe([&](const engine::AnimatorStateInfo& info) { entered.push_back(info.name); });
    behaviour->OnStateExitEvent.Subscribe([&] { ++exits; });
    Add<StateAnimatorListener>(name, {{"exitKey", "Screen/Hidden"}, {"stateName", "Shown"}});
    auto* animator = engine::GameObject::Find(name)->AddComponent<engine::Animator>();
    animator->SetController(controller.get());
    animators.emplace_back(animator);
  }
  animators.emplace_back(nullptr);  // a missing animator is skipped
  Listen("Screen/Hidden");
  // The first frame enters the default state, which gives one enter report per animator. The null
  // entry in the list takes no part.
  RunFrame();
  EXPECT_EQ(entered, (std::vector<std::string>{"Shown", "Shown", "Shown"}));

  AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, AnimatorUtills::Bool("Visible", true));
  AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, AnimatorUtills::Float("Alpha", 0.25f));
  AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, AnimatorUtills::Int("Page", 3));
  // Stops at 3 because the fourth entry is the null one.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(animators[i]->GetBool("Visible"));
    EXPECT_FLOAT_EQ(animators[i]->GetFloat("Alpha"), 0.25f);
    EXPECT_EQ(animators[i]->GetInteger("Page"), 3);
  }
  // Changing parameters that no transition uses must not move the animators out of their state.
  EXPECT_EQ(exits, 0);

  // One trigger object is applied to the whole list, so three exits and three bus messages are
  // expected, one of each per animator.
  AnimatorUtills::AnimatorHelper::AnimatorsSet(animators, AnimatorUtills::Trigger(AnimatorUtills::AnimatorConstants::HIDE_KEY));
  RunFrame();
  for (size_t i = 0; i < 3; ++i) EXPECT_TRUE(animators[i]->GetCurrentStateInfo().IsName("Hidden")) << i;
  EXPECT_EQ(exits, 3);
  EXPECT_EQ(bus.keys, (std::vector<std::string>(3, "Screen/Hidden")));
  EXPECT_EQ(entered.size(), 3u) << "entering Hidden is not the followed state";
}

}  // namespace
