/*
 * Reads the device's safe area and clamps a rectangle's anchors into a symmetric version of it.
 * HandleArea refreshes the stored area, then AreaFor works from it and from the screen size taken
 * in the constructor.
 */
#include "ui/SafeAreaManager.h"

#include <algorithm>

#include "core/SingletonRegistry.h"
#include "platform/runtime/Screen.h"

// Made on first use; the registered cleanup also resets the pointer, so a later call builds a new
// manager with a fresh screen size.
SafeAreaManager& SafeAreaManager::Instance() {
  static SafeAreaManager* instance = nullptr;
  if (!instance) {
    instance = new SafeAreaManager();
    SingletonRegistry::Add([] {
      delete instance;
      instance = nullptr;
    });
  }
  return *instance;
}

SafeAreaManager::SafeAreaManager()
    : screenWidth(static_cast<float>(engine::Screen::Width())), screenHeight(static_cast<float>(engine::Screen::Height())) {}

// On a 1000 by 2000 screen with a full-width safe area at y 100 and height 1850, the insets are
// 100 and 50, so both become 100 and the result is (0, 100, 1000, 1800).
engine::Rect SafeAreaManager::AreaFor(SafeAreaType type) const {
  const float left = safeArea.x;
  const float right = screenWidth - safeArea.width - safeArea.x;
  const float bottom = safeArea.y;
  const float top = screenHeight - safeArea.height - safeArea.y;
  float h = std::max(left, right);
  float v = std::max(bottom, top);
  if (type == SafeAreaType::Vertical) h = 0.f;
  if (type == SafeAreaType::Horizontal) v = 0.f;
  return engine::Rect(h, v, screenWidth - 2.f * h, screenHeight - 2.f * v);
}

void SafeAreaManager::HandleArea(engine::RectTransform* rectTransform, SafeAreaType type) {
  safeArea = engine::Screen::SafeArea();
  if (!rectTransform || screenWidth <= 0.f || screenHeight <= 0.f) return;
  const engine::Rect area = AreaFor(type);
  const engine::Vector2 low(area.x / screenWidth, area.y / screenHeight);
  const engine::Vector2 high((area.x + area.width) / screenWidth, (area.y + area.height) / screenHeight);
  auto clamp = [&](engine::Vector2 anchor) {
    return engine::Vector2(std::clamp(anchor.x, low.x, high.x), std::clamp(anchor.y, low.y, high.y));
  };
  rectTransform->SetAnchors(clamp(rectTransform->AnchorMin()), clamp(rectTransform->AnchorMax()));
}
