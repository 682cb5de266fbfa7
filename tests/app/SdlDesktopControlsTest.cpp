#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "AppTestFixture.h"
#include "VirtualPad.h"
#include "app/GameSession.h"
#include "app/SdlDesktopControls.h"
#include "app/SdlPointerInput.h"
#include "audio/SoundManager.h"
#include "characters/LevelCrowdController.h"
#include "core/GameStateManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "platform/haptics/Haptics.h"
#include "platform/runtime/Screen.h"
#include "platform/storage/PrefsStore.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Selectable.h"

namespace {

using engine::PointerEvent;
using engine::Vector3;

// Hands the pointer events of the window's input to the game and keeps a copy of each
// frame's.
class RecordedPointers final : public engine::InputSource {
 public:
  explicit RecordedPointers(SdlPointerInput& pointers) : _pointers(pointers) {}
  void Poll(std::vector<PointerEvent>& out) override {
    std::vector<PointerEvent> frame;
    _pointers.Poll(frame);
    frames.push_back(frame);
    out.insert(out.end(), frame.begin(), frame.end());
  }
  std::vector<std::vector<PointerEvent>> frames;

 private:
  SdlPointerInput& _pointers;
};

// Where every member of the crowd is, frame after frame.
using CrowdTrack = std::vector<std::vector<Vector3>>;

std::vector<Vector3> CrowdPositions() {
  std::vector<Vector3> at;
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  LevelCrowdController* crowd = level ? level->CrowdController() : nullptr;
  if (!crowd) return at;
  for (const auto& member : crowd->CurrentCharacters())
    if (member) at.push_back(member->transform()->Position());
  return at;
}

LevelState LevelStateNow() {
  LevelBase* level = LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr;
  return level ? level->CurrentLevelState() : LevelState::None;
}

SDL_Event SdlKey(Uint32 type, SDL_Scancode code, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  e.key.keysym.mod = mod;
  return e;
}

// The window's input on SDL's dummy video driver, on the game's virtual clock: SDL's own
// event queue carries the keys and the made-up game controller's stick, as in the window.
class SdlDesktopControlsTest : public AppTestFixture {
 protected:
  void SetUp() override {
    AppTestFixture::SetUp();
    ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    _options.headless = true;
  }
  void TearDown() override {
    if (_pad) SDL_JoystickClose(_pad);
    if (_padIndex >= 0) SDL_JoystickDetachVirtual(_padIndex);
    SDL_Quit();
    AppTestFixture::TearDown();
  }

  // One session's worth of window input.
  struct Hands {
    SdlPointerInput pointers;
    RecordedPointers tap{pointers};
    SdlDesktopControls controls{pointers};
  };

