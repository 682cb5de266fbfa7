#pragma once
// The location strip on the menu: one element per level of the location being played
// (done, current, to come), the current location at one end and the next at the other, a
// background stretched between them. Longer locations shrink every element a little.
// The locations and the position come from the game's catalogue and saved statistics.
#include <vector>

#include "core/Subscription.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/RectTransform.h"
#include "ui/CommonLocationProgressUiElement.h"
#include "ui/CommonLocationUiSideElement.h"
#include "ui/IScreenComponent.h"

class CommonLocationProgressUiController : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(CommonLocationProgressUiController)

 public:
  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;

  const std::vector<engine::Ref<CommonLocationProgressUiElement>>& CreatedElements() const { return _createdElements; }
  // The ends made from the side templates; null without a template.
  CommonLocationUiSideElement* CurrentLocationImage() const { return _currentLocationImage.Get(); }
  CommonLocationUiSideElement* NextLocationImage() const { return _nextLocationImage.Get(); }
  // The scale Show gives every element for a location of `levels` levels.
  float ScaleFor(int levels) const;

 private:
  void FitBackground();

  engine::Ref<CommonLocationUiSideElement> _currentLocationImageTemplate;
  engine::Ref<CommonLocationUiSideElement> _nextLocationImageTemplate;
  engine::Ref<CommonLocationProgressUiElement> _progressUiElementTemplate;
  engine::Ref<engine::RectTransform> _progressElementsRoot;
  engine::Ref<engine::RectTransform> _background;
  int _maxNormalELementsCount = 10;
  float _downScalePerElement = 0.05f;
  float _additionalWidthBackground = 0.f;

  std::vector<engine::Ref<CommonLocationProgressUiElement>> _createdElements;
  engine::Ref<CommonLocationUiSideElement> _currentLocationImage;
  engine::Ref<CommonLocationUiSideElement> _nextLocationImage;
};
