/*
 * Pins down who receives an event, in which order, and when a changed subscription takes effect,
 * for both the string-keyed bus and the typed Event. In the bus tests, recorders write to one
 * shared log and can run an action while handling an event, which is how subscriptions get changed
 * in mid-dispatch. Bus and Event alike deliver to the subscribers present when the send began, so
 * such changes show only from the next event. Handlers are passed to the bus as plain pointers,
 * and the same pointer is used to unsubscribe.
 */
#include <any>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/Event.h"
#include "core/EventHandlerBase.h"
#include "core/EventKeys.h"
#include "core/EventsManager.h"

namespace {

const std::string Key = EventKeys::GameDefaultPointerDown;

// Writes "<name>:<key>" into a shared log and can act while it handles the event.
class Recorder : public IEventHandler {
 public:
  Recorder(std::string name, std::vector<std::string>& log) : _name(std::move(name)), _log(log) {}
  // Logs and keeps the arguments before acting, so an action that throws still leaves its
  // handler's entry in the log. The arguments are copied because the reference belongs to the
  // sender.
  void OnEvent(const std::string& eventKey, const std::vector<std::any>& pars) override {
    _log.push_back(_name + ":" + eventKey);
    lastPars = pars;
    if (action) action();
  }
  std::function<void()> action;
  std::vector<std::any> lastPars;

 private:
  std::string _name;
  std::vector<std::string>& _log;
};

class EventsManagerTest : public GameTestFixture {
 protected:
  EventsManager& Bus() { return *EventsManager::Instance(); }
  // Declared before the recorders, which hold a reference to it, so it is built first and
  // destroyed last.
  std::vector<std::string> log;
  Recorder a{"a", log}, b{"b", log}, c{"c", log};
  // Clears the log first, so the result holds the deliveries of this one event only.
  std::vector<std::string> Sent(const std::string& key = Key) {
    log.clear();
    Bus().Send(key, {});
    return log;
  }
};

TEST_F(EventsManagerTest, SendingAKeyNobodySubscribedDoesNothingAndCreatesNoList) {
  Bus().Send("Nobody/Listens", {});
  EXPECT_FALSE(Bus().HasHandlersList("Nobody/Listens"));
  // Repeats the check with a list present for another key, which must make no difference.
  Bus().Subscribe(Key, &a);
  EXPECT_TRUE(Sent("Nobody/Listens").empty());
  EXPECT_FALSE(Bus().HasHandlersList("Nobody/Listens"));
}

TEST_F(EventsManagerTest, DeliversInSubscriptionOrderWithTheArguments) {
  // b goes first on purpose, so that subscription order cannot be mistaken for the order the
  // recorders were created in. c listens to another key and must stay out of the log.
  Bus().Subscribe(Key, &b);
  Bus().Subscribe(Key, &a);
  Bus().Subscribe(EventKeys::GameDefaultPointerUp, &c);
  // The string is built explicitly: an any made from a bare literal would hold a const char*, and
  // the any_cast to std::string below would throw.
  Bus().Send(Key, {std::any(3), std::any(std::string("x"))});
  EXPECT_EQ(log, (std::vector<std::string>{"b:" + Key, "a:" + Key}));
  ASSERT_EQ(a.lastPars.size(), 2u);
  EXPECT_EQ(std::any_cast<int>(a.lastPars[0]), 3);
  EXPECT_EQ(std::any_cast<std::string>(a.lastPars[1]), "x");
}

TEST_F(EventsManagerTest, KeysAreComparedExactly) {
  Bus().Subscribe("Game/DefaultPointerDown", &a);
  EXPECT_TRUE(Sent("game/defaultpointerdown").empty());
  EXPECT_TRUE(Sent("Game/DefaultPointerDown ").empty());
  EXPECT_EQ(Sent("Game/DefaultPointerDown").size(), 1u);
}

// The flagged handler still gets its event in its normal place, ahead of b, and is gone by the
// second send.
TEST_F(EventsManagerTest, AutoUnsubscribingHandlerReceivesExactlyOneEvent) {
  Bus().Subscribe(Key, &a, true);
  Bus().Subscribe(Key, &b);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key, "b:" + Key}));
  EXPECT_EQ(Bus().HandlersCount(Key), 1);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"b:" + Key}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"b:" + Key}));
}

