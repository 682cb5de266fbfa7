#pragma once
#include <string>

class IEventHandler;

// The pair of bus keys a touch reader listens to. It remembers what it joined, so a reader
// whose keys were edited since still leaves exactly the lists it is in.
class PointerKeysSubscription {
 public:
  // Checks the reader's authored settings (one warning each, safe defaults), then joins both keys.
  void Subscribe(IEventHandler* handler, const std::string& readerName, const std::string& downKey,
                 const std::string& upKey, float& coefficientOfConvergence);
  void Unsubscribe(IEventHandler* handler);
  bool IsSubscribed() const { return _isSubscribed; }

 private:
  std::string _downKey;
  std::string _upKey;
  bool _isSubscribed = false;
};
