#pragma once
// Turns the pointer events of a source into this frame's touches. Add it to the engine
// before the systems that read touches: it builds them in BeginFrame, so fixed steps, updates
// and late updates of the same frame all see the same touches.
//
// Each frame a finger gets at most one edge (Began, Ended or Canceled); the events of one
// finger that would give it a second edge wait for the next frame, with its later events
// behind them. So a press and release within one frame reads as Began, then Ended on the
// next frame, and no tap is lost. Moves within a frame merge into one.
#include <vector>

#include "platform/input/InputSource.h"
#include "platform/input/Touch.h"
#include "platform/runtime/Engine.h"

namespace engine {

class InputSystem final : public EngineSystem {
 public:
  // What counts as a quick tap. Defaults that feel right on phones; a front end may change
  // them from its settings.
  struct TapSettings {
    // Longest press that is still a tap (real seconds).
    float maxPressSeconds = 0.5f;
    // Longest gap from the end of one tap to the next press that continues the count.
    float maxGapSeconds = 0.3f;
    // How far (inches, turned into pixels through Screen::Dpi()) the finger may travel during
    // a tap and lie from the previous tap.
    float slopInches = 0.2f;
  };

  // The source is not owned and may be null (no input). The newest system is the current one.
  explicit InputSystem(InputSource* source = nullptr);
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* Current();
  void MakeCurrent();

  // A new source cancels the touches of the old one on the next frame.
  void SetSource(InputSource* source);
  InputSource* Source() const { return _source; }

  void SetTapSettings(const TapSettings& settings);
  const TapSettings& GetTapSettings() const { return _tap; }

  // Every finger that is down is Canceled on the next frame, and events still waiting are
  // dropped (the window lost focus, the game was paused).
  void CancelAll() { _cancelAll = true; }

  void BeginFrame() override;

  const std::vector<Touch>& Touches() const { return _touches; }
  int TouchCount() const { return static_cast<int>(_touches.size()); }
  // The touch of that finger this frame, or null.
  const Touch* FindTouch(int fingerId) const;

  // Finger 0 is the mouse's left button. Buttons 1 and 2 exist but a touch screen never
  // presses them.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Where finger 0 was last seen; it stays there after the finger is lifted.
  Vector2 MousePosition() const { return _mousePosition; }

 private:
  struct Finger {
    Touch touch;
    Vector2 lastFramePosition{0.f};
    Vector2 pressPosition{0.f};
    double pressTime = 0;
    double lastChange = 0;
    // Farthest the finger got from where it was pressed, for telling taps from drags.
    float travel = 0;
    bool down = false;
    bool edge = false;
    bool deferring = false;
  };
  struct LastTap {
    bool valid = false;
    Vector2 position{0.f};
    double time = 0;
    int count = 0;
  };

  Finger* Find(int fingerId);
  void Apply(const PointerEvent& event, double now);
  void MoveFinger(Finger& f, Vector2 pos);
  void Finish(Finger& f, double now);
  bool ValidButton(int button) const;
  float SlopPixels() const;

  InputSource* _source;
  TapSettings _tap;
  std::vector<Finger> _fingers;
  std::vector<Touch> _touches;
  std::vector<PointerEvent> _events;
  std::vector<PointerEvent> _waiting;
  // Fingers this system canceled on its own; their release from the source is dropped quietly.
  std::vector<int> _canceledFingers;
  LastTap _lastTap;
  Vector2 _mousePosition{0.f};
  bool _cancelAll = false;
  mutable bool _warnedButton = false;
};

}  // namespace engine
