#pragma once
// Fades and switches off a whole branch of the interface: the alpha of every group above a
// graphic multiplies its colour, any group that is not interactable makes the widgets below
// ignore presses, and any group that does not block raycasts lets touches pass through the
// graphics below it. A group that ignores parent groups stops the walk up the hierarchy.
#include "platform/scene/Behaviour.h"
#include "platform/ui/UiStructure.h"

namespace engine {

class CanvasGroup final : public Behaviour {
  ENGINE_TYPE(CanvasGroup)

 public:
  void Reflect(Visitor& v) override;

  float Alpha() const { return math::Clamp01(_alpha); }
  void SetAlpha(float alpha) { _alpha = std::isfinite(alpha) ? math::Clamp01(alpha) : 1.f; }
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool v) { _interactable = v; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool v) { _blocksRaycasts = v; }
  bool IgnoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool v) { _ignoreParentGroups = v; }

  // The combined effect of the enabled groups on the object and above it.
  static float GroupAlpha(const GameObject* gameObject);
  static bool GroupsAllowInteraction(const GameObject* gameObject);
  static bool GroupsBlockRaycasts(const GameObject* gameObject);

 private:
  float _alpha = 1.f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
  UiStructure::Member _member;
};

}  // namespace engine
