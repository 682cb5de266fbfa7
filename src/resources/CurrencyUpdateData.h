#pragma once
// What a balance event carries. The handler keeps no previous balance, so both fields hold
// the current one; subscribers read newBalance.

namespace Ardmoss::ResourcesFramework {

struct CurrencyUpdateData {
  int newBalance = 0;
  int oldBalance = 0;

  CurrencyUpdateData() = default;
  CurrencyUpdateData(int newBalance, int oldBalance) : newBalance(newBalance), oldBalance(oldBalance) {}
};

}  // namespace Ardmoss::ResourcesFramework
