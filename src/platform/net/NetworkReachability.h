#pragma once
// How the device reaches the internet: not at all, through a carrier's data network, or
// through a local area network.
namespace engine {

enum class NetworkReachability {
  NotReachable = 0,
  ReachableViaCarrierDataNetwork = 1,
  ReachableViaLocalAreaNetwork = 2,
};

}  // namespace engine