// b sits in the middle because that is the telling case: walking the live list, its removal would
// shift c into its slot and c would be skipped.
TEST_F(EventsManagerTest, HandlerUnsubscribingItselfDoesNotDisturbTheOthers) {
  Bus().Subscribe(Key, &a);
  Bus().Subscribe(Key, &b);
  Bus().Subscribe(Key, &c);
  b.action = [&] { Bus().Unsubscribe(Key, &b); };
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key, "b:" + Key, "c:" + Key}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key, "c:" + Key}));
}

TEST_F(EventsManagerTest, ChangesDuringDispatchApplyFromTheNextEvent) {
  Bus().Subscribe(Key, &a);
  Bus().Subscribe(Key, &b);
  // a removes b (later in the list) and adds c: b still gets this event, c does not.
  a.action = [&] {
    Bus().Unsubscribe(Key, &b);
    Bus().Subscribe(Key, &c);
    a.action = nullptr;
  };
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key, "b:" + Key}));
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key, "c:" + Key}));
}

// Covers an unknown key, a handler that is not in an existing list, and a null handler. The first
// must not create a list as a side effect.
TEST_F(EventsManagerTest, UnsubscribingAStrangerIsHarmless) {
  Bus().Unsubscribe("Never/Used", &a);
  EXPECT_FALSE(Bus().HasHandlersList("Never/Used"));
  Bus().Subscribe(Key, &a);
  Bus().Unsubscribe(Key, &b);
  Bus().Unsubscribe(Key, nullptr);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"a:" + Key}));
}

// Each call adds one entry or removes one, so deliveries go 2, 1, 0. The key keeps its empty list,
// unlike a key that was never subscribed.
TEST_F(EventsManagerTest, DuplicateSubscriptionsCountTwiceAndUnsubscribeRemovesOne) {
  Bus().Subscribe(Key, &a);
  Bus().Subscribe(Key, &a);
  EXPECT_EQ(Sent().size(), 2u);
  Bus().Unsubscribe(Key, &a);
  EXPECT_EQ(Sent().size(), 1u);
  Bus().Unsubscribe(Key, &a);
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(Bus().HasHandlersList(Key)) << "an emptied list stays";
}

TEST_F(EventsManagerTest, AutoUnsubscribeWalksBackwardsRemovingTheFirstEntryOfEachFlaggedHandler) {
  // a twice, only the second entry flagged: the walk removes a's first entry, then finds
  // the flagged one at the front and removes it too.
  Bus().Subscribe(Key, &a);
  Bus().Subscribe(Key, &b);
  Bus().Subscribe(Key, &a, true);
  Bus().Subscribe(Key, &c, true);
  // The first event reaches slots 0 to 3: a, b, a, c. Removing a's entry in slot 0 shifts the
  // flagged one from slot 2 to slot 1, where the backward walk meets it again, so only b is left.
  EXPECT_EQ(Sent().size(), 4u);
  EXPECT_EQ(Sent(), (std::vector<std::string>{"b:" + Key}));
}

// The exception passes through Send to the caller. c is never reached, and the removal of flagged
// handlers, which comes after delivery, does not happen, so all three entries remain.
TEST_F(EventsManagerTest, HandlerThatThrowsStopsDeliveryAndSkipsTheAutoUnsubscribe) {
  Bus().Subscribe(Key, &a, true);
  Bus().Subscribe(Key, &b);
  Bus().Subscribe(Key, &c);
  b.action = [] { throw std::runtime_error("handler failed"); };
  EXPECT_THROW(Bus().Send(Key, {}), std::runtime_error);
  EXPECT_EQ(log, (std::vector<std::string>{"a:" + Key, "b:" + Key}));
  EXPECT_EQ(Bus().HandlersCount(Key), 3) << "a keeps its subscription";
}

