/*
 * Fills the type registry with the engine's component and asset types, pairing each C++ type with
 * the string that content uses for it. The registry then lets code such as
 * GameObject::AddComponent create a component from a name alone. The calls are independent of each
 * other: no line uses the result of an earlier one.
 */
#include "platform/scene/PlatformTypes.h"

#include "platform/scene/TypeRegistry.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/haptics/HapticsSettings.h"
#include "platform/input/VirtualFingerSettings.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/FixedJoint.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/KeyShortcut.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {

// The engine's own components and settings assets, by the names content files give them.
// Written by registration.sh; a type left out is reported by the content test.
void RegisterPlatformTypes() {
  // Data and settings types are added with AddAsset, types that sit on a GameObject with
  // AddComponent. A new entry also needs the header of its type among the includes above.
  TypeRegistry::AddAsset<AnimationClip>("AnimationClip");
  // GameObject::AddComponent("Animator") passes this string to TypeRegistry::CreateComponent and
  // attaches what comes back, or returns null for an unknown name. The string is written
  // separately from the template argument, so renaming the class does not rename it, and changing
  // the string breaks content that still uses the old one.
  TypeRegistry::AddComponent<Animator>("Animator");
  TypeRegistry::AddAsset<AnimatorController>("AnimatorController");
  TypeRegistry::AddAsset<AudioMixer>("AudioMixer");
  TypeRegistry::AddComponent<AudioSource>("AudioSource");
  TypeRegistry::AddComponent<Behaviour>("Behaviour");
  TypeRegistry::AddComponent<BoxCollider>("BoxCollider");
  TypeRegistry::AddComponent<Button>("Button");
  // Stands next to Button instead of in alphabetical place; look for a name in the whole list
  // before adding it.
  TypeRegistry::AddComponent<KeyShortcut>("KeyShortcut");
  TypeRegistry::AddComponent<Camera>("Camera");
  TypeRegistry::AddComponent<Canvas>("Canvas");
  TypeRegistry::AddComponent<CanvasGroup>("CanvasGroup");
  TypeRegistry::AddComponent<CanvasScaler>("CanvasScaler");
  TypeRegistry::AddComponent<CapsuleCollider>("CapsuleCollider");
  TypeRegistry::AddComponent<CharacterJoint>("CharacterJoint");
  TypeRegistry::AddComponent<ContentSizeFitter>("ContentSizeFitter");
  TypeRegistry::AddComponent<Dropdown>("Dropdown");
  TypeRegistry::AddComponent<FixedJoint>("FixedJoint");
  TypeRegistry::AddComponent<GraphicRaycaster>("GraphicRaycaster");
  TypeRegistry::AddComponent<GridLayoutGroup>("GridLayoutGroup");
  // Asset entries are mixed in with the component ones, so the call used, not the position, tells
  // which kind a type is.
  TypeRegistry::AddAsset<HapticsSettings>("HapticsSettings");
  TypeRegistry::AddAsset<VirtualFingerSettings>("VirtualFingerSettings");
  TypeRegistry::AddComponent<HingeJoint>("HingeJoint");
  TypeRegistry::AddComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  TypeRegistry::AddComponent<Image>("Image");
  TypeRegistry::AddComponent<InputField>("InputField");
  TypeRegistry::AddComponent<LayoutElement>("LayoutElement");
  TypeRegistry::AddComponent<Light>("Light");
  TypeRegistry::AddAsset<Material>("Material");
  TypeRegistry::AddAsset<QualitySettings>("QualitySettings");
  TypeRegistry::AddComponent<MeshRenderer>("MeshRenderer");
  TypeRegistry::AddComponent<ParticleSystem>("ParticleSystem");
  TypeRegistry::AddComponent<RectTransform>("RectTransform");
  // Renderer has a name of its own here, beside the separate entries for MeshRenderer,
  // SkinnedMeshRenderer and SpriteRenderer.
  TypeRegistry::AddComponent<Renderer>("Renderer");
  TypeRegistry::AddComponent<Rigidbody>("Rigidbody");
  TypeRegistry::AddComponent<Selectable>("Selectable");
  TypeRegistry::AddComponent<SkinnedMeshRenderer>("SkinnedMeshRenderer");
  TypeRegistry::AddComponent<SphereCollider>("SphereCollider");
  TypeRegistry::AddComponent<SpriteRenderer>("SpriteRenderer");
  TypeRegistry::AddComponent<Text>("Text");
  TypeRegistry::AddComponent<Toggle>("Toggle");
  TypeRegistry::AddComponent<ToggleGroup>("ToggleGroup");
  // The GameObject constructor makes its Transform with new, so an object has one without this
  // entry. Attach only appends to the component list and leaves the object's transform pointer as
  // it was.
  TypeRegistry::AddComponent<Transform>("Transform");
  TypeRegistry::AddComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
}

}  // namespace engine
