// A tween linked to a component stops with it: its setter and callbacks capture the
// component's `this`, so none of them may run once it is destroyed (or, while enabled,
// disabled). Tweens of other owners and unlinked ones go on.
#include <string>
#include <vector>

#include "../PlatformTestFixture.h"
#include "platform/scene/Behaviour.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenManager.h"

namespace {

// Stands for a game component whose tween writes into its own fields.
class Faded : public engine::Behaviour {
 public:
  float alpha = 0.f;
};

class TweenLinkTest : public PlatformTestFixture {
 protected:
  Faded* Make(const std::string& name) { return CreateWith<Faded>(name); }
  // The getter and setter count calls that reach a destroyed owner instead of touching it.
  engine::Tween FadeIn(Faded* f, engine::SubscriptionLifetime lifetime, float duration = 0.5f) {
    const std::string name = f->Name();
    engine::Ref<Faded> ref(f);
    return engine::Tween::To([this, ref] { return ref ? ref->alpha : (++strayCalls, 0.f); },
                             [this, ref](float a) {
                               if (ref) ref->alpha = a;
                               else ++strayCalls;
                             },
                             1.f, duration)
        .SetLink(f, lifetime)
        .OnComplete([this, name] { log.push_back(name + " complete"); })
        .OnKill([this, name] { log.push_back(name + " kill"); });
  }
  std::vector<std::string> log;
  int strayCalls = 0;
};

TEST_F(TweenLinkTest, EndsSilentlyWithItsOwner) {
  struct Case {
    const char* name;
    engine::SubscriptionLifetime lifetime;
    bool destroy;  // else disable
    bool ends;
  };
  const std::vector<Case> cases = {
      {"destroyed, until destroyed", engine::SubscriptionLifetime::UntilDestroyed, true, true},
      {"destroyed, while enabled", engine::SubscriptionLifetime::WhileEnabled, true, true},
      {"disabled, until destroyed", engine::SubscriptionLifetime::UntilDestroyed, false, false},
      {"disabled, while enabled", engine::SubscriptionLifetime::WhileEnabled, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    Faded* owner = Make("Owner");
    engine::Tween tween = FadeIn(owner, c.lifetime);
    RunFrames(6);
    ASSERT_GT(owner->alpha, 0.f);
    ASSERT_LT(owner->alpha, 1.f);
    if (c.destroy) {
      engine::Object::Destroy(owner->gameObject());
      RunFrame();  // destroyed at the end of this frame
      // The object is gone now; nothing of the tween may have touched it since.
      EXPECT_FALSE(tween.IsActive());
      RunFrames(60);
      EXPECT_TRUE(log.empty()) << log.front();
      EXPECT_EQ(strayCalls, 0);
      continue;
    }
    owner->SetEnabled(false);
    EXPECT_EQ(tween.IsActive(), !c.ends);
    const float held = owner->alpha;
    RunFrames(60);
    if (c.ends) {
      EXPECT_EQ(owner->alpha, held);
      EXPECT_TRUE(log.empty());
      // Killing an ended tween, even completing it, calls nothing either.
      tween.Kill(true);
      EXPECT_EQ(owner->alpha, held);
      EXPECT_TRUE(log.empty());
    } else {
      EXPECT_EQ(owner->alpha, 1.f);
      EXPECT_EQ(log, (std::vector<std::string>{"Owner complete", "Owner kill"}));
    }
    engine::Object::Destroy(owner->gameObject());
    RunFrame();
  }
}

TEST_F(TweenLinkTest, OnlyTheEndedOwnersTweensStop) {
  Faded* doomed = Make("Doomed");
  Faded* kept = Make("Kept");
  FadeIn(doomed, engine::SubscriptionLifetime::UntilDestroyed);
  FadeIn(kept, engine::SubscriptionLifetime::UntilDestroyed);
  float free = 0.f;
  engine::Tween::To([&] { return free; }, [&](float v) { free = v; }, 1.f, 0.5f);
  RunFrames(3);
  engine::Object::Destroy(doomed->gameObject());
  RunFrames(60);
  EXPECT_EQ(kept->alpha, 1.f);
  EXPECT_EQ(free, 1.f);
  EXPECT_EQ(log, (std::vector<std::string>{"Kept complete", "Kept kill"}));
  EXPECT_EQ(TestEngine().Tweens().ActiveCount(), 0);
}

TEST_F(TweenLinkTest, OwnerDestroyedByTheTweensOwnCallbackStopsTheRest) {
  // A completion that tears its owner down (a popup closing itself) must not reach it again
  // through the kill callback that follows.
  Faded* owner = Make("Owner");
  FadeIn(owner, engine::SubscriptionLifetime::UntilDestroyed, 0.1f).OnComplete([this, owner] {
    log.push_back("complete");
    TestScene().DestroyImmediate(owner->gameObject());
  });
  RunFrames(10);
  EXPECT_EQ(log, std::vector<std::string>{"complete"});
}

}  // namespace
