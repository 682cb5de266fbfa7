// Subscriptions and delayed calls made for a component end with it, the way the game's
// controllers rely on: no handler runs on a destroyed component, a "while enabled" one stops
// at OnDisable, handles unsubscribe when they go, and the call order never changes.
#include <any>
#include <string>
#include <utility>
#include <vector>

#include "../GameTestFixture.h"
#include "core/DelayManager.h"
#include "core/Event.h"
#include "core/EventHandlerBase.h"
#include "core/EventsManager.h"
#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"

namespace {

// A listener on the bus that writes its name into a shared log.
class BusListener : public EventHandlerBase {
 public:
  // Writes through the log pointer, which starts as null, so a test must set it before the first
  // Send.
  void OnEvent(const std::string&, const std::vector<std::any>&) override { log->push_back(Name()); }
  std::vector<std::string>* log = nullptr;
};

class SubscriptionTest : public GameTestFixture {
 protected:
  // Each owner sits on an object of its own, so destroying or disabling one leaves the others
  // alone.
  engine::Behaviour* Owner(const std::string& name) { return CreateWith<engine::Behaviour>(name); }
  std::function<void()> Logging(const std::string& name) {
    return [this, name] { log.push_back(name); };
  }
  // Clears the log before raising, so the result holds just the handlers called by this one raise,
  // in call order.
  std::vector<std::string> Raised() {
    log.clear();
    event.Invoke();
    return log;
  }
  // Destroy is deferred to the end of the frame.
  void DestroyNow(engine::Component* c) {
    // Destroys the whole object, not just the component. The frame that follows is what completes
    // it, so the owner is gone when this returns.
    engine::Object::Destroy(c->gameObject());
    RunFrame();
  }

