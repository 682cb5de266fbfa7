/*
 * Titles a shop group and retires its tile grid one frame after the group is shown.
 */
#include "skins/ShopSubsectionBase.h"

#include "core/DelayManager.h"

void ShopSubsectionBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_sectionText", _sectionText);
  v("_gridLayout", _gridLayout);
  v("_shopElementsRoot", _shopElementsRoot);
  v("_rootRectTransform", _rootRectTransform);
}

void ShopSubsectionBase::Initialize(const std::string& text) {
  if (engine::Text* title = _sectionText.Get()) title->SetText(text);
}

void ShopSubsectionBase::SwitchActivity(bool isActive) {
  engine::GridLayoutGroup* grid = _gridLayout.Get();
  // A grid that is already off schedules nothing more.
  if (!isActive || !grid || !grid->Enabled()) return;
  // The callback tests its own Ref, as a frame passes before it runs.
  engine::Ref<engine::GridLayoutGroup> target(grid);
  if (DelayManager* delays = DelayManager::Instance())
    delays->ExecuteInOneFrame(this, [target] {
      if (target) target->SetEnabled(false);
    });
}
