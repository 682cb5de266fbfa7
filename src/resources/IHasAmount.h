#pragma once
// A reward that shows an amount (coins, keys).

namespace Ardmoss::ResourcesFramework {

class IHasAmount {
 public:
  virtual ~IHasAmount() = default;
  virtual int Amount() const = 0;
};

}  // namespace Ardmoss::ResourcesFramework
