/*
 * Dresses one stripped runner in each available skin in turn, photographs it and hands the
 * finished pictures to the sprite library in one go. Paint builds a temporary scene with the
 * model, a camera and a light; for each skin it sets the body colour, applies the skin through
 * whichever controllers the model has, frames the result and renders it at twice the size. Shrink
 * then reduces the pixels. PictureOf later finds a picture by the name derived from the skin's id,
 * so Paint has to run before pictures can be found.
 */
#include "skins/SkinPictureStudio.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "characters/CharacterColorSettings.h"
#include "core/SettingsSource.h"
#include "levels/StatisticsManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "skins/CharacterMeshRendererSkinController.h"
#include "skins/CharacterObjectsSkinController.h"
#include "skins/CharacterSkinController.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/ISkinReward.h"
#include "skins/LocalRendererSkinInfo.h"

namespace {

// Drawn at twice the size and shrunk, for soft edges without a multisampled target.
constexpr int Oversample = 2;
// The camera looks at the runner from a little above and to the side, from as far as its
// whole figure (hat included) needs, with this much room around it.
const engine::Vector3 ViewFrom(0.35f, 0.3f, 1.f);
// In degrees; FrameModel computes the camera distance from the same value that Paint gives the
// camera.
constexpr float FieldOfView = 30.f;
constexpr float Margin = 1.08f;

// The world box of what the model draws: each enabled renderer's mesh box, placed.
bool DrawnBounds(const engine::GameObject& model, engine::Vector3& low, engine::Vector3& high) {
  // False until a first corner is taken, which seeds both limits; starting from zero would stretch
  // the box to the world origin. When nothing is drawn, low and high stay as the caller set them.
  bool any = false;
  std::vector<std::pair<const engine::Renderer*, std::string>> drawn;
  for (const auto* r : model.GetComponentsInChildren<engine::MeshRenderer>(false)) drawn.emplace_back(r, r->MeshName());
  for (const auto* r : model.GetComponentsInChildren<engine::SkinnedMeshRenderer>(false)) drawn.emplace_back(r, r->MeshName());
  for (const auto& [renderer, meshName] : drawn) {
    // A disabled renderer or an unknown mesh name adds nothing to the box.
    const engine::Mesh* mesh = renderer->Enabled() ? engine::MeshLibrary::Get(meshName) : nullptr;
    if (!mesh) continue;
    const engine::Matrix4 place = renderer->transform()->LocalToWorldMatrix();
    const engine::Vector3 c = mesh->GetBounds().center, e = mesh->GetBounds().extents;
    for (int corner = 0; corner < 8; ++corner) {
      // The three bits of corner choose the sides: corner 5 (binary 101) is +x, -y, +z. Eight
      // corners are placed because a rotated box can reach its extremes at any of them.
      const engine::Vector3 local(c.x + (corner & 1 ? e.x : -e.x), c.y + (corner & 2 ? e.y : -e.y), c.z + (corner & 4 ? e.z : -e.z));
      const engine::Vector3 world(place * engine::Vector4(local, 1.f));
      low = any ? glm::min(low, world) : world;
      high = any ? glm::max(high, world) : world;
      any = true;
    }
  }
  return any;
}

// Fits a sphere around the drawn box, so the figure stays in view whatever direction it is seen
// from. With a radius of 1 the distance is 1 * 1.08 / sin(15°), about 4.17. A model that draws
// nothing leaves the camera where it was.
void FrameModel(const engine::GameObject& model, engine::Transform& lens) {
  engine::Vector3 low(0.f), high(0.f);
  if (!DrawnBounds(model, low, high)) return;
  const engine::Vector3 centre = (low + high) * 0.5f;
  const float radius = glm::length(high - low) * 0.5f;
  const float distance = radius * Margin / std::sin(FieldOfView * 0.5f * engine::math::Deg2Rad);
  lens.SetPosition(centre + glm::normalize(ViewFrom) * distance);
  // Needs the new position, so it comes after SetPosition.
  lens.SetForward(centre - lens.Position());
}

// What of the runner the studio keeps: its transforms, what draws it and what dresses it.
// Everything else (physics, movement, effects, animation) never wakes up.
bool KeptInStudio(const engine::Component* component) {
  return dynamic_cast<const engine::Transform*>(component) || dynamic_cast<const engine::Renderer*>(component) ||
         dynamic_cast<const CharacterSkinControllerBase*>(component);
}

void StripForStudio(engine::Scene& studio, engine::GameObject& object) {
  // A copy, so that destroying components cannot disturb the loop; the children are copied
  // likewise.
  const std::vector<engine::Component*> components = object.Components();
  for (engine::Component* component : components)
    if (!KeptInStudio(component)) studio.DestroyImmediate(component);
  const std::vector<engine::Transform*> children = object.transform()->Children();
  for (engine::Transform* child : children) StripForStudio(studio, *child->gameObject());
}

// Averages each square of Oversample x Oversample pixels, colours weighted by their cover.
std::vector<uint8_t> Shrink(const std::vector<uint8_t>& big, int size) {
  // The big picture must hold size * 2 pixels a side, four bytes each: for 192 that is 384 x 384.
  const int bigSize = size * Oversample;
  std::vector<uint8_t> small(static_cast<size_t>(size) * size * 4, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float rgb[3] = {0.f, 0.f, 0.f}, alpha = 0.f;
      for (int dy = 0; dy < Oversample; ++dy)
        for (int dx = 0; dx < Oversample; ++dx) {
          const uint8_t* px = &big[(static_cast<size_t>(y * Oversample + dy) * bigSize + x * Oversample + dx) * 4];
          const float a = px[3] / 255.f;
          // Weighting by alpha keeps the clear background out of the edge colours. One opaque red
          // pixel among three empty ones gives red 255 with alpha 63, where a plain average would
          // darken the red to 63.
          for (int k = 0; k < 3; ++k) rgb[k] += px[k] * a;
          alpha += a;
        }
      uint8_t* out = &small[(static_cast<size_t>(y) * size + x) * 4];
      // A fully empty square has no weight to divide by and becomes black with alpha 0.
      for (int k = 0; k < 3; ++k) out[k] = alpha > 0.f ? static_cast<uint8_t>(std::clamp(rgb[k] / alpha, 0.f, 255.f)) : 0;
      out[3] = static_cast<uint8_t>(std::clamp(alpha / (Oversample * Oversample) * 255.f, 0.f, 255.f));
    }
  return small;
}

// Null without colour settings; the caller then skips the body colour and applies just the skin.
engine::Material* BodyMaterial(const ISkinReward& skin) {
  CharacterColorSettings* colors = SettingsSource<CharacterColorSettings>::Current();
  if (!colors) return nullptr;
  // A skin that brings its crowd colour shows it; the others wear the player's.
  CharacterColorType type = CharacterColorType::None;
  if (const auto* local = dynamic_cast<const LocalRendererSkinInfo*>(skin.SkinInfo())) type = local->ColorType;
  // Reached both by skins of another kind and by those whose own colour is None.
  if (type == CharacterColorType::None)
    if (StatisticsManager* statistics = StatisticsManager::Instance()) type = statistics->CharacterColorType();
  return colors->ColorByType(type).MainMaterial.Get();
}

}  // namespace

