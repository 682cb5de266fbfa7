#pragma once
// The device's internet reachability, written every frame from what the operating system
// reports (read off the main thread, at most once a second); a change is reported once.
#include <functional>
#include <memory>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/net/NetworkReachability.h"

namespace engine {
class Reachability;
}

class NetworkManager : public SingletonComponent<NetworkManager> {
  ENGINE_TYPE(NetworkManager)

 public:
  using Source = std::function<engine::NetworkReachability()>;

  NetworkManager();
  ~NetworkManager() override;

  void Initialize() override;
  bool ReceivesUpdates() const override { return true; }

  engine::NetworkReachability NetworkReachability() const { return _networkReachability; }
  // A different value is stored and reported; an equal one does nothing.
  void SetNetworkReachability(engine::NetworkReachability value);
  bool HasNetwork() const { return _networkReachability != engine::NetworkReachability::NotReachable; }

  // Where the reachability is read from; the operating system's unless replaced.
  void SetSource(Source source);

  Event<bool> OnNetworkReachabilityChanged;

 protected:
  void Update() override;

 private:
  engine::NetworkReachability _networkReachability = engine::NetworkReachability::NotReachable;
  std::unique_ptr<engine::Reachability> _system;
  Source _source;
};
