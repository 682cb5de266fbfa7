#pragma once
// A resource handler: U is the concrete handler, A what one addition or removal carries
// (an amount of a currency, a skin ...).
#include "resources/ResourceSingleton.h"

namespace Ardmoss::ResourcesFramework {

template <class U, class A>
class ResourceHandler : public ResourceSingleton<U> {
 public:
  virtual void AddResource(A addData) = 0;
  virtual void RemoveResource(A removeData) = 0;
};

}  // namespace Ardmoss::ResourcesFramework
