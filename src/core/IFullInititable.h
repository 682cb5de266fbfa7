#pragma once
#include "core/IInitable.h"

// Set-up and tear-down of something that lives as long as a level or a character. The owner
// calls both explicitly; Dispose undoes every subscription Initialize made.
class IFullInititable : public IInitable {
 public:
  virtual void Dispose() = 0;
};
