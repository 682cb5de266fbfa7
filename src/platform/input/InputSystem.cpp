/*
 * Keeps a record for each finger and rebuilds the public touch list from these records once per
 * frame. BeginFrame drops fingers that finished, carries out a pending cancel, applies the waiting
 * events and then the new ones, and lets Finish work out phases and deltas. Apply changes the
 * records and sends events that come too early back to the waiting list. The mouse queries read
 * finger 0 from the finished list, so they agree with the touches for the whole frame.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Screen.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {
InputSystem* g_current = nullptr;
// A source that keeps sending press/release pairs faster than one per frame would make the
// waiting list grow without end; past this the system gives up and cancels everything.
constexpr size_t MaxWaitingEvents = 1024;
}  // namespace

InputSystem::InputSystem(InputSource* source) : _source(source) { g_current = this; }

InputSystem::~InputSystem() {
  // Another system may have become current since; its registration must survive this one's end.
  if (g_current == this) g_current = nullptr;
  // The engine keeps plain pointers to its systems; do not leave it one to a dead system.
  if (Engine* engine = Engine::Current()) engine->RemoveSystem(this);
}

InputSystem* InputSystem::Current() { return g_current; }
void InputSystem::MakeCurrent() { g_current = this; }

void InputSystem::SetSource(InputSource* source) {
  // Setting the same source again must not cancel touches in progress.
  if (source == _source) return;
  _source = source;
  CancelAll();
}

void InputSystem::SetTapSettings(const TapSettings& settings) {
  // Checked as one set, so a single bad value leaves all three settings as they were.
  auto usable = [](float v) { return std::isfinite(v) && v >= 0; };
  if (!usable(settings.maxPressSeconds) || !usable(settings.maxGapSeconds) || !usable(settings.slopInches)) {
    Log::Error("InputSystem: refused tap settings with a negative or non-finite value; keeping the previous ones");
    return;
  }
  _tap = settings;
}

float InputSystem::SlopPixels() const { return _tap.slopInches * Screen::Dpi(); }

InputSystem::Finger* InputSystem::Find(int fingerId) {
  for (auto& f : _fingers)
    if (f.touch.fingerId == fingerId) return &f;
  return nullptr;
}

const Touch* InputSystem::FindTouch(int fingerId) const {
  for (const auto& t : _touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

void InputSystem::BeginFrame() {
  double now = Time::RealtimeAsDouble();

  // Touches that ended or were canceled had their last frame.
  std::erase_if(_fingers, [](const Finger& f) { return !f.down; });
  // Only fingers still down remain here, so a press held back for a lifted finger finds its id
  // free and can begin. The position is saved before events are applied, because Finish measures
  // the frame's movement from it.
  for (auto& f : _fingers) {
    f.edge = false;
    f.deferring = false;
    f.lastFramePosition = f.touch.position;
  }

  // Cancel requests are carried out here rather than at once, so the touch list never changes in
  // the middle of a frame. This runs before polling: a press arriving in the same frame meets a
  // finger that is no longer down and waits for the next one.
  if (_cancelAll) {
    _cancelAll = false;
    _waiting.clear();
    for (auto& f : _fingers) {
      f.down = false;
      f.edge = true;
      f.touch.phase = TouchPhase::Canceled;
      // The source knows nothing of this cancel and may still report the release, which Apply then
      // drops without a warning.
      _canceledFingers.push_back(f.touch.fingerId);
    }
    // Only recent ids matter; an endless stream of new ids must not grow the list forever.
    constexpr size_t MaxRemembered = 32;
    if (_canceledFingers.size() > MaxRemembered)
      _canceledFingers.erase(_canceledFingers.begin(), _canceledFingers.end() - MaxRemembered);
  }

  _events.clear();
  // Held-back events go in front of the newly polled ones, which keeps each finger's events in
  // order. The swap also leaves the waiting list empty for Apply to refill.
  _events.swap(_waiting);
  if (_source) _source->Poll(_events);
  for (const auto& e : _events) Apply(e, now);
  _events.clear();

  if (_waiting.size() > MaxWaitingEvents) {
    Log::Error("InputSystem: " + std::to_string(_waiting.size()) +
               " pointer events are waiting for later frames; dropping them and canceling all touches");
    _cancelAll = true;
  }

  _touches.clear();
  for (auto& f : _fingers) {
    Finish(f, now);
    _touches.push_back(f.touch);
    if (f.touch.fingerId == 0) _mousePosition = f.touch.position;
  }
}

void InputSystem::Apply(const PointerEvent& e, double now) {
  if (e.fingerId < 0) {
    Log::Warning(std::string("InputSystem: ignored a ") + ToString(e.kind) + " with finger id " +
                 std::to_string(e.fingerId));
    return;
  }
  // A NaN would spread into deltaPosition and the tap distances.
  if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y)) {
    Log::Warning(std::string("InputSystem: ignored a ") + ToString(e.kind) + " of finger " +
                 std::to_string(e.fingerId) + " at a non-finite position");
    return;
  }
  Finger* f = Find(e.fingerId);
  // Once one event of a finger waits, its later ones must queue behind it. Down, Up, Down in one
  // poll gives Began in the first frame, Ended in the second and Began again in the third.
  if (f && f->deferring) {
    _waiting.push_back(e);
    return;
  }

  switch (e.kind) {
    case PointerEvent::Kind::Down: {
      if (!f) {
        std::erase(_canceledFingers, e.fingerId);
        // With the default gap of 0.3 s, a tap that ended at 1.0 s and a press at 1.2 s near the
        // same place give count 2; a press at 1.4 s starts again at 1.
        int count = 1;
        if (_lastTap.valid && now - _lastTap.time <= _tap.maxGapSeconds &&
            glm::distance(e.position, _lastTap.position) <= SlopPixels())
          count = _lastTap.count + 1;
        Finger n;
        n.touch.fingerId = e.fingerId;
        n.touch.position = e.position;
        n.touch.phase = TouchPhase::Began;
        n.touch.tapCount = count;
        n.lastFramePosition = n.pressPosition = e.position;
        n.pressTime = n.lastChange = now;
        n.down = true;
        n.edge = true;
        _fingers.push_back(n);
      } else if (!f->down) {
        // Lifted earlier this frame: the new press begins next frame.
        f->deferring = true;
        _waiting.push_back(e);
      } else {
        Log::Warning("InputSystem: finger " + std::to_string(e.fingerId) +
                     " pressed again while down; taken as a move");
        MoveFinger(*f, e.position);
      }
      break;
    }
    case PointerEvent::Kind::Move:
      // A finger that is not down (a hovering mouse) has nothing to move.
      if (f && f->down) MoveFinger(*f, e.position);
      break;
    case PointerEvent::Kind::Up:
    case PointerEvent::Kind::Cancel: {
      if (!f || !f->down) {
        // The release of a touch this system canceled itself is expected and means nothing.
        if (std::find(_canceledFingers.begin(), _canceledFingers.end(), e.fingerId) == _canceledFingers.end())
          Log::Warning(std::string("InputSystem: ignored a ") + ToString(e.kind) + " of finger " +
                       std::to_string(e.fingerId) + ", which is not down");
        return;
      }
      // A finger that is down and has an edge can only have begun this frame.
      if (f->edge) {
        // Began this frame: it ends on the next, so game code sees both.
        f->deferring = true;
        _waiting.push_back(e);
        return;
      }
      // The release position counts towards travel, so this comes before the tap test.
      MoveFinger(*f, e.position);
      f->down = false;
      f->edge = true;
      bool ended = e.kind == PointerEvent::Kind::Up;
      f->touch.phase = ended ? TouchPhase::Ended : TouchPhase::Canceled;
      if (ended) {
        // By default a press at 2.0 s released at 2.4 s is a tap if it stayed within the slop. A
        // longer or wider press clears the last tap, so the next press counts from 1; a cancel
        // leaves the last tap alone.
        bool tap = now - f->pressTime <= _tap.maxPressSeconds && f->travel <= SlopPixels();
        _lastTap = tap ? LastTap{true, f->pressPosition, now, f->touch.tapCount} : LastTap{};
      }
      break;
    }
  }
}

void InputSystem::MoveFinger(Finger& f, Vector2 pos) {
  f.touch.position = pos;
  // Keeps the maximum, not the current distance: a drag that returns to its start is still no tap.
  f.travel = std::max(f.travel, glm::distance(pos, f.pressPosition));
}

void InputSystem::Finish(Finger& f, double now) {
  Touch& t = f.touch;
  if (f.edge && t.phase == TouchPhase::Began) {
    t.deltaPosition = Vector2(0.f);
    t.deltaTime = 0;
    return;
  }
  // Merged moves show up as one delta. A finger that moved away and back within the frame has a
  // delta of zero and reads as Stationary.
  t.deltaPosition = t.position - f.lastFramePosition;
  bool changed = f.edge || t.deltaPosition != Vector2(0.f);
  if (!f.edge) t.phase = changed ? TouchPhase::Moved : TouchPhase::Stationary;
  // Taken before lastChange is renewed. After a move at 1.0 s and a still frame at 1.1 s, a move
  // at 1.2 s reports 0.2 s, the whole time its delta covers.
  t.deltaTime = static_cast<float>(now - f.lastChange);
  if (changed) f.lastChange = now;
}

bool InputSystem::ValidButton(int button) const {
  if (button >= 0 && button <= 2) return true;
  // Warns once per system, since game code may ask every frame.
  if (!_warnedButton) {
    _warnedButton = true;
    Log::Warning("InputSystem: there is no mouse button " + std::to_string(button) + " (0 to 2 exist)");
  }
  return false;
}

bool InputSystem::GetMouseButton(int button) const {
  if (!ValidButton(button) || button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled;
}

bool InputSystem::GetMouseButtonDown(int button) const {
  if (!ValidButton(button) || button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && t->phase == TouchPhase::Began;
}

bool InputSystem::GetMouseButtonUp(int button) const {
  if (!ValidButton(button) || button != 0) return false;
  const Touch* t = FindTouch(0);
  return t && (t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled);
}

}  // namespace engine