TEST_F(EventsManagerTest, SceneComponentListensThroughTheHandlerBase) {
  class Listener : public EventHandlerBase {
   public:
    void OnEvent(const std::string& eventKey, const std::vector<std::any>&) override { keys.push_back(eventKey); }
    std::vector<std::string> keys;
  };
  auto* listener = CreateWith<Listener>("Listener");
  Bus().Subscribe(EventKeys::GameBoxingPointerDown, listener);
  Bus().Send(EventKeys::GameBoxingPointerDown);
  Bus().Send(EventKeys::GameBoxingPointerUp);
  EXPECT_EQ(listener->keys, (std::vector<std::string>{"Game/BoxingPointerDown"}));
  // Taken off the bus while the listener still exists, so that no pointer to a destroyed component
  // stays in the list.
  Bus().Unsubscribe(EventKeys::GameBoxingPointerDown, listener);
}

// The texts are spelled out again on purpose: editing a constant fails here. Note that
// GameInfoHided has an extra "Animations" level that its name does not show.
TEST(EventKeysTest, KeysMatchThePublishersInTheScene) {
  const std::vector<std::pair<std::string, std::string>> keys = {
      {EventKeys::GameDefaultPointerDown, "Game/DefaultPointerDown"},
      {EventKeys::GameDefaultPointerUp, "Game/DefaultPointerUp"},
      {EventKeys::GameCannonFlighterPointerDown, "Game/CannonFlighterPointerDown"},
      {EventKeys::GameCannonFlighterPointerUp, "Game/CannonFlighterPointerUp"},
      {EventKeys::GameInfoHided, "Game/Animations/GameInfoHided"},
      {EventKeys::GameBoxingPointerDown, "Game/BoxingPointerDown"},
      {EventKeys::GameBoxingPointerUp, "Game/BoxingPointerUp"},
  };
  for (const auto& [constant, expected] : keys) EXPECT_EQ(constant, expected);
}

TEST(EventTest, RaisesToASnapshotAndUnsubscribesById) {
  Event<int> event;
  std::vector<std::string> log;
  // Both ids are declared ahead because the first subscriber captures them by reference. second
  // gets its value only after that subscriber is registered, but before the first raise.
  Event<int>::Id second = Event<int>::NoId;
  Event<int>::Id third = Event<int>::NoId;
  event.Subscribe([&](int v) {
    log.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);  // still called this time: the raise walks a snapshot
    // The guard lets only the first raise add the third subscriber. Without it, the second raise
    // would add another and overwrite the id.
    if (third == Event<int>::NoId) third = event.Subscribe([&](int w) { log.push_back("third " + std::to_string(w)); });
  });
  second = event.Subscribe([&](int v) { log.push_back("second " + std::to_string(v)); });
  event.Invoke(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first 1", "second 1"}));
  log.clear();
  // The call operator raises the event just as Invoke does.
  event(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first 2", "third 2"}));

  EXPECT_TRUE(event.IsSubscribed(third));
  event.Unsubscribe(third);
  event.Unsubscribe(third);  // twice is harmless
  event.Unsubscribe(Event<int>::NoId);
  EXPECT_FALSE(event.IsSubscribed(third));
  // Only the first subscriber is left. An empty callback is refused with NoId and does not change
  // the count.
  EXPECT_EQ(event.Count(), 1);
  EXPECT_EQ(event.Subscribe(nullptr), Event<int>::NoId);
  EXPECT_EQ(event.Count(), 1);
}

// A copy starts with no subscribers, so raising it does not reach those of the source. The source
// is raised only after Clear, which keeps the counter at 0 throughout.
TEST(EventTest, CopyOfTheOwnerDoesNotTakeTheSubscribers) {
  Event<> event;
  int calls = 0;
  event.Subscribe([&] { ++calls; });
  Event<> copy = event;
  copy.Invoke();
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(copy.Empty());
  event.Clear();
  event.Invoke();
  EXPECT_EQ(calls, 0);
}

}  // namespace
