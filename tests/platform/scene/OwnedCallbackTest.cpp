// A callback handed to code that knows nothing of components (an ad's result, a web answer)
// runs only while the component it was made for lives.
#include <string>

#include "../PlatformTestFixture.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/OwnedCallback.h"

namespace {

class OwnedCallbackTest : public PlatformTestFixture {};

TEST_F(OwnedCallbackTest, RunsWhileItsOwnerLivesAndGivesTheDefaultAfter) {
  auto* owner = CreateWith<engine::Behaviour>("Owner");
  int calls = 0;
  std::function<int(int)> twice = engine::OwnedCallback(owner, [&](int x) { return ++calls, 2 * x; });
  std::function<std::string()> name = engine::OwnedCallback(owner, [owner] { return owner->Name(); });
  std::function<void()> whileOn =
      engine::OwnedCallback(owner, [&] { ++calls; }, engine::SubscriptionLifetime::WhileEnabled);
  EXPECT_EQ(twice(21), 42);
  EXPECT_EQ(name(), "Owner");
  whileOn();
  EXPECT_EQ(calls, 2);

  owner->SetEnabled(false);
  whileOn();
  EXPECT_EQ(twice(1), 2);  // only "while enabled" ends at a disable
  EXPECT_EQ(calls, 3);

  engine::Object::Destroy(owner->gameObject());
  RunFrame();
  EXPECT_EQ(twice(5), 0);
  EXPECT_EQ(name(), "");
  whileOn();
  EXPECT_EQ(calls, 3);
}

TEST_F(OwnedCallbackTest, EndsWhenTheOwnersDestructionBegins) {
  // Called from the owner's own destruction hooks (a screen told it is hidden as it goes),
  // the callback already does nothing.
  struct Closing : engine::Behaviour {
    std::function<void()> onGone;
    void OnDestroy() override { onGone(); }
  };
  auto* owner = CreateWith<Closing>("Closing");
  int calls = 0;
  owner->onGone = engine::OwnedCallback(owner, [&] { ++calls; });
  owner->onGone();
  TestScene().DestroyImmediate(owner->gameObject());
  EXPECT_EQ(calls, 1);
}

}  // namespace
