#pragma once
#include <string>

#include "core/Subscription.h"

class IEventHandler;
namespace engine {
class Component;
}

// The pair of bus keys a touch reader listens to. It holds the entries it joined, so a reader
// whose keys were edited since still leaves exactly the lists it is in, and a destroyed
// reader leaves them by itself.
class PointerKeysSubscription {
 public:
  // Checks the reader's authored settings (one warning each, safe defaults), then joins both keys.
  void Subscribe(IEventHandler* handler, const engine::Component* reader, const std::string& readerName,
                 const std::string& downKey, const std::string& upKey, float& coefficientOfConvergence);
  void Unsubscribe();
  bool IsSubscribed() const { return static_cast<bool>(_down); }

 private:
  Subscription _down;
  Subscription _up;
};
