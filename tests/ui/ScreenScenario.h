#pragma once
// The real game with its shipped screens (see the scenario rig), plus what the screen tests
// need: the screens manager, taps on interface objects through the real touch path, and
// fields of live components set the way content files set them.
#include <string>

#include "../scenario/GameScenario.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Time.h"
#include "platform/scene/Reflection.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ScreensManager.h"

namespace ui_test {

class ScreenScenario : public scenario::GameScenario {
 protected:
  static ScreensManager* Screens() { return ScreensManager::Instance(); }

  // A tap in the middle of the object's rectangle, and the frames it takes to land.
  void TapOn(engine::Component* target) {
    ASSERT_NE(target, nullptr);
    finger.Tap(0, engine::RectTransform::Ensure(target->gameObject())->ScreenRect().center());
    Frames(2);
  }

  // The first regular level, in the match, the finger lifted.
  void Play() {
    SaveProgress(1, 0, 2);
    Start();
    PressToStart();
    finger.Release(0);
    Frame();
  }
  // Frames until T is the current screen; null when it never comes.
  template <class T>
  T* WaitForScreen() {
    EXPECT_TRUE(FramesUntil([] { return Screens()->GetCurrentScreen<T>() != nullptr; }, 600));
    return Screens()->GetCurrentScreen<T>();
  }

  // Frames until `seconds` of real time have passed from now.
  void RunUntilRealtime(double seconds) {
    const double until = engine::Time::RealtimeAsDouble() + seconds;
    FramesUntil([&] { return engine::Time::RealtimeAsDouble() >= until; }, 100000);
  }

  // References are paths below the component's own object ("Card/Coins") or resources
  // ("@Settings/GameSettings").
  static void SetFields(engine::Component* component, const engine::Json& fields) {
    engine::LoadContext ctx;
    engine::Transform* root = component->transform();
    ctx.resolvePath = [root](const std::string& path) -> engine::Object* {
      if (path == ".") return root->gameObject();
      engine::Transform* t = root->Find(path);
      return t ? t->gameObject() : nullptr;
    };
    ctx.loadResource = [](const std::string& path) { return engine::Resources::Load(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { component->Reflect(v); }, fields, ctx);
    EXPECT_TRUE(ctx.errors.empty()) << (ctx.errors.empty() ? "" : ctx.errors.front());
  }

  template <class T = engine::Component>
  static T* Find(engine::Component* screen, const std::string& path) {
    engine::Transform* t = screen ? screen->transform()->Find(path) : nullptr;
    if (!t) return nullptr;
    if constexpr (std::is_same_v<T, engine::GameObject>) return t->gameObject();
    else return t->gameObject()->GetComponent<T>();
  }
  static std::string TextAt(engine::Component* screen, const std::string& path) {
    engine::Text* text = Find<engine::Text>(screen, path);
    return text ? text->GetText() : "<no text at " + path + ">";
  }
};

}  // namespace ui_test
