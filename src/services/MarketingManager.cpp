/*
 * Owns the menu's entries and swaps the floating button for the panel and back. The button's click
 * and the panel's close event both end in SwitchSettingsActivity, which gives the two opposite
 * states. An entry is kept only if a view could be made for it.
 */
#include "services/MarketingManager.h"

#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"

namespace Marketing {
namespace {
// One flag for the whole process, so it can be set before a manager exists.
bool& EnabledFlag() {
  static bool enabled = false;
  return enabled;
}
}  // namespace

void MarketingManager::SetMenuEnabled(bool enabled) { EnabledFlag() = enabled; }
bool MarketingManager::IsMenuEnabled() { return EnabledFlag(); }

void MarketingManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("_marketingSettingsElement", _marketingSettingsElement);
  v("_elementsRoot", _elementsRoot);
  v("_uiElementsContainer", _uiElementsContainer);
  v("_marketingMenuElement", _marketingMenuElement);
}

void MarketingManager::Initialize() {
  SingletonComponent::Initialize();
  // The menu starts closed, with the button showing.
  SwitchSettingsActivity(false);
  if (MarketingSettingsElement* settings = _marketingSettingsElement.Get())
    settings->OnClose.Subscribe(this, [this] { SwitchSettingsActivity(false); });
  if (MarketingMenuElement* menu = _marketingMenuElement.Get())
    menu->OnClicked.Subscribe(this, [this] { SwitchSettingsActivity(true); });
}

void MarketingManager::SwitchSettingsActivity(bool isActive) {
  if (MarketingSettingsElement* settings = _marketingSettingsElement.Get()) settings->SwitchActivity(isActive);
  if (MarketingMenuElement* menu = _marketingMenuElement.Get()) menu->SwitchActivity(!isActive);
}

ElementBase* MarketingManager::AddElement(std::unique_ptr<ElementBase> element) {
  if (!element) return nullptr;
  UiElementsContainer* container = _uiElementsContainer.Get();
  engine::GameObject* tpl = container ? container->ElementByType(element->Type()) : nullptr;
  engine::GameObject* copy = tpl ? engine::Object::Instantiate(tpl, _elementsRoot.Get()) : nullptr;
  UiElementBase* view = copy ? copy->GetComponent<UiElementBase>() : nullptr;
  // A missing container, template or view component all end here. The refused entry is destroyed
  // with the argument, so the caller must not use it afterwards.
  if (!view) {
    engine::ComponentLog::Error(*this, "no view template for the entry '" + element->Label + "'");
    if (copy) engine::Object::Destroy(copy);
    return nullptr;
  }
  copy->SetName(element->Label);
  // Taken before the move, which leaves element null; the entry itself stays in place as the list
  // grows.
  ElementBase* added = element.get();
  _elements.push_back(std::move(element));
  added->SetUiElement(view);
  return added;
}

ElementBase* MarketingManager::ElementByLabel(const std::string& label) const {
  // Labels may repeat; the entry added first is found.
  for (const auto& element : _elements)
    if (element->Label == label) return element.get();
  return nullptr;
}

}  // namespace Marketing
