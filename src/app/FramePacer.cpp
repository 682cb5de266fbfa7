/*
 * Works out the wait before each frame; a rate of zero or less gives none.
 */
#include "app/FramePacer.h"

FramePacer::FramePacer(double framesPerSecond) : _period(framesPerSecond > 0 ? 1.0 / framesPerSecond : 0.0) {}

double FramePacer::Wait(double now) {
  _due = _scheduled ? _due + _period : now + _period;
  _scheduled = true;
  if (_due < now) _due = now;
  return _due - now;
}
