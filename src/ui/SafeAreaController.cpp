/*
 * Clamps its own rectangle into the safe area once, in Awake; later changes of the area are not
 * followed.
 */
#include "ui/SafeAreaController.h"

#include "platform/scene/GameObject.h"
#include "ui/SafeAreaManager.h"

void SafeAreaController::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("safeAreaType", safeAreaType);
}

void SafeAreaController::Awake() {
  SafeAreaManager::Instance().HandleArea(engine::RectTransform::Ensure(gameObject()), safeAreaType);
}