  // One frame as the window plays it: SDL's events to the pointer input and the controls,
  // the controls' frame, the game's frame.
  void Frame(GameSession& session, Hands& hands) {
    SDL_PumpEvents();
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (!hands.pointers.Handle(e)) hands.controls.Handle(e);
    hands.controls.Update(1.0 / 60.0);
    session.Step();
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void Key(SDL_Scancode code, Uint16 mod = KMOD_NONE) {
    Push(SdlKey(SDL_KEYDOWN, code, mod));
    Push(SdlKey(SDL_KEYUP, code, mod));
  }

  void AttachPad() {
    _padIndex = AttachVirtualPad();
    ASSERT_GE(_padIndex, 0) << SDL_GetError();
    _pad = SDL_JoystickOpen(_padIndex);
    ASSERT_NE(_pad, nullptr) << SDL_GetError();
  }
  void Stick(float x) { SDL_JoystickSetVirtualAxis(_pad, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(x * 32767.f)); }

  std::unique_ptr<GameSession> NewSession(Hands& hands, const std::string& saves) {
    _options.saveDir = (_folder / saves).string();
    GameSessionBackends backends;
    backends.input = &hands.tap;
    auto session = std::make_unique<GameSession>(_options, std::move(backends));
    EXPECT_TRUE(session->Start());
    hands.pointers.SetWindowSize(engine::Screen::Width(), engine::Screen::Height(), engine::Screen::Width(),
                                 engine::Screen::Height());
    return session;
  }

  // Tabs until the named button has the focus; the names of the stops on the way.
  std::vector<std::string> TabTo(GameSession& session, Hands& hands, const std::string& name) {
    std::vector<std::string> seen;
    for (int i = 0; i < 30; ++i) {
      Key(SDL_SCANCODE_TAB);
      Frame(session, hands);
      engine::Selectable* focused = hands.controls.Focus().Focused();
      seen.push_back(focused ? focused->gameObject()->Name() : "none");
      if (seen.back() == name) break;
    }
    return seen;
  }

  SDL_Joystick* _pad = nullptr;
  int _padIndex = -1;
};

// The pad's stick steers with a finger the game can't tell from the mouse: the same drag
// made with the mouse moves every runner to the same place on every frame.
TEST_F(SdlDesktopControlsTest, TheSticksFingerMovesTheCrowdAsTheSameDragByMouse) {
  CrowdTrack byStick, byMouse;
  std::vector<std::vector<PointerEvent>> played;
  {
    Hands hands;
    auto session = NewSession(hands, "stick");
    AttachPad();
    for (int i = 0; i < 10; ++i) Frame(*session, hands);
    ASSERT_EQ(hands.controls.ControllerCount(), 1) << "the pad plugged in mid-run is used";
    ASSERT_EQ(LevelStateNow(), LevelState::Menu);
    // Full right for a second, a little left for half a second, then let go.
    const std::vector<std::pair<float, int>> moves = {{1.f, 60}, {-0.6f, 30}, {0.f, 30}};
    for (const auto& [x, frames] : moves) {
      Stick(x);
      for (int i = 0; i < frames; ++i) {
        Frame(*session, hands);
        byStick.push_back(CrowdPositions());
      }
    }
    played = hands.tap.frames;
  }
  ASSERT_EQ(LevelStateNow(), LevelState::None) << "the first session is gone";
  {
    Hands hands;
    auto session = NewSession(hands, "mouse");
    const int height = engine::Screen::Height();
    // The same events, frame for frame, as SDL's mouse events in window units (y from the top).
    for (size_t frame = 0; frame < played.size(); ++frame) {
      for (const PointerEvent& p : played[frame]) {
        ASSERT_EQ(p.fingerId, 0) << "the virtual finger takes the first free finger, as a touch would";
        ASSERT_EQ(p.position.x, std::round(p.position.x)) << "whole pixels, like a mouse";
        SDL_Event e{};
        const int x = static_cast<int>(p.position.x), y = height - static_cast<int>(p.position.y);
        if (p.kind == PointerEvent::Kind::Move) {
          e.type = SDL_MOUSEMOTION;
          e.motion.x = x;
          e.motion.y = y;
        } else {
          e.type = p.kind == PointerEvent::Kind::Down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
          e.button.button = SDL_BUTTON_LEFT;
          e.button.x = x;
          e.button.y = y;
        }
        Push(e);
      }
      Frame(*session, hands);
      if (frame >= 10) byMouse.push_back(CrowdPositions());
    }
    EXPECT_EQ(hands.tap.frames, played) << "the mouse made the same finger";
  }
  ASSERT_EQ(byStick.size(), 120u);
  ASSERT_FALSE(byStick[0].empty());
  for (size_t frame = 0; frame < byStick.size(); ++frame) ASSERT_EQ(byStick[frame], byMouse[frame]) << "frame " << frame;
  // The drag did steer: the crowd went right, then back left a little, and stopped when let go.
  const auto x = [&](size_t frame) { return byStick[frame].front().x; };
  const auto z = [&](size_t frame) { return byStick[frame].front().z; };
  EXPECT_GT(x(59), x(0) + 0.5f);
  EXPECT_LT(x(89), x(59));
  EXPECT_GT(z(89), z(0) + 1.f) << "the held finger runs the crowd";
  EXPECT_LT(z(119) - z(109), 0.2f) << "let go, the crowd stops";
}

TEST_F(SdlDesktopControlsTest, KeysStartSteerAndGoBackThroughTheSameFinger) {
  Hands hands;
  auto session = NewSession(hands, "keys");
  for (int i = 0; i < 5; ++i) Frame(*session, hands);
  ASSERT_EQ(LevelStateNow(), LevelState::Menu);
  Key(SDL_SCANCODE_SPACE);
  Frame(*session, hands);
  Frame(*session, hands);
  EXPECT_EQ(LevelStateNow(), LevelState::Match) << "a tap starts the level";
  for (int i = 0; i < 30; ++i) Frame(*session, hands);
  const std::vector<Vector3> before = CrowdPositions();
  ASSERT_FALSE(before.empty());
  Push(SdlKey(SDL_KEYDOWN, SDL_SCANCODE_D));
  for (int i = 0; i < 40; ++i) Frame(*session, hands);
  const std::vector<Vector3> steered = CrowdPositions();
  EXPECT_GT(steered.front().x, before.front().x + 0.3f) << "D steers right";
  EXPECT_GT(steered.front().z, before.front().z + 0.5f) << "and runs";
  Push(SdlKey(SDL_KEYUP, SDL_SCANCODE_D));
  for (int i = 0; i < 20; ++i) Frame(*session, hands);
  const float stopped = CrowdPositions().front().z;
  for (int i = 0; i < 10; ++i) Frame(*session, hands);
  EXPECT_NEAR(CrowdPositions().front().z, stopped, 0.05f) << "let go, the crowd stops";

  // No back button shows in a match: the front end is told (it pauses).
  EXPECT_FALSE(hands.controls.TakeBack());
  Key(SDL_SCANCODE_ESCAPE);
  Frame(*session, hands);
  EXPECT_TRUE(hands.controls.TakeBack());
  EXPECT_FALSE(hands.controls.TakeBack()) << "once";
}

TEST_F(SdlDesktopControlsTest, TabFocusesTheMenusButtonsEnterPressesAndEscapeGoesBack) {
  Hands hands;
  auto session = NewSession(hands, "menu");
  for (int i = 0; i < 5; ++i) Frame(*session, hands);
  ASSERT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu);
  // Tab round the menu until the shop's button has the focus; every stop is a button.
  const std::vector<std::string> seen = TabTo(*session, hands, "ShopButton");
  EXPECT_EQ(std::find(seen.begin(), seen.end(), "none"), seen.end());
  ASSERT_EQ(seen.back(), "ShopButton") << ::testing::PrintToString(seen);
  EXPECT_NE(std::find(seen.begin(), seen.end(), "Gear"), seen.end()) << "the settings gear is on the menu";
  Key(SDL_SCANCODE_RETURN);
  for (int i = 0; i < 3; ++i) Frame(*session, hands);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Shop);
  EXPECT_EQ(hands.controls.Focus().Focused(), nullptr) << "the shop covers the focused button";
  for (int i = 0; i < 60; ++i) Frame(*session, hands);
  Key(SDL_SCANCODE_ESCAPE);
  for (int i = 0; i < 3; ++i) Frame(*session, hands);
  EXPECT_EQ(GameStateManager::Instance()->GameState(), GameState::Menu) << "Escape presses the shop's way back";
  EXPECT_FALSE(hands.controls.TakeBack());
  EXPECT_EQ(LevelStateNow(), LevelState::Menu) << "no key started the level";
}

