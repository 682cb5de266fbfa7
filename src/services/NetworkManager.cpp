/*
 * Polls a source function for the reachability and turns changes into events. Initialize falls
 * back to the system's reader unless SetSource supplied a source earlier, and Update passes each
 * reading to SetNetworkReachability.
 */
#include "services/NetworkManager.h"

#include "platform/net/Reachability.h"

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

void NetworkManager::Initialize() {
  SingletonComponent::Initialize();
  if (!_source) {
    _system = std::make_unique<engine::Reachability>();
    // The first answer is worth a short wait: ads and documents ask for it at start-up.
    _system->WaitForFirstCheck(0.5);
    engine::Reachability* system = _system.get();
    _source = [system] { return system->Current(); };
  }
  // Written straight to the field, so the starting value raises no event.
  _networkReachability = _source();
}

void NetworkManager::SetSource(Source source) {
  _source = std::move(source);
  // The default source holds a raw pointer into _system, so the reader is released only once that
  // source has been replaced.
  if (_source) _system.reset();
}

void NetworkManager::SetNetworkReachability(engine::NetworkReachability value) {
  if (value == _networkReachability) return;
  _networkReachability = value;
  OnNetworkReachabilityChanged.Invoke(HasNetwork());
}

void NetworkManager::Update() {
  if (_source) SetNetworkReachability(_source());
}
