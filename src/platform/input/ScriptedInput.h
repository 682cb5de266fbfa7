#pragma once
// A timeline of pointer events for tests and the autoplay player. Events are scheduled by
// frame or by time and come out of Poll() in the order they were scheduled, so a script
// plays the same way on every run.
//
// Frames count this source's polls: the first poll is frame 1. With the input system added
// to the engine before its first frame that is Time::FrameCount(). Times are the engine's
// real time (Time::RealtimeAsDouble()), which slow motion does not stretch.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/input/InputSource.h"

namespace engine {

class ScriptedInput final : public InputSource {
 public:
  // Polls so far; the next poll is Frame() + 1.
  int Frame() const { return _frame; }

  // Each of these happens on the next frame, in call order.
  void Press(int finger, Vector2 pos);
  void MoveTo(int finger, Vector2 pos);
  // Lifts the finger where it last was (as of the frame the release plays).
  void Release(int finger);
  void Release(int finger, Vector2 pos);
  void Cancel(int finger);
  // Press and release in one frame: the touch begins on that frame and ends on the next.
  void Tap(int finger, Vector2 pos);
  void Queue(const PointerEvent& event);

  // A frame that has already been polled plays on the next frame (with a warning).
  void QueueAtFrame(int frame, const PointerEvent& event);
  // Plays on the first frame whose real time has reached the given seconds.
  void QueueAtTime(double seconds, const PointerEvent& event);

  // Press at `from` on the next frame (or on startFrame), then one move per frame along the
  // straight line, reaching `to` after `frames` frames, then, if asked, a release on the
  // frame after. Returns the frame of the last scheduled event.
  int Drag(int finger, Vector2 from, Vector2 to, int frames, bool release = true);
  int DragAtFrame(int startFrame, int finger, Vector2 from, Vector2 to, int frames, bool release = true);

  // Events scheduled but not played yet.
  size_t Pending() const { return _entries.size(); }
  void Clear() { _entries.clear(); }

  void Poll(std::vector<PointerEvent>& out) override;

 private:
  struct Entry {
    PointerEvent event;
    bool byTime = false;
    int frame = 0;
    double time = 0;
    // A release without a position takes the finger's last played position.
    bool atLastPosition = false;
    uint64_t order = 0;
  };

  void Add(Entry entry);

  std::vector<Entry> _entries;
  std::map<int, Vector2> _lastPosition;
  int _frame = 0;
  uint64_t _nextOrder = 0;
};

}  // namespace engine