bool SkinPictureStudio::Paint() {
  engine::RenderSystem* render = engine::RenderSystem::Current();
  DefaultSkinResourceHandler* skins = DefaultSkinResourceHandler::Instance();
  // Checked before anything is built, so a run that cannot draw leaves no scene behind.
  if (!render || !render->CanDrawPictures() || !skins) return false;
  const auto* runner = engine::Resources::Load<engine::GameObject>(RunnerTemplate);
  if (!runner) {
    engine::Log::Error(std::string("SkinPictureStudio: no ") + RunnerTemplate + " template; the shop shows the skins' colours");
    return false;
  }

  engine::Scene studio("SkinStudio", true);
  // The order matters: the copy is made and stripped while the lifecycle is suspended, and what is
  // left wakes on ResumeLifecycle.
  studio.SuspendLifecycle();
  engine::GameObject* model = studio.Instantiate(runner, nullptr, false);
  StripForStudio(studio, *model);
  studio.ResumeLifecycle(model);
  engine::GameObject* lens = studio.CreateGameObject("Camera");
  engine::Camera* camera = lens->AddComponent<engine::Camera>();
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  // Alpha 0 makes the background transparent, which Shrink relies on to tell figure from
  // surroundings.
  camera->SetBackgroundColor(engine::Color(0.f, 0.f, 0.f, 0.f));
  camera->SetFieldOfView(FieldOfView);
  camera->SetClipPlanes(0.1f, 50.f);
  engine::GameObject* sun = studio.CreateGameObject("Sun");
  sun->AddComponent<engine::Light>()->SetShadowStrength(0.f);
  sun->transform()->SetForward(engine::Vector3(-0.4f, -0.8f, -0.6f));

  // Each controller may be absent from the template, hence the null checks in the loop.
  auto* body = model->GetComponent<CharacterSkinController>();
  auto* parts = model->GetComponent<CharacterMeshRendererSkinController>();
  auto* objects = model->GetComponent<CharacterObjectsSkinController>();
  std::vector<engine::SpritePicture> pictures;
  std::vector<uint8_t> big;
  for (ISkinReward* skin : skins->AvailableSkins()) {
    if (!skin) continue;
    // The body in its colour first; a skin's own body materials go over it.
    if (engine::Material* material = BodyMaterial(*skin)) {
      RendererSkinInfo colour;
      RendererSkinElement element;
      element.Type = SkinType::FullBody;
      element.Materials.emplace_back(material);
      colour.SkinElements = {element};
      if (body) body->SetSkin(&colour, false);
    }
    if (body) body->SetSkin(skin->SkinInfo(), true);
    if (parts) parts->SetSkin(skin->SkinInfo(), true);
    if (objects) objects->SetSkin(skin->SkinInfo(), true);
    // Framed again for each skin, after dressing, because a hat or another part changes the box.
    FrameModel(*model, *lens->transform());
    // A failed render ends the session; the pictures already taken are still used.
    if (!render->RenderPicture(studio, *camera, PictureSize * Oversample, PictureSize * Oversample, big)) break;
    pictures.push_back({PictureName(skin->Id()), PictureSize, PictureSize, Shrink(big, PictureSize)});
  }
  studio.Clear();
  // With nothing drawn, the library is left as it is.
  if (pictures.empty()) return false;
  engine::SpriteLibrary::SetPictures(std::move(pictures));
  return true;
}

std::string SkinPictureStudio::PictureOf(const ISkinReward& skin) {
  // The name is looked up first, so a skin without a picture gives an empty string and the caller
  // can fall back to an authored sprite.
  const std::string name = PictureName(skin.Id());
  return engine::SpriteLibrary::Find(name) ? name : std::string();
}
