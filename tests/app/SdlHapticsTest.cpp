/*
 * Takes the SDL haptics backend through a run with no pad, a virtual pad plugged in and the pad
 * gone again, with Poll() between each change and its check because that is where the backend
 * notices it.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <utility>
#include <vector>

#include "VirtualPad.h"
#include "platform/haptics/SdlHapticsBackend.h"
#include "platform/runtime/Log.h"

namespace {

using Rumbles = std::vector<std::pair<Uint16, Uint16>>;

// A made-up pad whose motors write down what they are asked.
int AttachPad(Rumbles* rumbles) {
  // The lambda must capture nothing to become SDL's plain function pointer, so the list travels as
  // userdata and has to outlive the pad.
  return AttachVirtualPad(rumbles, [](void* userdata, Uint16 low, Uint16 high) {
    static_cast<Rumbles*>(userdata)->emplace_back(low, high);
    return 0;
  });
}

TEST(SdlHapticsTest, APadPluggedInMidRunPlaysPulsesAndWithoutOneItIsSaidOnce) {
  engine::LogCapture log;
  engine::SdlHapticsBackend backend;
  const engine::HapticPulse heavy{engine::HapticImpact::Heavy, 1.f, 0.5f, 100};
  for (int i = 0; i < 3; ++i) backend.Play(heavy.kind, &heavy);
  EXPECT_FALSE(backend.HasDevice());
  EXPECT_EQ(log.Count("No game controller that can rumble"), 1);

  Rumbles rumbles;
  const int index = AttachPad(&rumbles);
  ASSERT_GE(index, 0) << SDL_GetError();
  backend.Poll();  // the next frame
  ASSERT_TRUE(backend.HasDevice());
  EXPECT_EQ(backend.DeviceName(), "Test pad");
  backend.Play(heavy.kind, &heavy);
  ASSERT_FALSE(rumbles.empty());
  // Strengths scale to SDL's 16-bit range: 1.0 gives 65535 (0xFFFF), and 0.5 gives 32767.5, which
  // is cut down to 32767 (0x7FFF).
  EXPECT_EQ(rumbles.back(), std::make_pair(Uint16{0xFFFF}, Uint16{0x7FFF}));

  SDL_JoystickDetachVirtual(index);
  backend.Poll();
  EXPECT_FALSE(backend.HasDevice());
  const size_t heard = rumbles.size();
  backend.Play(heavy.kind, &heavy);
  EXPECT_EQ(rumbles.size(), heard);
}

}  // namespace
