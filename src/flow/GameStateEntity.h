#pragma once
// Scene content that belongs to one game state (the menu decoration, the shop showroom):
// shown while the game is in that state, hidden otherwise, and it can move the camera to
// its own point while shown.
#include <string>

#include "core/Event.h"
#include "core/GameContainer.h"
#include "core/GameState.h"
#include "core/GameStateManager.h"
#include "core/SingletonComponent.h"
#include "levels/CameraController.h"
#include "platform/scene/GameObject.h"

template <class T>
class GameStateEntity : public SingletonComponent<T> {
 public:
  void Reflect(engine::Visitor& v) override {
    SingletonComponent<T>::Reflect(v);
    v("_stateObject", _stateObject);
    v("_gameState", _gameState);
    v("_cameraPoint", _cameraPoint);
    v("_cameraType", _cameraType);
  }

  void Initialize() override {
    SingletonComponent<T>::Initialize();
    GameStateManager* manager = GameStateManager::Instance();
    if (manager) manager->OnGameStateChanged.Subscribe(this, [this](::GameState state) { ApplyNewState(state); });
    SwitchActivity(false, true);
  }

  void ApplyNewState(::GameState newState) {
    if (newState == _gameState) TryShow();
    else TryHide();
  }

  virtual void Show() {
    SwitchActivity(true, false);
    ::CameraController* camera = GameContainer::HasInstance() ? GameContainer::Instance()->CameraController() : nullptr;
    if (!camera) return;
    if (!_cameraType.empty() && _cameraType != camera->CurrentCameraInfo().Type) camera->SetNewCameraInfo(_cameraType);
    if (engine::Transform* point = _cameraPoint.Get()) {
      _prevCameraPoint = camera->CurrentTarget();
      camera->SetCurrentTarget(point);
    }
  }

  virtual void Hide() {
    SwitchActivity(false, false);
    // The camera setting is deliberately not restored; the target is.
    if (!_cameraPoint) return;
    ::CameraController* camera = GameContainer::HasInstance() ? GameContainer::Instance()->CameraController() : nullptr;
    if (camera) camera->SetCurrentTarget(_prevCameraPoint.Get());
  }

  virtual void SwitchActivity(bool isActive, bool isInitialize = false) {
    _isActive = isActive;
    if (engine::GameObject* stateObject = _stateObject.Get()) stateObject->SetActive(isActive);
  }

  void TryShow() {
    if (!_isActive) Show();
  }
  void TryHide() {
    if (_isActive) Hide();
  }

  bool IsActive() const { return _isActive; }
  ::GameState ShownInState() const { return _gameState; }

 protected:
  engine::Ref<engine::GameObject> _stateObject;
  ::GameState _gameState = ::GameState::None;
  engine::Ref<engine::Transform> _cameraPoint;
  // A camera-setting name; empty keeps the current setting.
  std::string _cameraType;

  bool _isActive = false;
  engine::Ref<engine::Transform> _prevCameraPoint;
};
