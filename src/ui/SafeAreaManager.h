#pragma once
// Keeps interface rectangles clear of notches and rounded corners: the safe area's insets
// are made symmetric (the larger of each opposite pair on both sides), and a rectangle's
// anchors are clamped into that area. The screen size is the one when the manager was made.
#include "platform/math/Rect.h"
#include "platform/ui/RectTransform.h"
#include "ui/SafeAreaType.h"

class SafeAreaManager {
 public:
  static SafeAreaManager& Instance();
  SafeAreaManager();

  void HandleArea(engine::RectTransform* rectTransform, SafeAreaType type = SafeAreaType::Default);
  // The symmetric safe area for a type, in screen pixels.
  engine::Rect AreaFor(SafeAreaType type) const;
  const engine::Rect& SafeArea() const { return safeArea; }

 private:
  float screenWidth = 0.f;
  float screenHeight = 0.f;
  engine::Rect safeArea;
};
