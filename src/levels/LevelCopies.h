#pragma once
// The one level a levels manager keeps: a live copy of the chosen template under the
// template's name, taken out of play at once when the next one comes.
#include <string>

#include "core/Subscription.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"

class LevelCopies {
 public:
  // Null (logged for owner) when the copy has no level of that type.
  template <class Owner, class T>
  static T* Clone(const Owner& owner, const T& levelTemplate) {
    engine::GameObject* copy = engine::Object::Instantiate(levelTemplate.gameObject());
    T* level = copy ? copy->template GetComponent<T>() : nullptr;
    if (!level) {
      engine::ComponentLog::Error(owner, "the level template '" + levelTemplate.Name() + "' could not be cloned");
      return nullptr;
    }
    // The copy answers to the template's name, which analytics and the marketing menu use.
    copy->SetName(levelTemplate.gameObject()->Name());
    return level;
  }

  // The current level out of play: its own clean-up, the end of its finish subscription, the
  // copy removed, and the template it came from let go.
  template <class Level, class Info>
  static void Dispose(engine::Ref<Level>& current, Subscription& finished, Info* levelInfo) {
    Level* level = current.Get();
    if (!level) return;
    level->Dispose();
    finished.Reset();
    Remove(*level);
    current = {};
    if (levelInfo) levelInfo->Dispose();
  }

  // Off at once, so the old runners leave the physics world before the next level's first
  // step; the object itself goes at the end of the frame.
  static void Remove(engine::Component& level) {
    if (engine::GameObject* go = level.gameObject()) {
      go->SetActive(false);
      engine::Object::Destroy(go);
    }
  }
};
