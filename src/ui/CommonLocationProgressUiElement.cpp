/*
 * Combines two authored tables into one look: the level type picks the picture and some height,
 * the progress picks the colour, the objects to show, the offset and more height. Initialize can
 * be called again on the same element, since it sets values outright and adds nothing to the
 * previous ones.
 */
#include "ui/CommonLocationProgressUiElement.h"

#include "utils/SceneObjectsSwitcher.h"

void CommonLocationProgressUiElement::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_rootObject", _rootObject);
  v("_elementLevelInfos", _elementLevelInfos);
  v("_elementProgressInfos", _elementProgressInfos);
  v("_levelImageRoot", _levelImageRoot);
  v("_levelImage", _levelImage);
  v("_mainImage", _mainImage);
  v("_mainImageAnimator", _mainImageAnimator);
}

void CommonLocationProgressUiElement::Initialize(const std::string& levelType, int index, int currentIndex) {
  // With level 3 being played, index 2 is Completed, 3 is Current and 4 is Disabled.
  _progress = index == currentIndex ? ProgressType::Current
              : index < currentIndex ? ProgressType::Completed
                                     : ProgressType::Disabled;
  // The first matching entry wins. A type without an entry gets no picture and no extra height.
  const ElementLevelInfo* look = nullptr;
  for (const ElementLevelInfo& info : _elementLevelInfos)
    if (info.LevelType == levelType) {
      look = &info;
      break;
    }
  const ElementProgressInfo* progress = nullptr;
  for (const ElementProgressInfo& info : _elementProgressInfos)
    if (info.Type == _progress) {
      progress = &info;
      break;
    }
  const bool hasSprite = look && !look->LevelImageSprite.empty();
  if (engine::GameObject* root = _levelImageRoot.Get()) root->SetActive(hasSprite);
  if (engine::Image* image = _levelImage.Get(); image && hasSprite) image->SetSprite(look->LevelImageSprite);
  if (engine::Image* main = _mainImage.Get(); main && progress) main->SetColor(progress->ImageColor);
  if (engine::Animator* animator = _mainImageAnimator.Get()) animator->SetEnabled(_progress == ProgressType::Current);
  // Everything is switched off before the chosen set goes on, so an object listed under several
  // progress types ends up on.
  for (const ElementProgressInfo& info : _elementProgressInfos) SceneObjectsSwitcher::Switch(false, info.EnabledObjects);
  if (progress) SceneObjectsSwitcher::Switch(true, progress->EnabledObjects);
  if (engine::Image* main = _mainImage.Get()) {
    engine::RectTransform* rect = engine::RectTransform::Ensure(main->gameObject());
    const float offset = progress ? progress->AncoredHeightOffset : 0.f;
    // A type height of 10 and a progress height of 20 give 30; a missing entry adds 0.
    const float height = (look ? look->AdditionalHeight : 0.f) + (progress ? progress->AdditionalHeight : 0.f);
    rect->SetAnchoredPosition({rect->AnchoredPosition().x, offset});
    rect->SetSizeDelta({rect->SizeDelta().x, height});
  }
}
