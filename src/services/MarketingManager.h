#pragma once
// The tools menu for promotional videos and testing: a floating button that opens a panel
// of entries. It exists only in runs started with --marketing.
#include <memory>
#include <vector>

#include "core/SingletonComponent.h"
#include "platform/scene/Ref.h"
#include "services/ElementBase.h"
#include "services/MarketingMenuElement.h"
#include "services/MarketingSettingsElement.h"
#include "services/UiElementsContainer.h"

namespace engine {
class Transform;
}

namespace Marketing {

class MarketingManager : public SingletonComponent<MarketingManager> {
  ENGINE_TYPE(MarketingManager)

 public:
  // Set by the front end from the command line.
  static void SetMenuEnabled(bool enabled);
  static bool IsMenuEnabled();

  void Reflect(engine::Visitor& v) override;
  void Initialize() override;

  // Makes the entry's view from its kind's template under the entries' root; the menu keeps
  // the entry. Null when there is no template for the kind.
  ElementBase* AddElement(std::unique_ptr<ElementBase> element);
  void SwitchSettingsActivity(bool isActive);

  MarketingMenuElement* GetMarketingMenuElement() const { return _marketingMenuElement.Get(); }
  MarketingSettingsElement* GetMarketingSettingsElement() const { return _marketingSettingsElement.Get(); }
  const std::vector<std::unique_ptr<ElementBase>>& Elements() const { return _elements; }
  ElementBase* ElementByLabel(const std::string& label) const;

 private:
  engine::Ref<MarketingSettingsElement> _marketingSettingsElement;
  engine::Ref<engine::Transform> _elementsRoot;
  engine::Ref<UiElementsContainer> _uiElementsContainer;
  engine::Ref<MarketingMenuElement> _marketingMenuElement;
  std::vector<std::unique_ptr<ElementBase>> _elements;
};

}  // namespace Marketing
