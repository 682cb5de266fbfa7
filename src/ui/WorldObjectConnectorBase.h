/*
 * Keeps a list of targets and announces changes to it. Subscribing does not replay targets already
 * present, so a late listener must also read CurrentTargets.
 */
#pragma once
// A level's set of marker targets of one type; listeners hear of targets coming and going.
#include <algorithm>
#include <string>
#include <vector>

#include "core/Event.h"
#include "platform/scene/Behaviour.h"
#include "ui/IWorldObjectConnector.h"

template <class T>
class WorldObjectConnectorBase : public engine::Behaviour, public IWorldObjectConnector {
 public:
  void Reflect(engine::Visitor& v) override {
    Behaviour::Reflect(v);
    v("_type", _type);
  }


  void AddTarget(T* target) {
    _currentTargets.push_back(target);
    OnTargetAdded.Invoke(target);
  }
  void RemoveTarget(T* target) {
    std::erase(_currentTargets, target);
    // Runs after the erase, so listeners already see the list without the target.
    OnTargetRemoved.Invoke(target);
  }
  const std::string& Type() const override { return _type; }
  const std::vector<T*>& CurrentTargets() const { return _currentTargets; }

  Event<T*> OnTargetAdded;
  Event<T*> OnTargetRemoved;

 private:
  std::string _type = "Default";
  // Plain pointers, not owned: a target has to be removed before it is destroyed.
  std::vector<T*> _currentTargets;
};
