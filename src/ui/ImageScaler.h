#pragma once
// Keeps an image's rectangle in its sprite's proportions: Width keeps the width and sets
// the height, Height keeps the height and sets the width.
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class ImageScaler : public engine::Behaviour {
  ENGINE_TYPE(ImageScaler)

 public:
  enum class ScaleType { Width = 0, Height = 1 };

  void Reflect(engine::Visitor& v) override;
  void RefreshImage();

 protected:
  void Awake() override { RefreshImage(); }

 private:
  engine::Ref<engine::Image> image;
  ScaleType scaleType = ScaleType::Width;
  engine::Ref<engine::RectTransform> rectTransform;
};

ENGINE_ENUM_NAMES(ImageScaler::ScaleType, {"Width", ImageScaler::ScaleType::Width},
                  {"Height", ImageScaler::ScaleType::Height})
