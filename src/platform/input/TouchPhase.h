#pragma once
// The life of one finger on the screen, one phase per frame.
namespace engine {

enum class TouchPhase {
  Began,       // the finger touched the screen this frame
  Moved,       // it is down and moved since the last frame
  Stationary,  // it is down and did not move
  Ended,       // it was lifted this frame; the touch is gone on the next frame
  Canceled,    // the system took the touch away (focus lost, source changed); gone next frame
};

inline const char* ToString(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
  }
  return "Unknown";
}

}  // namespace engine
