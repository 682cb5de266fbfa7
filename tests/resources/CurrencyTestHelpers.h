#pragma once
// Shared by the currency and reward tests: authored data made in code, and a fresh launch
// of the game on the same save folder.
#include <memory>
#include <string>

#include "../GameTestFixture.h"
#include "core/SingletonRegistry.h"
#include "platform/scene/Reflection.h"
#include "platform/storage/SaveStore.h"
#include "resources/CurrencyDataSO.h"

namespace currency_test {

inline const std::string CurrencyFile = "\xD0\xA1urrenciesData.es3";

// A currency data asset as if read from a content file.
inline std::unique_ptr<Ardmoss::ResourcesFramework::CurrencyDataSO> MakeCurrencyData(int defaultValue,
                                                                                  const std::string& sprite) {
  auto data = std::make_unique<Ardmoss::ResourcesFramework::CurrencyDataSO>();
  engine::LoadContext ctx;
  engine::reflection::ReadObject([&](engine::Visitor& v) { data->Reflect(v); },
                                 {{"defaultValue", defaultValue}, {"sprite", sprite}}, ctx);
  return data;
}

// Sets one reference field of a component or asset to a given object.
template <class Target>
void SetReference(Target& target, const char* field, engine::Object* object) {
  engine::LoadContext ctx;
  ctx.loadResource = [object](const std::string&) { return object; };
  engine::reflection::ReadObject([&](engine::Visitor& v) { target.Reflect(v); }, {{field, "@Injected"}}, ctx);
}

// The game is killed and started again: every service and scene object is gone, the save
// store reads the folder afresh.
inline void FreshLaunch(engine::Scene& scene, const std::filesystem::path& saveFolder) {
  SingletonRegistry::ResetAll();
  scene.Clear();
  engine::SaveStore::Instance().SetDirectory(saveFolder);
}

}  // namespace currency_test