  Event<> event;
  std::vector<std::string> log;
};

using Names = std::vector<std::string>;

TEST_F(SubscriptionTest, OwnedSubscriptionEndsWhenItsOwnerGoes) {
  // One row per mix of lifetime and way of ending. Only "disabled, until destroyed" keeps its
  // subscription: its handler is called before the disable, while disabled and after enabling
  // again, so calls goes 1, 2, 3. In the other rows it stays at 1.
  struct Case {
    const char* name;
    SubscriptionLifetime lifetime;
    bool destroy;  // else disable
    bool endsOnIt;
  };
  const std::vector<Case> cases = {
      {"destroyed, until destroyed", SubscriptionLifetime::UntilDestroyed, true, true},
      {"destroyed, while enabled", SubscriptionLifetime::WhileEnabled, true, true},
      {"disabled, until destroyed", SubscriptionLifetime::UntilDestroyed, false, false},
      {"disabled, while enabled", SubscriptionLifetime::WhileEnabled, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh event for each row, so Count() is not affected by subscriptions left from earlier
    // rows.
    Event<> local;
    int calls = 0;
    engine::Behaviour* owner = Owner("Owner");
    local.Subscribe(owner, [&] { ++calls; }, c.lifetime);
    local.Invoke();
    EXPECT_EQ(calls, 1);
    // Disabling needs no frame to take effect, while destroying does, which is why only this
    // branch runs one.
    if (c.destroy) DestroyNow(owner);
    else owner->SetEnabled(false);
    EXPECT_EQ(local.Count(), c.endsOnIt ? 0 : 1);
    local.Invoke();
    EXPECT_EQ(calls, c.endsOnIt ? 1 : 2);
    if (!c.destroy) {
      // Enabling again does not bring an ended subscription back.
      owner->SetEnabled(true);
      local.Invoke();
      EXPECT_EQ(calls, c.endsOnIt ? 1 : 3);
    }
  }
}

TEST_F(SubscriptionTest, WhileEnabledMadeBeforeEnablingEndsAtTheFirstDisable) {
  engine::GameObject* go = engine::GameObject::Create("Hidden");
  // Deactivated before the component is added, so the owner has not been enabled when the
  // subscription is made.
  go->SetActive(false);
  auto* owner = go->AddComponent<engine::Behaviour>();
  event.Subscribe(owner, Logging("hidden"), SubscriptionLifetime::WhileEnabled);
  // "While enabled" does not hold calls back until the owner is enabled. The subscription works at
  // once, and it is the change to disabled that ends it.
  EXPECT_EQ(Raised(), Names{"hidden"});
  go->SetActive(true);
  EXPECT_EQ(Raised(), Names{"hidden"});
  go->SetActive(false);
  EXPECT_TRUE(Raised().empty());
}

TEST_F(SubscriptionTest, EveryFormIsCalledInSubscriptionOrder) {
  engine::Behaviour* owner = Owner("Owner");
  event.Subscribe(Logging("plain 1"));
  event.Subscribe(owner, Logging("owned"));
  // With no owner, only the handle decides how long this subscription lasts.
  Subscription scoped = event.SubscribeScoped(nullptr, Logging("scoped"));
  event.Subscribe(owner, Logging("while enabled"), SubscriptionLifetime::WhileEnabled);
  event.Subscribe(Logging("plain 2"));
  EXPECT_EQ(Raised(), (Names{"plain 1", "owned", "scoped", "while enabled", "plain 2"}));
  // The same owner holds two subscriptions. Only the "while enabled" one goes, and the rest keep
  // their places in the order.
  owner->SetEnabled(false);
  EXPECT_EQ(Raised(), (Names{"plain 1", "owned", "scoped", "plain 2"}));
}

TEST_F(SubscriptionTest, OwnerDestroyedDuringARaiseIsSkippedAtOnce) {
  // The first handler tears the second one's owner down for good, as a runner killed by a
  // hit would; the raise already under way must not call into it.
  engine::Behaviour* doomed = Owner("Doomed");
  // DestroyImmediate is needed, because a plain Destroy would wait for the end of the frame and
  // leave the owner alive during this raise. The handler itself has no owner, so it is not
  // affected by what it destroys.
  event.Subscribe([&] { GameScene().DestroyImmediate(doomed->gameObject()); });
  event.Subscribe(doomed, Logging("doomed"));
  event.Subscribe(Logging("after"));
  EXPECT_EQ(Raised(), Names{"after"});
}

TEST_F(SubscriptionTest, UnsubscribingInsideARaiseTakesEffectOnTheNext) {
  engine::Behaviour* owner = Owner("Owner");
  // Declared ahead of the first handle so that the lambda below can capture it by reference.
  Subscription second;
  // The lambda refers to the handle it is being assigned to. That works because it runs only at
  // the raise, when the handle has its value.
  Subscription first = event.SubscribeScoped(owner, [&] {
    log.push_back("first");
    // The handler goes on to use its captures after this, so the event has to keep the running
    // callback alive even though its subscription has ended.
    first.Reset();  // the handler dropping its own handle while it runs
    second.Reset();
  });
  second = event.SubscribeScoped(owner, Logging("second"));
  event.Subscribe(owner, Logging("third"));
  // The reset of the second handle does not stop its call in this raise, since its owner is still
  // alive. A destroyed owner differs: its handler is skipped even in a raise under way.
  EXPECT_EQ(Raised(), (Names{"first", "second", "third"})) << "a raise walks the subscribers of its start";
  EXPECT_EQ(Raised(), Names{"third"});
}

TEST_F(SubscriptionTest, HandleUnsubscribesWhenResetReplacedMovedOrDestroyed) {
  Subscription a = event.SubscribeScoped(nullptr, Logging("a"));
  EXPECT_TRUE(a);
  // The moved-from handle becomes empty, so there is still exactly one handle that can end the
  // subscription.
  Subscription moved = std::move(a);
  EXPECT_FALSE(a);
  EXPECT_EQ(Raised(), Names{"a"}) << "moving keeps the subscription";
  a.Reset();  // resetting a moved-from handle does nothing
  EXPECT_EQ(Raised(), Names{"a"});

  // The handle lets go of "a" as it takes over "b", so the next raise must not log both.
  moved = event.SubscribeScoped(nullptr, Logging("b"));
  EXPECT_EQ(Raised(), Names{"b"}) << "assigning ends the previous subscription";
  moved = std::move(moved);
  EXPECT_EQ(Raised(), Names{"b"}) << "self-assignment keeps it";
  {
    // The inner scope ends the handle's life, which removes "c" without a call to Reset.
    Subscription scoped = event.SubscribeScoped(nullptr, Logging("c"));
    EXPECT_EQ(Raised(), (Names{"b", "c"}));
  }
  EXPECT_EQ(Raised(), Names{"b"});
  moved.Reset();
  EXPECT_TRUE(Raised().empty());
  // Checks the event itself, as an empty log alone would not show that no entries are left behind.
  EXPECT_TRUE(event.Empty());
}

TEST_F(SubscriptionTest, HandleOutlivingItsEventDoesNothing) {
  Subscription handle;
  {
    // The event dies at the end of this scope while the handle lives on. The handle must notice
    // and read as false, and its Reset must not reach into the destroyed event.
    Event<int> shortLived;
    handle = shortLived.SubscribeScoped(nullptr, [](int) {});
    EXPECT_TRUE(handle);
  }
  EXPECT_FALSE(handle);
  handle.Reset();
}

TEST_F(SubscriptionTest, BusSubscriptionEndsWithItsOwnerOrHandle) {
  const std::string key = "Test/Key";
  EventsManager* bus = EventsManager::Instance();
  auto* kept = CreateWith<BusListener>("Kept");
  auto* hidden = CreateWith<BusListener>("Hidden");
  auto* doomed = CreateWith<BusListener>("Doomed");
  // Set before the first Send, because the listeners write through this pointer.
  for (BusListener* l : {kept, hidden, doomed}) l->log = &log;
  bus->Subscribe(key, kept);
  // The listener is passed twice, as the one to be called and as the owner whose lifetime counts.
  Subscription h = bus->SubscribeScoped(key, hidden, hidden, SubscriptionLifetime::WhileEnabled);
  Subscription d = bus->SubscribeScoped(key, doomed, doomed, SubscriptionLifetime::UntilDestroyed);
  bus->Send(key);
  EXPECT_EQ(log, (Names{"Kept", "Hidden", "Doomed"}));

  hidden->SetEnabled(false);
  DestroyNow(doomed);
  // Only the plain entry of "Kept" remains, although the handles h and d are still in scope.
  EXPECT_EQ(bus->HandlersCount(key), 1);
  log.clear();
  bus->Send(key);
  EXPECT_EQ(log, Names{"Kept"});

  // A plain unsubscribe leaves entries held by a handle alone.
  Subscription again = bus->SubscribeScoped(key, kept, kept, SubscriptionLifetime::UntilDestroyed);
  // "Kept" now has two entries. The first call removes the plain one, and the second finds nothing
  // it may remove, so the entry held by the handle still gets one call.
  bus->Unsubscribe(key, kept);
  bus->Unsubscribe(key, kept);
  log.clear();
  bus->Send(key);
  EXPECT_EQ(log, Names{"Kept"});
  // Only the handle can end this last entry, which brings the count to 0.
  again.Reset();
  EXPECT_EQ(bus->HandlersCount(key), 0);
}

TEST_F(SubscriptionTest, DelayedCallOfAGoneOwnerNeverRuns) {
  DelayManager* delays = DelayManager::Instance();
  engine::Behaviour* destroyed = Owner("Destroyed");
  engine::Behaviour* disabled = Owner("Disabled");
  engine::Behaviour* staying = Owner("Staying");
  delays->ExecuteInOneFrame(destroyed, Logging("destroyed"));
  // The same owner gets two calls for the same frame that differ only in lifetime, so disabling it
  // must cancel this one and leave the next.
  delays->ExecuteInNFrames(disabled, 2, Logging("disabled while enabled"), SubscriptionLifetime::WhileEnabled);
  delays->ExecuteInNFrames(disabled, 2, Logging("disabled until destroyed"));
  delays->ExecuteInTime(staying, 0.05f, Logging("staying"));
  delays->ExecuteInTimeUnscaled(destroyed, 0.05f, Logging("destroyed unscaled"));
  // At once: a deferred Destroy would still let this frame's calls reach it, as it should.
  GameScene().DestroyImmediate(destroyed->gameObject());
  // Done before any frame runs, so all five calls are still waiting when the owners change.
  disabled->SetEnabled(false);
  RunFrames(10);
  // The order follows the due times: the two-frame call comes before the one set for 0.05 s.
  EXPECT_EQ(log, (Names{"disabled until destroyed", "staying"}));
}

TEST_F(SubscriptionTest, LateUpdateCallOfAnOwnerDestroyedThatFrameIsDropped) {
  DelayManager* delays = DelayManager::Instance();
  engine::Behaviour* owner = Owner("Owner");
  delays->ExecuteBeforeLateUpdate(owner, Logging("owned"));
  // A call without an owner serves as the control: its entry in the log shows that the queue ran
  // and that only the owned call was dropped.
  delays->ExecuteBeforeLateUpdate(Logging("plain"));
  // The owner is destroyed after its call was queued but before the frame that would run it.
  GameScene().DestroyImmediate(owner->gameObject());
  RunFrame();
  EXPECT_EQ(log, Names{"plain"});
}

}  // namespace
