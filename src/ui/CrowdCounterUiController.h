#pragma once
// The crowd counter of the game screen: a badge with the number of runners in the crowd,
// kept over the crowd's control point on screen. It gives a little pop whenever the number
// changes, and hides while the crowd is empty or the point is behind the camera.
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/IScreenComponent.h"

class LevelBase;

class CrowdCounterUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CrowdCounterUiController)

 public:
  void Reflect(engine::Visitor& v) override;
  void Show() override;
  void Hide() override;

  // The number on the badge (-1 before the first show), and where the badge stands in
  // screen pixels.
  int ShownCount() const { return _shownCount; }
  engine::Vector2 ScreenPoint() const { return _screenPoint; }

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Refresh();
  void SetCount(int count);
  void Pop();

  engine::Ref<engine::RectTransform> _counterPoint;
  engine::Ref<engine::Text> _countText;
  // World units above the control point, so the badge floats over the runners' heads.
  engine::Vector3 _worldOffset{0.f, 2.5f, 0.f};
  float _popScale = 0.3f;
  float _popDuration = 0.2f;

  engine::Ref<LevelBase> _currentLevel;
  int _shownCount = -1;
  engine::Vector2 _screenPoint{0.f};
  engine::Tween _popTweener;
};
