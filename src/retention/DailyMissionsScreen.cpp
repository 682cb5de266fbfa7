/*
 * Builds an element for each active mission from a template, hands it a pointer the manager owns,
 * and connects mission progress to the element's Refresh. Show and each OnMissionsChanged rebuild
 * the lot; Hide ends the subscriptions.
 */
#include "retention/DailyMissionsScreen.h"

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "retention/DailyMissionManager.h"
#include "utils/TemplateCopies.h"

void DailyMissionsScreen::Reflect(engine::Visitor& v) {
  PopupBase::Reflect(v);
  v("_elementTemplate", _elementTemplate);
  v("_elementsRoot", _elementsRoot);
}

void DailyMissionsScreen::Show() {
  PopupBase::Show();
  if (DailyMissionManager* missions = DailyMissionManager::Instance())
    _missionsChanged = missions->OnMissionsChanged.SubscribeScoped(this, [this] { Rebuild(); });
  Rebuild();
}

void DailyMissionsScreen::Hide(const ScreenHideInfoPtr& data) {
  PopupBase::Hide(data);
  _missionsChanged.Reset();
  _progress.clear();
}

void DailyMissionsScreen::ClearElements() {
  _progress.clear();
  TemplateCopies::Drop(_elements);
}

void DailyMissionsScreen::Rebuild() {
  ClearElements();
  DailyMissionManager* missions = DailyMissionManager::Instance();
  DailyMissionUiElement* prototype = _elementTemplate.Get();
  if (!missions || !prototype || !_elementsRoot) {
    engine::ComponentLog::Error(*this, "has no mission element template or root: the missions are not shown");
    return;
  }
  for (const auto& [type, mission] : missions->ActiveMissions()) {
    DailyMissionUiElement* element = TemplateCopies::Make(prototype, _elementsRoot.Get());
    if (!element) continue;
    element->Initialize(type, mission.get());
    _elements.emplace_back(element);
    // The handler tests this Ref before use, so it does not rely on a bare pointer to an element
    // that may be gone.
    engine::Ref<DailyMissionUiElement> ref(element);
    // The manager clears mission events while putting in a replacement, so these subscriptions
    // have to be made anew; the OnMissionsChanged that follows leads back here.
    _progress.push_back(mission->OnMissionProgressChanged.SubscribeScoped(this, [ref] {
      if (ref) ref->Refresh();
    }));
  }
}
