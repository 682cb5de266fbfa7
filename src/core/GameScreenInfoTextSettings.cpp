/*
 * Exposes the texts and their duration to reflection and registers the asset type.
 */
#include "core/GameScreenInfoTextSettings.h"

#include "platform/scene/TypeRegistry.h"

void GameScreenInfoTextSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("Texts", Texts);
  v("Duration", Duration);
}

ENGINE_REGISTER_ASSET(GameScreenInfoTextSettings)
