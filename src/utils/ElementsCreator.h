#pragma once
// A row of identical elements (key icons, stars) made from one template under a root.
// Refresh(n) makes sure n exist, shows the first n and hides the rest; elements are never
// destroyed, so a row that shrinks and grows again reuses them. T is a component type or
// engine::GameObject. Concrete rows derive from ElementsCreator<T> with their own
// ENGINE_TYPE and registration.
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/ComponentLog.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"

template <class T>
class ElementsCreator : public engine::Behaviour {
 public:
  void Reflect(engine::Visitor& v) override {
    Behaviour::Reflect(v);
    v("_elementTemplate", _elementTemplate);
    v("_createRoot", _createRoot);
    v("_baseCount", _baseCount);
  }

  int CurrentCount() const { return _currentCount; }
  // Every element made so far, in order; shown ones first after a Refresh.
  const std::vector<engine::Ref<T>>& CreatedElements() const { return _createdElements; }

  void Refresh() { Refresh(_baseCount); }

  virtual void Refresh(int targetCount) {
    if (targetCount < 0) {
      engine::ComponentLog::Write(engine::LogLevel::Warning, "ElementsCreator", *this,
                                  "element count " + std::to_string(targetCount) + " is negative, 0 used");
      targetCount = 0;
    }
    _currentCount = targetCount;
    // Elements destroyed from outside no longer count.
    std::erase_if(_createdElements, [](const engine::Ref<T>& e) { return !e; });
    while (static_cast<int>(_createdElements.size()) < targetCount) {
      T* created = CreateElement();
      if (!created) break;
      _createdElements.emplace_back(created);
    }
    for (size_t i = 0; i < _createdElements.size(); ++i)
      ObjectOf(_createdElements[i].Get())->SetActive(static_cast<int>(i) < targetCount);
  }

 protected:
  engine::Ref<T> _elementTemplate;
  engine::Ref<engine::Transform> _createRoot;
  int _baseCount = -1;

 private:
  static engine::GameObject* ObjectOf(T* element) {
    if constexpr (std::is_same_v<T, engine::GameObject>) return element;
    else return element->gameObject();
  }

  T* CreateElement() {
    T* tpl = _elementTemplate.Get();
    if (!tpl) {
      engine::ComponentLog::Write(engine::LogLevel::Error, "ElementsCreator", *this, "no element template");
      return nullptr;
    }
    engine::Transform* root = _createRoot.Get() ? _createRoot.Get() : transform();
    if constexpr (std::is_same_v<T, engine::GameObject>) {
      return engine::Object::Instantiate(tpl, root);
    } else {
      return engine::Instantiate<T>(tpl, root);
    }
  }

  std::vector<engine::Ref<T>> _createdElements;
  int _currentCount = 0;
};
