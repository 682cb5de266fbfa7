/*
 * Stores scheduled pointer events and hands over the due ones at each poll. The scheduling methods
 * all end in Add, which stamps the call order; Poll advances the frame counter, takes out what is
 * due by frame or by time, and emits it in that order. Positions are remembered as events play,
 * which lets a release be scheduled before it is known where the finger will be.
 */
#include "platform/input/ScriptedInput.h"

#include <algorithm>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"

namespace engine {
namespace {
// Frame times add up one step at a time; this keeps an event at exactly 1.0 s from slipping
// to the next frame when the sum lands a hair below.
constexpr double TimeTolerance = 1e-9;
}  // namespace

void ScriptedInput::Add(Entry entry) {
  entry.order = _nextOrder++;
  _entries.push_back(entry);
}

void ScriptedInput::Press(int finger, Vector2 pos) { Queue(PointerEvent::Down(finger, pos)); }
void ScriptedInput::MoveTo(int finger, Vector2 pos) { Queue(PointerEvent::Move(finger, pos)); }
void ScriptedInput::Release(int finger, Vector2 pos) { Queue(PointerEvent::Up(finger, pos)); }

void ScriptedInput::Release(int finger) {
  Entry e;
  e.event = PointerEvent::Up(finger, {});
  // The position stays open until Poll, so moves queued before this call for the same frame are
  // still taken into account.
  e.frame = _frame + 1;
  e.atLastPosition = true;
  Add(e);
}

void ScriptedInput::Cancel(int finger) {
  Entry e;
  e.event = PointerEvent::Cancel(finger, {});
  e.frame = _frame + 1;
  e.atLastPosition = true;
  Add(e);
}

void ScriptedInput::Tap(int finger, Vector2 pos) {
  Press(finger, pos);
  Release(finger, pos);
}

void ScriptedInput::Queue(const PointerEvent& event) {
  Entry e;
  e.event = event;
  e.frame = _frame + 1;
  Add(e);
}

void ScriptedInput::QueueAtFrame(int frame, const PointerEvent& event) {
  // Frame _frame itself has been polled already, so the earliest frame left is _frame + 1.
  if (frame <= _frame) {
    Log::Warning("ScriptedInput: frame " + std::to_string(frame) + " has already been played (now " +
                 std::to_string(_frame) + "); the " + ToString(event.kind) + " of finger " +
                 std::to_string(event.fingerId) + " plays on the next frame");
    frame = _frame + 1;
  }
  Entry e;
  e.event = event;
  e.frame = frame;
  Add(e);
}

void ScriptedInput::QueueAtTime(double seconds, const PointerEvent& event) {
  Entry e;
  e.event = event;
  // The frame number is ignored for such an entry. A time that has already passed makes it due at
  // the next poll.
  e.byTime = true;
  e.time = seconds;
  Add(e);
}

int ScriptedInput::Drag(int finger, Vector2 from, Vector2 to, int frames, bool release) {
  return DragAtFrame(_frame + 1, finger, from, to, frames, release);
}

// With startFrame 5, frames 4 and x going from 0 to 100, the press is on frame 5, the moves on 6
// to 9 reach 25, 50, 75 and 100, and the release is on frame 10, which is returned. Without the
// release the result is 9.
int ScriptedInput::DragAtFrame(int startFrame, int finger, Vector2 from, Vector2 to, int frames, bool release) {
  if (frames < 1) {
    Log::Warning("ScriptedInput: a drag needs at least one frame (got " + std::to_string(frames) +
                 "); using one");
    frames = 1;
  }
  if (startFrame <= _frame) {
    Log::Warning("ScriptedInput: drag start frame " + std::to_string(startFrame) +
                 " has already been played; starting on the next frame");
    startFrame = _frame + 1;
  }
  QueueAtFrame(startFrame, PointerEvent::Down(finger, from));
  for (int k = 1; k <= frames; ++k) {
    // The last step lands exactly on `to`, free of rounding.
    Vector2 pos = k == frames ? to : from + (to - from) * (static_cast<float>(k) / static_cast<float>(frames));
    QueueAtFrame(startFrame + k, PointerEvent::Move(finger, pos));
  }
  int last = startFrame + frames;
  if (release) QueueAtFrame(++last, PointerEvent::Up(finger, to));
  return last;
}

void ScriptedInput::Poll(std::vector<PointerEvent>& out) {
  // Counted up first, so entries scheduled for _frame + 1 are due in this very poll.
  ++_frame;
  double now = Time::RealtimeAsDouble();
  std::vector<Entry> due;
  auto isDue = [&](const Entry& e) { return e.byTime ? now + TimeTolerance >= e.time : e.frame <= _frame; };
  for (const Entry& e : _entries)
    if (isDue(e)) due.push_back(e);
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), isDue), _entries.end());
  // Among events due together the call order decides, not their times: one queued first for 1.0 s
  // comes out before one queued later for 0.9 s if both fall due in this poll.
  std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.order < b.order; });
  for (Entry& e : due) {
    // Looked up inside the loop, after earlier events of this poll have updated the map. A finger
    // that has played nothing yet keeps the position its entry was created with.
    if (e.atLastPosition) {
      auto it = _lastPosition.find(e.event.fingerId);
      if (it != _lastPosition.end()) e.event.position = it->second;
    }
    _lastPosition[e.event.fingerId] = e.event.position;
    out.push_back(e.event);
  }
}

}  // namespace engine
