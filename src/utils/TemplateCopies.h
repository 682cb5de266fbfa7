#pragma once
// Copies of an element template made under a root and shown (the days of a popup, the
// stars of a prompt, the slices of a wheel), and their removal: hidden at once, so layouts
// stop counting them, and destroyed at the end of the frame.
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Ref.h"
#include "platform/scene/Transform.h"

class TemplateCopies {
 public:
  // A shown copy of the template's object under root; null when there is no template or
  // the copy lacks the component.
  template <class T>
  static T* Make(const T* prototype, engine::Transform* root) {
    if (!prototype) return nullptr;
    engine::GameObject* copy = engine::Object::Instantiate(prototype->gameObject(), root, false);
    if (!copy) return nullptr;
    copy->SetActive(true);
    return copy->GetComponent<T>();
  }

  template <class T>
  static void Drop(std::vector<engine::Ref<T>>& copies) {
    for (const engine::Ref<T>& copy : copies)
      if (copy) {
        copy->gameObject()->SetActive(false);
        engine::Object::Destroy(copy->gameObject());
      }
    copies.clear();
  }
};
