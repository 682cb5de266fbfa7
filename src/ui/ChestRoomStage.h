#pragma once
// The chest room's 3D set: while its screen is up, a camera of its own far below the level
// paints the room's colour over the game and draws the room's chests, and the screen's
// interface goes over it. Made from a template when the screen shows, removed when it hides.
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/IScreenComponent.h"

namespace engine {
class Camera;
}  // namespace engine

class ChestRoomStage : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ChestRoomStage)

 public:
  void Reflect(engine::Visitor& v) override;

  void Show() override;
  void Hide() override;

  // The set's camera while the screen is up, else null.
  engine::Camera* StageCamera() const;
  engine::GameObject* Stage() const { return _stage.Get(); }

 protected:
  void OnDestroy() override;

 private:
  void Remove();

  // A camera (and whatever else the room shows around its chests).
  engine::Ref<engine::GameObject> _stageTemplate;
  // Far from every level, so the set's camera sees nothing of the game.
  engine::Vector3 _stagePosition{0.f, -2000.f, 0.f};

  engine::Ref<engine::GameObject> _stage;
};
