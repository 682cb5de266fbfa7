#include "ui/UiTexts.h"

#include "core/GameContainer.h"

const TextsSettings& UiTexts::Get() {
  static const TextsSettings defaults;
  GameContainer* container = GameContainer::Instance();
  const TextsSettings* texts = container ? container->TextsSettings() : nullptr;
  return texts ? *texts : defaults;
}
