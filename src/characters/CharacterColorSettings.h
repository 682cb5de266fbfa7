#pragma once
// The table of character colours, held by the game manager, and the colours the player can
// switch between.
#include <vector>

#include "characters/CharacterColorInfo.h"
#include "characters/CharacterColorType.h"
#include "core/IInitable.h"
#include "platform/scene/ScriptableObject.h"

class CharacterColorSettings : public engine::ScriptableObject, public IInitable {
  ENGINE_TYPE(CharacterColorSettings)

 public:
  void Reflect(engine::Visitor& v) override;

  // Pre-fills the slice and step particle pools of every colour.
  void Initialize() override;

  // The first entry of that type; an empty info when the table has none (Storage included).
  CharacterColorInfo ColorByType(CharacterColorType colorType) const;
  // A uniform pick among the storage colours other than the player's saved colour; the
  // default colour when none is left.
  CharacterColorType RandomStorageColor() const;

  const std::vector<CharacterColorInfo>& ColorInfos() const { return _colorInfos; }
  const std::vector<CharacterColorType>& StorageColors() const { return _storageColors; }

 private:
  std::vector<CharacterColorInfo> _colorInfos;
  std::vector<CharacterColorType> _storageColors;
};
