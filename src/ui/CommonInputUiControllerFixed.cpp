/*
 * Turns the finger's position into a stick direction measured from _controllerPosition, the centre
 * that the base class takes in Create. Press and drag both go through PointAt, while Show and
 * release recentre the stick.
 */
#include "ui/CommonInputUiControllerFixed.h"

#include "platform/math/Math.h"

void CommonInputUiControllerFixed::Show() {
  CommonInputUiControllerBase::Show();
  Centre();
}

void CommonInputUiControllerFixed::ReaderOnOnPointerDownEvent(engine::Vector2 sourcePosition) {
  CommonInputUiControllerBase::ReaderOnOnPointerDownEvent(sourcePosition);
  PointAt(sourcePosition);
}

void CommonInputUiControllerFixed::ReaderOnOnPointerUpEvent() {
  CommonInputUiControllerBase::ReaderOnOnPointerUpEvent();
  Centre();
}

void CommonInputUiControllerFixed::PointAt(engine::Vector2 finger) {
  CommonInputUiElement* element = Element();
  if (!element) return;
  const engine::Vector2 offset = finger - _controllerPosition;
  const float length = glm::length(offset);
  // With the centre at (100, 100) and the finger at (130, 140), the direction is (0.6, 0.8) and
  // the length 50. A finger exactly on the centre would otherwise divide by zero.
  element->SetDirection(length > 0.f ? offset / length : engine::Vector2(0.f), length);
}

void CommonInputUiControllerFixed::Centre() {
  if (CommonInputUiElement* element = Element()) element->SetDirection({0.f, 0.f}, 0.f);
}
