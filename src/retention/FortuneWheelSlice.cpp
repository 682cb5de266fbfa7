/*
 * Keeps a slice's badge on a circle around the wheel's centre. Initialize takes the slice angle
 * from the wheel, which must be the direct parent, and Place turns the current angle into a
 * position.
 */
#include "retention/FortuneWheelSlice.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "retention/FortuneWheel.h"

void FortuneWheelSlice::Reflect(engine::Visitor& v) {
  BaseWheelSlice::Reflect(v);
  v("_content", _content);
  v("_background", _background);
  v("_rewardElement", _rewardElement);
  v("_radius", _radius);
  v("_exceptionalMark", _exceptionalMark);
}

void FortuneWheelSlice::Initialize(const FortuneWheelSliceConfiguration& config, int wheelIndex) {
  _config = config;
  _wheelIndex = wheelIndex;
  engine::Transform* parent = transform()->Parent();
  auto* wheel = parent ? parent->gameObject()->GetComponent<FortuneWheel>() : nullptr;
  // Set before Place, which needs it through Angle; 45 degrees serves when the parent is no wheel.
  _sliceAngle = wheel ? wheel->SliceAngle : 45.f;
  if (engine::Image* background = _background.Get()) background->SetColor(config.color);
  if (RewardUIElement* element = _rewardElement.Get()) element->Initialize(config.reward.Get());
  if (engine::GameObject* mark = _exceptionalMark.Get()) mark->SetActive(config.exceptionalReward);
  Place();
}

float FortuneWheelSlice::Angle() const {
  engine::Transform* parent = transform()->Parent();
  auto* wheel = parent ? parent->gameObject()->GetComponent<FortuneWheel>() : nullptr;
  // A wheel turned 30 degrees, a slice at 90 and a slice angle of 45 give 30 + 90 + 22.5 = 142.5
  // degrees; at radius 300 the badge sits near (-238, 183).
  const float wheelTurn = wheel ? wheel->Rotation() : 0.f;
  // The slice spans [0, slice angle] from its own X axis; its middle is the badge's way.
  return wheelTurn + transform()->LocalEulerAngles().z + _sliceAngle * 0.5f;
}

void FortuneWheelSlice::Place() {
  engine::RectTransform* content = _content.Get();
  if (!content) return;
  const float radians = Angle() * 3.14159265f / 180.f;
  content->SetAnchoredPosition({_radius * std::cos(radians), _radius * std::sin(radians)});
}

// Repeated because the wheel's turn changes the angle while the slice's own rotation stays the
// same.
void FortuneWheelSlice::LateUpdate() { Place(); }
