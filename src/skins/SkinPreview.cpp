/*
 * Picks tile colours from a skin's materials and colour settings. The body takes its own material
 * first, then its crowd colour type, and last the colour the caller passes in.
 */
#include "skins/SkinPreview.h"

#include "characters/CharacterColorSettings.h"
#include "core/SettingsSource.h"
#include "skins/ISkinReward.h"
#include "skins/LocalRendererSkinInfo.h"

engine::Color SkinPreview::BodyColor(const ISkinReward& skin, const engine::Color& crowdColor) {
  auto* info = dynamic_cast<const LocalRendererSkinInfo*>(skin.SkinInfo());
  if (!info) return crowdColor;
  // An element without a usable first material falls through to the colour type below.
  if (const RendererSkinElement* body = info->FindElement(::SkinType::FullBody))
    if (!body->Materials.empty() && body->Materials.front()) return body->Materials.front()->GetColor();
  if (info->ColorType != ::CharacterColorType::None)
    if (CharacterColorSettings* colors = SettingsSource<CharacterColorSettings>::Current())
      return colors->ColorByType(info->ColorType).Color;
  return crowdColor;
}

std::optional<engine::Color> SkinPreview::PartColor(const ISkinReward& skin) {
  auto* info = dynamic_cast<const RendererSkinInfo*>(skin.SkinInfo());
  if (!info) return std::nullopt;
  // The first match in authored order wins; elements without a usable first material are passed
  // over.
  for (const RendererSkinElement& element : info->SkinElements)
    if (element.Type != ::SkinType::FullBody && !element.Materials.empty() && element.Materials.front())
      return element.Materials.front()->GetColor();
  return std::nullopt;
}
