#pragma once
// Holds the window's loop to a number of frames a second (--fps). Each frame is due one
// period after the one before, so the sleeps' own slack does not add up; a frame that comes
// late starts the count again from its end instead of hurrying the frames after it.
class FramePacer {
 public:
  explicit FramePacer(double framesPerSecond);

  // Called when a frame has been drawn, at `now` (seconds on a steady clock): how long to
  // wait before the next one starts.
  double Wait(double now);
  double Period() const { return _period; }

 private:
  double _period;
  double _due = 0;
  bool _scheduled = false;
};
