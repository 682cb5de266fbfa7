#pragma once
// A marker over a 3D target: placed where the target shows on screen, pinned to the edge
// with its arrow toward the target when the target is off screen, and hidden when the
// target is close to the camera. The interface has no camera of its own, so screen pixels
// are its world and the marker's rectangle is placed in the canvas's units.
#include <algorithm>
#include <cmath>

#include "platform/math/Math.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Screen.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "utils/SceneObjectsSwitcher.h"

template <class T>
class WorldObjectConnectorUiElementBase : public engine::Behaviour {
 public:
  void Reflect(engine::Visitor& v) override {
    Behaviour::Reflect(v);
    v("_targetPoint", _targetPoint);
    v("_positionLerpFactor", _positionLerpFactor);
    v("_canBeOffscreen", _canBeOffscreen);
    v("_borderSize", _borderSize);
    v("_arrowPoint", _arrowPoint);
    v("_offscreenSwicher", _offscreenSwicher);
    v("_activitySwitcher", _activitySwitcher);
    v("_distanceToHideTarget", _distanceToHideTarget);
  }

  virtual void Initialize(T* target, engine::Camera* gameCamera) {
    if (_canBeOffscreen) {
      SetIsOffscreen(true);
      SetIsOffscreen(false);
    }
    Target = target;
    _currentCamera = gameCamera;
    SetPosition(1.f);
  }
  virtual void Dispose() { Target = nullptr; }

  void SetPosition(float factor = 1.f) {
    engine::Camera* camera = _currentCamera.Get();
    if (!Target || !camera) return;
    engine::Vector3 p = camera->WorldToScreenPoint(Target->WorldObjectPosition());
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // Behind the camera the projection mirrors: the marker goes to the opposite edge.
    if (p.z < 0.f) p = engine::Vector3(p.x > 0.f ? 0.f : width, height * 0.5f, 0.f);
    const bool offscreen = _canBeOffscreen && (p.x <= _borderSize || p.x >= width - _borderSize ||
                                               p.y <= _borderSize || p.y >= height - _borderSize);
    SetIsOffscreen(offscreen);
    engine::Vector3 point = p;
    if (offscreen) {
      point.x = std::clamp(p.x, _borderSize, width - _borderSize);
      point.y = std::clamp(p.y, _borderSize, height - _borderSize);
      float angle = std::atan2(p.y - point.y, p.x - point.x) * 180.f / 3.14159265f;
      if (angle < 0.f) angle += 360.f;
      RotateTowardsTarget(angle);
    }
    _activitySwitcher.SwitchActivity(point.z > _distanceToHideTarget || offscreen);
    _screenPoint = _screenPoint + (engine::Vector2(point.x, point.y) - _screenPoint) * std::clamp(factor, 0.f, 1.f);
    if (engine::RectTransform* marker = _targetPoint.Get()) {
      const engine::Canvas* canvas = marker->gameObject()->GetComponentInParent<engine::Canvas>();
      const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
      marker->SetAnchors({0.f, 0.f}, {0.f, 0.f});
      marker->SetAnchoredPosition(_screenPoint / scale);
    }
  }

  void RotateTowardsTarget(float degrees) {
    _arrowAngle = degrees;
    if (engine::Transform* arrow = _arrowPoint.Get()) arrow->SetLocalEulerAngles({0.f, 0.f, degrees});
  }

  bool IsOffscreen() const { return _isOffscreen; }
  void SetIsOffscreen(bool value) {
    if (value == _isOffscreen) return;
    _isOffscreen = value;
    _offscreenSwicher.SwitchActivity(value, true);
    if (!value) RotateTowardsTarget(0.f);
  }
  // Where the marker is, in screen pixels, and the arrow's turn in degrees.
  engine::Vector2 ScreenPoint() const { return _screenPoint; }
  float ArrowAngle() const { return _arrowAngle; }

  T* Target = nullptr;

 protected:
  void Update() override { SetPosition(_positionLerpFactor); }

 private:
  engine::Ref<engine::RectTransform> _targetPoint;
  float _positionLerpFactor = 1.f;
  bool _canBeOffscreen = true;
  float _borderSize = 60.f;
  engine::Ref<engine::Transform> _arrowPoint;
  SceneObjectsSwitcher _offscreenSwicher;
  SceneObjectsSwitcher _activitySwitcher;
  float _distanceToHideTarget = 0.f;
  engine::Ref<engine::Camera> _currentCamera;
  bool _isOffscreen = false;
  engine::Vector2 _screenPoint{0.f};
  float _arrowAngle = 0.f;
};
