#pragma once
// One level on the location strip: coloured by whether it is done, being played or still to
// come, with a small picture for special level types; only the current one animates.
#include <string>
#include <vector>

#include "levels/LevelInfo.h"
#include "platform/animation/Animator.h"
#include "platform/math/Math.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class CommonLocationProgressUiElement : public engine::Behaviour {
  ENGINE_TYPE(CommonLocationProgressUiElement)

 public:
  enum class ProgressType { Current = 0, Completed = 1, Disabled = 2 };

  struct ElementLevelInfo {
    std::string LevelType;
    std::string LevelImageSprite;
    float AdditionalHeight = 0.f;
    void Reflect(engine::Visitor& v) {
      v("LevelType", LevelType);
      v("LevelImageSprite", LevelImageSprite);
      v("AdditionalHeight", AdditionalHeight);
    }
  };
  struct ElementProgressInfo {
    ProgressType Type = ProgressType::Disabled;
    engine::Color ImageColor{1.f, 1.f, 1.f, 1.f};
    std::vector<engine::Ref<engine::GameObject>> EnabledObjects;
    float AdditionalHeight = 0.f;
    float AncoredHeightOffset = 0.f;
    void Reflect(engine::Visitor& v) {
      v("ProgressType", Type);
      v("ImageColor", ImageColor);
      v("EnabledObjects", EnabledObjects);
      v("AdditionalHeight", AdditionalHeight);
      v("AncoredHeightOffset", AncoredHeightOffset);
    }
  };

  void Reflect(engine::Visitor& v) override;

  // levelType: the level's type ("Normal", "Bonus", "Boss"); currentIndex: the level being
  // played in the location.
  void Initialize(const std::string& levelType, int index, int currentIndex);

  ProgressType Progress() const { return _progress; }

 private:
  engine::Ref<engine::RectTransform> _rootObject;
  std::vector<ElementLevelInfo> _elementLevelInfos;
  std::vector<ElementProgressInfo> _elementProgressInfos;
  engine::Ref<engine::GameObject> _levelImageRoot;
  engine::Ref<engine::Image> _levelImage;
  engine::Ref<engine::Image> _mainImage;
  engine::Ref<engine::Animator> _mainImageAnimator;

  ProgressType _progress = ProgressType::Disabled;
};

ENGINE_ENUM_NAMES(CommonLocationProgressUiElement::ProgressType,
                  {"Current", CommonLocationProgressUiElement::ProgressType::Current},
                  {"Completed", CommonLocationProgressUiElement::ProgressType::Completed},
                  {"Disabled", CommonLocationProgressUiElement::ProgressType::Disabled})
