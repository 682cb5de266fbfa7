/*
 * Mirrors a set of targets as on-screen markers. Show finds the connector in the current level,
 * subscribes to its two events and builds markers for the targets already there; the events then
 * add and drop markers until Hide clears everything. Hide has to run between two shows, since Show
 * adds markers without clearing earlier ones.
 */
#pragma once
// The markers of one marker set on a screen: while the screen shows, one marker per target
// of the running level's set of that type, made from a template and dropped when its target
// goes. Without a general-purpose level, or when the level has no such set, it shows none.
#include <algorithm>
#include <string>
#include <vector>

#include "core/GameContainer.h"
#include "core/Subscription.h"
#include "levels/CommonLevelsManager.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "ui/IScreenComponent.h"
#include "ui/WorldObjectConnectorBase.h"
#include "ui/WorldObjectConnectorTypes.h"

template <class T, class UiElement>
class WorldObjectConnectorUiControllerBase : public engine::Behaviour, public IScreenComponent {
 public:
  using Connector = WorldObjectConnectorBase<T>;

  void Reflect(engine::Visitor& v) override {
    Behaviour::Reflect(v);
    v("_type", _type);
    v("_elementTemplate", _elementTemplate);
    v("_targetsRoot", _targetsRoot);
    v("_isInstantiateAsFirstSibling", _isInstantiateAsFirstSibling);
  }

  void Show() override {
    CommonLevel* level = CommonLevelsManager::HasInstance() ? CommonLevelsManager::Instance()->CurrentLevel() : nullptr;
    Connector* connector = level ? level->GetWorldObjectConnector<Connector>(_type) : nullptr;
    _targetsController = connector;
    if (!connector) return;
    _added = connector->OnTargetAdded.SubscribeScoped(this, [this](T* target) { AddCharacterTarget(target); });
    _removed = connector->OnTargetRemoved.SubscribeScoped(this, [this](T* target) { RemoveTarget(target); });
    // Targets that joined before the subscription raise no event here, so they are added directly.
    for (T* target : connector->CurrentTargets()) AddCharacterTarget(target);
  }

  void Hide() override {
    while (!_targetsUi.empty()) {
      // The entry leaves the list before its marker is dropped, so code reached from the marker's
      // Dispose does not find it in TargetsUi.
      engine::Ref<UiElement> last = _targetsUi.back();
      _targetsUi.pop_back();
      DropMarker(last.Get());
    }
    _added.Reset();
    _removed.Reset();
    _targetsController = {};
  }

  void AddCharacterTarget(T* target) {
    UiElement* prototype = _elementTemplate.Get();
    engine::Transform* root = _targetsRoot.Get();
    if (!prototype || !root || !target) return;
    engine::GameObject* copy = engine::Object::Instantiate(prototype->gameObject(), root, false);
    UiElement* marker = copy ? copy->template GetComponent<UiElement>() : nullptr;
    if (!marker) return;
    // Switched on explicitly, so the template itself can be kept inactive.
    copy->SetActive(true);
    // Drawn below the markers already there.
    if (_isInstantiateAsFirstSibling) copy->transform()->SetSiblingIndex(0);
    // Without a container the camera is null, and a marker built on
    // WorldObjectConnectorUiElementBase then skips placing itself.
    GameContainer* container = GameContainer::Instance();
    engine::Camera* camera = container ? container->MainCamera() : nullptr;
    marker->Initialize(target, camera);
    _targetsUi.emplace_back(marker);
  }

  void RemoveTarget(T* target) {
    // An empty reference is skipped before Target is read. The search relies on Target staying set
    // until DropMarker calls Dispose.
    auto found = std::find_if(_targetsUi.begin(), _targetsUi.end(),
                              [target](const engine::Ref<UiElement>& marker) { return marker && marker->Target == target; });
    if (found == _targetsUi.end()) return;
    RemoveTarget(found->Get());
  }

  // Takes a plain pointer, which stays usable after the list entry that held it is erased. A
  // marker that is not in the list is still dropped.
  void RemoveTarget(UiElement* marker) {
    std::erase_if(_targetsUi, [marker](const engine::Ref<UiElement>& entry) { return entry.Get() == marker; });
    DropMarker(marker);
  }

  const std::vector<engine::Ref<UiElement>>& TargetsUi() const { return _targetsUi; }
  Connector* TargetsController() const { return _targetsController.Get(); }

 private:
  // Dispose comes first, while the marker is still whole, to detach it from its target. Switching
  // the object off then hides it at once, without relying on when Destroy takes effect.
  void DropMarker(UiElement* marker) {
    if (!marker) return;
    marker->Dispose();
    marker->gameObject()->SetActive(false);
    engine::Object::Destroy(marker->gameObject());
  }

  std::string _type = WorldObjectConnectorTypes::Default;
  engine::Ref<UiElement> _elementTemplate;
  engine::Ref<engine::Transform> _targetsRoot;
  bool _isInstantiateAsFirstSibling = false;

  engine::Ref<Connector> _targetsController;
  std::vector<engine::Ref<UiElement>> _targetsUi;
  Subscription _added;
  Subscription _removed;
};
