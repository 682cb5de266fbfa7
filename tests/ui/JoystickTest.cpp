/*
 * Checks how a fixed and a floating joystick place, move and hide their stick. Make builds the
 * objects, reads the fields of the element and then of the controller, and calls Create and Show,
 * so a test starts with a joystick ready for input. The tests call the pointer handlers directly
 * and read the result from the shared element, which Make fills in.
 */
#include "../GameTestFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/CommonInputUiControllerFixed.h"
#include "ui/CommonInputUiControllerFloating.h"
#include "ui/CommonInputUiElement.h"

namespace {

// A joystick with a 200-unit disc under a canvas of scale 1, without an input reader: the
// tests raise the reader's calls themselves.
class JoystickTest : public GameTestFixture {
 protected:
  // The controller type is chosen by the caller, so both kinds are tested on the same tree of
  // objects.
  template <class C>
  C* Make(bool shouldHide = true) {
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::RectTransform::Ensure(canvas);
    engine::GameObject* stick = engine::GameObject::Create("Joystick");
    stick->transform()->SetParent(canvas->transform(), false);
    engine::RectTransform::Ensure(stick)->SetSizeDelta({200, 200});
    stick->AddComponent<engine::Image>();
    engine::GameObject* knob = engine::GameObject::Create("Stick");
    knob->transform()->SetParent(stick->transform(), false);
    engine::RectTransform::Ensure(knob);
    element = stick->AddComponent<CommonInputUiElement>();
    // The references are names looked up in the scene, so the objects must exist under these names
    // before the fields are read.
    Read(element, {{"_stick", "Stick"}, {"_backgroundImage", "Joystick"}});
    C* controller = canvas->AddComponent<C>();
    engine::Json fields = {{"_inputUiElement", "Joystick"}};
    // Only the floating controller is given this field; for the fixed one the argument has no
    // effect.
    if constexpr (std::is_same_v<C, CommonInputUiControllerFloating>) fields["_shouldHide"] = shouldHide;
    Read(controller, fields);
    // Comes after the fields are read, so the controller already knows its element.
    controller->Create();
    controller->Show();
    return controller;
  }
  static void Read(engine::Component* c, const engine::Json& fields) {
    engine::LoadContext ctx;
    ctx.resolvePath = [](const std::string& path) -> engine::Object* { return engine::GameObject::Find(path); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { c->Reflect(v); }, fields, ctx);
    EXPECT_TRUE(ctx.errors.empty());
  }
  engine::Vector2 StickAt() const { return element->Stick()->AnchoredPosition(); }

  CommonInputUiElement* element = nullptr;
};

TEST_F(JoystickTest, AFarDragKeepsTheStickOnTheRim) {
  Make<CommonInputUiControllerFixed>();
  // The disc is 200 wide, so its rim is 100 from the centre: a drag of 5000 stops at 100, while
  // the 30 below is inside and kept as it is.
  element->SetDirection({1.f, 0.f}, 5000.f);
  EXPECT_FLOAT_EQ(StickAt().x, 100.f);
  element->SetDirection({0.f, -1.f}, 30.f);
  EXPECT_FLOAT_EQ(StickAt().y, -30.f);
}

TEST_F(JoystickTest, AFixedJoystickRecentresItsStickOnRelease) {
  auto* joystick = Make<CommonInputUiControllerFixed>();
  const engine::Vector2 centre = element->RectTransform()->ScreenRect().center();
  // The canvas has a scale of 1, so 40 pixels above the centre are also 40 units of stick offset.
  joystick->ReaderOnOnPointerDownEvent(centre + engine::Vector2(0.f, 40.f));
  EXPECT_TRUE(joystick->IsInputPressed());
  EXPECT_NEAR(StickAt().y, 40.f, 1e-3f);
  joystick->ReaderOnOnPointerUpEvent();
  EXPECT_EQ(StickAt(), engine::Vector2(0.f, 0.f));
}

TEST_F(JoystickTest, AFloatingJoystickShowsOnlyWhileTheFingerIsDownWhenAskedTo) {
  auto* hiding = Make<CommonInputUiControllerFloating>(true);
  // Make has already called Show, yet the disc stays hidden until a finger comes down.
  EXPECT_FALSE(element->gameObject()->ActiveSelf());
  hiding->ReaderOnOnPointerDownEvent({300.f, 500.f});
  EXPECT_TRUE(element->gameObject()->ActiveSelf());
  // The disc moves to the finger; at this canvas scale the pointer position and the anchored
  // position are the same numbers.
  EXPECT_EQ(element->RectTransform()->AnchoredPosition(), engine::Vector2(300.f, 500.f));
  hiding->ReaderOnOnPointerUpEvent();
  EXPECT_FALSE(element->gameObject()->ActiveSelf());
}

TEST_F(JoystickTest, AFloatingJoystickWithoutHidingStaysWhereItWasLast) {
  auto* staying = Make<CommonInputUiControllerFloating>(false);
  EXPECT_TRUE(element->gameObject()->ActiveSelf());
  staying->ReaderOnOnPointerDownEvent({120.f, 220.f});
  // The release must neither hide the disc nor send it back to where it started.
  staying->ReaderOnOnPointerUpEvent();
  EXPECT_TRUE(element->gameObject()->ActiveSelf());
  EXPECT_EQ(element->RectTransform()->AnchoredPosition(), engine::Vector2(120.f, 220.f));
}

}  // namespace
