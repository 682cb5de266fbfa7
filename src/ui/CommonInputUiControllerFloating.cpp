/*
 * Moves the joystick under the finger on each press, then leans the stick by the direction and
 * magnitude the reader reports. The base handler runs first, so the press is recorded and
 * visibility updated before the move.
 */
#include "ui/CommonInputUiControllerFloating.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

void CommonInputUiControllerFloating::Reflect(engine::Visitor& v) {
  CommonInputUiControllerBase::Reflect(v);
  v("_shouldHide", _shouldHide);
}

void CommonInputUiControllerFloating::ReaderOnOnPointerDownEvent(engine::Vector2 sourcePosition) {
  CommonInputUiControllerBase::ReaderOnOnPointerDownEvent(sourcePosition);
  CommonInputUiElement* element = Element();
  if (!element) return;
  // Screen pixels to the canvas's units, from the bottom-left corner of its parent.
  engine::RectTransform* rect = element->RectTransform();
  const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
  // At a scale factor of 2, a press at (400, 300) lands at (200, 150). A missing canvas or a
  // factor of zero counts as 1.
  const float scale = canvas && canvas->ScaleFactor() > 0.f ? canvas->ScaleFactor() : 1.f;
  rect->SetAnchors({0.f, 0.f}, {0.f, 0.f});
  rect->SetAnchoredPosition(sourcePosition / scale);
  _controllerPosition = sourcePosition;
  element->SetDirection({0.f, 0.f}, 0.f);
}

void CommonInputUiControllerFloating::InputReaderBaseOnOnDrag(const NewInputInfo& info) {
  if (CommonInputUiElement* element = Element()) element->SetDirection(info.Direction, info.Magnitude);
}
