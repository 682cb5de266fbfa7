/*
 * Passes the texts and their duration to the visitor after the base fields.
 */
#include "ui/GameScreenInfoTextSettings.h"

void GameScreenInfoTextSettings::Reflect(engine::Visitor& v) {
  ScriptableObject::Reflect(v);
  v("Texts", Texts);
  v("Duration", Duration);
}