// The gear's switches are in reach of the keys and really switch what they show.
TEST_F(SdlDesktopControlsTest, TheMenusSettingsGearSwitchesMusicAndVibrationOff) {
  Hands hands;
  auto session = NewSession(hands, "settings");
  for (int i = 0; i < 5; ++i) Frame(*session, hands);
  ASSERT_TRUE(engine::Haptics::Current()->IsEnabled());
  ASSERT_TRUE(SoundManager::Instance()->IsAudioEnabled());
  ASSERT_EQ(TabTo(*session, hands, "Gear").back(), "Gear");
  const std::vector<std::string> before = TabTo(*session, hands, "Gear");
  EXPECT_EQ(std::find(before.begin(), before.end(), "Haptics"), before.end()) << "the folded switches take no focus";
  Key(SDL_SCANCODE_RETURN);
  for (int i = 0; i < 40; ++i) Frame(*session, hands);  // unfolded
  for (const char* name : {"Haptics", "Music"}) {
    ASSERT_EQ(TabTo(*session, hands, name).back(), name);
    Key(SDL_SCANCODE_SPACE);
    Frame(*session, hands);
    Frame(*session, hands);
  }
  EXPECT_FALSE(engine::Haptics::Current()->IsEnabled());
  EXPECT_EQ(engine::PrefsStore::Instance().GetInt("haptics_enabled", 1), 0) << "kept for the next run";
  EXPECT_FALSE(SoundManager::Instance()->IsAudioEnabled());
  EXPECT_TRUE(SoundManager::Instance()->IsSfxEnabled());
  EXPECT_EQ(LevelStateNow(), LevelState::Menu) << "no press reached the game's input area";
}

}  // namespace
