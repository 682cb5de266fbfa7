/*
 * Fills the strip from the current location and the saved statistics on every Show. Create makes
 * the two ends once; Show adds level elements as needed, reuses them, scales everything under the
 * root and puts the ends back in place. The background is fitted a frame later, from the positions
 * of the ends.
 */
#include "ui/CommonLocationProgressUiController.h"

#include "core/DelayManager.h"
#include "levels/LevelBase.h"
#include "levels/LevelTypes.h"
#include "levels/LevelsManager.h"
#include "levels/LocationsSettings.h"
#include "levels/StatisticsManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/LayoutRebuilder.h"
#include "utils/TemplateCopies.h"

void CommonLocationProgressUiController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_currentLocationImageTemplate", _currentLocationImageTemplate);
  v("_nextLocationImageTemplate", _nextLocationImageTemplate);
  v("_progressUiElementTemplate", _progressUiElementTemplate);
  v("_progressElementsRoot", _progressElementsRoot);
  v("_background", _background);
  v("_maxNormalELementsCount", _maxNormalELementsCount);
  v("_downScalePerElement", _downScalePerElement);
  v("_additionalWidthBackground", _additionalWidthBackground);
}

// Both ends are parented to the same root as the level elements, so Show can order and scale them
// together.
void CommonLocationProgressUiController::Create() {
  engine::Transform* root = _progressElementsRoot ? _progressElementsRoot->transform() : nullptr;
  if (!root) return;
  _currentLocationImage = TemplateCopies::Make(_currentLocationImageTemplate.Get(), root);
  _nextLocationImage = TemplateCopies::Make(_nextLocationImageTemplate.Get(), root);
}

// With the default limit of 10 and step of 0.05, 10 levels give 1 and 14 levels give 1 - 0.05 * 4
// = 0.8.
float CommonLocationProgressUiController::ScaleFor(int levels) const {
  return levels > _maxNormalELementsCount
             ? 1.f - _downScalePerElement * static_cast<float>(levels - _maxNormalELementsCount)
             : 1.f;
}

void CommonLocationProgressUiController::Show() {
  if (!LevelsManager::HasInstance() || !_progressElementsRoot) return;
  LocationsSettings* catalogue = LevelsManager::Instance()->CurrentLocationsSettings();
  StatisticsManager* statistics = StatisticsManager::Instance();
  if (!catalogue || !statistics) return;
  LocationInfo* current = catalogue->CurrentLocation();
  LocationInfo* next = catalogue->LocationByIndex(statistics->CurrentLocationIndex() + 1);
  // Without a current location the count is 0, so every element made earlier is hidden below.
  const int count = current ? static_cast<int>(current->LocationLevels.size()) : 0;
  engine::Transform* root = _progressElementsRoot->transform();

  // Elements are made once and kept for later locations.
  while (static_cast<int>(_createdElements.size()) < count && _progressUiElementTemplate) {
    engine::GameObject* copy = engine::Object::Instantiate(_progressUiElementTemplate->gameObject(), root, false);
    auto* element = copy ? copy->GetComponent<CommonLocationProgressUiElement>() : nullptr;
    // Leaving the loop matters: the list would not grow, and the condition would stay true
    // forever.
    if (!element) break;
    _createdElements.emplace_back(element);
  }
  const int currentIndex = statistics->CurrentLocationLevelIndex();
  for (int i = 0; i < static_cast<int>(_createdElements.size()); ++i) {
    CommonLocationProgressUiElement* element = _createdElements[i].Get();
    if (!element) continue;
    // Elements left over from a longer location are hidden, not destroyed: with 12 made and 8
    // levels, the last 4 go inactive.
    element->gameObject()->SetActive(i < count);
    if (i >= count) continue;
    LevelBase* level = current->LocationLevels[i].LevelTemplate();
    element->Initialize(level ? level->LevelType() : LevelTypes::Normal, i, currentIndex);
  }

  const float scale = ScaleFor(count);
  // Covers all children of the root, so the two ends shrink along with the levels.
  for (int i = 0; i < root->ChildCount(); ++i) root->GetChild(i)->SetLocalScale({scale, scale, scale});

  if (CommonLocationUiSideElement* side = _currentLocationImage.Get()) {
    side->Initialize(current);
    // New elements are added after the ends made in Create, so the order has to be restored at
    // each Show.
    side->transform()->SetSiblingIndex(0);
  }
  if (CommonLocationUiSideElement* side = _nextLocationImage.Get()) {
    side->Initialize(next);
    side->transform()->SetAsLastSibling();
  }
  // The ends' positions depend on the layout, so the background is measured a frame later, after
  // the rebuild below.
  if (DelayManager* delays = DelayManager::Instance())
    delays->ExecuteInOneFrame(this, [this] { FitBackground(); });
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(_progressElementsRoot.Get());
}

void CommonLocationProgressUiController::FitBackground() {
  engine::RectTransform* background = _background.Get();
  if (!background) return;
  const float from = _currentLocationImage ? _currentLocationImage->Rect()->AnchoredPosition().x : 0.f;
  const float to = _nextLocationImage ? _nextLocationImage->Rect()->AnchoredPosition().x : 0.f;
  // Ends at 50 and 650 with an extra width of 40 give 640. The height is kept, and a missing end
  // counts as position 0.
  background->SetSizeDelta({to - from + _additionalWidthBackground, background->SizeDelta().y});
}
