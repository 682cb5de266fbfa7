/*
 * Runs the life of one screen: Create gathers its parts, Initialize stores the show data, then
 * Show and Hide switch the canvas, parts, animators and control elements. Hide stores its ending
 * in hideScreenCallback, and InvokeHideCallback runs it, either straight from
 * SwitchScreenActivity, from the first animator state exit, or from outside code. Until then the
 * canvas stays enabled and IsActive is still true.
 */
#include "ui/ScreenBase.h"

#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/ui/RectTransform.h"
#include "utils/StringUtils.h"
#include "effects/AnimatorUtills/AnimatorConstants.h"

void ScreenBase::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("screenCanvas", screenCanvas);
  v("raycaster", raycaster);
  v("animators", animators);
  v("showObjectsSwitcher", showObjectsSwitcher);
  v("_shouldAlwaysHideWithoutAnimation", _shouldAlwaysHideWithoutAnimation);
  v("controlElements", controlElements);
}

void ScreenBase::Awake() {
  Behaviour::Awake();
  EnsureCanvas();
}

void ScreenBase::EnsureCanvas() {
  if (!screenCanvas) screenCanvas = GetComponent<engine::Canvas>();
  if (!screenCanvas && gameObject()) {
    // The canvas is the screen's visibility; a template without one still gets hidden and shown.
    engine::Log::Error("Screen " + ScreenName() + " has no canvas; one is added");
    engine::RectTransform* rect = engine::RectTransform::Ensure(gameObject());
    rect->SetAnchors({0.f, 0.f}, {1.f, 1.f});
    rect->SetSizeDelta({0.f, 0.f});
    screenCanvas = gameObject()->AddComponent<engine::Canvas>();
  }
  if (!raycaster) raycaster = GetComponent<engine::GraphicRaycaster>();
}

void ScreenBase::RaiseOnce(Event<>& event) {
  event.Invoke();
  event.Clear();
}

void ScreenBase::Create() {
  EnsureCanvas();
  // Each entry pairs the interface pointer with a Ref to its component, so ForEachScreenComponent
  // can skip components destroyed since.
  screenComponents.clear();
  if (engine::GameObject* go = gameObject()) {
    // Active objects only, in hierarchy order: the screen's own object first.
    for (engine::Component* c : go->GetComponentsInChildren<engine::Component>(false))
      if (auto* sc = dynamic_cast<IScreenComponent*>(c)) screenComponents.push_back({engine::Ref<engine::Component>(c), sc});
  }
  ForEachScreenComponent([](IScreenComponent& c) { c.Create(); });
}

void ScreenBase::Initialize(const ScreenShowInfoPtr& data) {
  // Must come before Show, which reads showData to decide on the animation; without data the
  // screen appears unanimated.
  showData = data;
  ForEachScreenComponent([&](IScreenComponent& c) { c.Initialize(data); });
}

bool ScreenBase::IsActive() const {
  engine::Canvas* canvas = screenCanvas.Get();
  return canvas && canvas->Enabled();
}

int ScreenBase::ActiveAnimatorsCount() const {
  int count = 0;
  for (const auto& ref : animators)
    if (engine::Animator* a = ref.Get(); a && a->Enabled() && a->gameObject() && a->gameObject()->ActiveInHierarchy())
      ++count;
  return count;
}

const std::string& ScreenBase::SnakeCaseScreenName() {
  if (snakeCaseScreenName.empty()) snakeCaseScreenName = StringUtils::ToSnakeCase(ScreenName());
  return snakeCaseScreenName;
}

void ScreenBase::Show() {
  if (IsActive()) return;
  wasShowed = true;
  ForEachScreenComponent([](IScreenComponent& c) { c.Show(); });
  // Gathered before SwitchScreenActivity, which takes the animated path only if this list has
  // entries.
  screenAnimatorBehaviours.clear();
  for (const auto& ref : animators)
    if (engine::Animator* animator = ref.Get())
      for (StateMachineCustomBehaviour* behaviour : animator->gameObject()->GetComponents<StateMachineCustomBehaviour>())
        screenAnimatorBehaviours.emplace_back(behaviour);
  // The canvas is enabled first, so the show animation plays on a visible screen.
  SwitchVisibility(true);
  SwitchScreenActivity(true, showData && showData->ShouldShowWithAnimation);
  ShowControlElements();
  RaiseOnce(OnShown);
}

void ScreenBase::Hide(const ScreenHideInfoPtr& data) {
  if (!IsActive()) return;
  hideData = data;
  // Stored before SwitchScreenActivity, because a hide without animation runs it inside that call;
  // stored later, the canvas would stay on.
  hideScreenCallback = engine::OwnedCallback(this, [this] { SwitchVisibility(false); });
  // The parts are told first: a hide without animation is over inside SwitchScreenActivity,
  // and whoever waits for it (the manager showing the next screen, or this one again) must
  // find the parts already hidden, not have them hidden after the new show.
  ForEachScreenComponent([](IScreenComponent& c) { c.Hide(); });
  HideControlElements();
  // A hide without data is not animated.
  SwitchScreenActivity(false, data && data->ShouldHideWithAnimation && !_shouldAlwaysHideWithoutAnimation);
  // When the hide ended at once, OnHide has already fired by this point.
  RaiseOnce(OnStartHide);
}

void ScreenBase::SwitchScreenActivity(bool isActive, bool withAnimation) {
  if (engine::GraphicRaycaster* r = raycaster.Get()) r->SetEnabled(isActive);
  // At least one state reporter is required: with animators alone, nothing would report the end of
  // the hide and it would stay pending.
  if (withAnimation && ActiveAnimatorsCount() > 0 && !screenAnimatorBehaviours.empty()) {
    if (!isActive) {
      hidedAnimatorsCount = 0;
      // Subscriptions left from an earlier hide are dropped, so an exit is not heard twice.
      _hideEndSubscriptions.clear();
      for (const auto& ref : screenAnimatorBehaviours)
        if (StateMachineCustomBehaviour* behaviour = ref.Get())
          _hideEndSubscriptions.push_back(
              behaviour->OnStateExitEvent.SubscribeScoped(this, [this] { ScreenHideOnStateExitEvent(); }));
    }
    for (const auto& ref : animators)
      if (engine::Animator* a = ref.Get())
        a->SetTrigger(isActive ? AnimatorUtills::AnimatorConstants::SHOW_KEY : AnimatorUtills::AnimatorConstants::HIDE_KEY);
    return;
  }
  // A show without animation has nothing more to do. A hide ends here, unless outside code has
  // taken over the ending and will call InvokeHideCallback itself.
  if (!isActive && !_manualControlHideCallback) InvokeHideCallback();
}

void ScreenBase::ScreenHideOnStateExitEvent() {
  ++hidedAnimatorsCount;
  // The first exit ends the hide; the other animators' subscriptions go, so their later exits are
  // ignored.
  _hideEndSubscriptions.clear();
  InvokeHideCallback();
}

void ScreenBase::InvokeHideCallback() {
  if (!hideScreenCallback) return;
  // Manual control lasts for one hide and has to be set again for the next.
  _manualControlHideCallback = false;
  // Moved out and cleared before it runs, so a nested call finds no pending hide and returns.
  // OnHide fires after it, when the canvas is already off.
  std::function<void()> callback = std::move(hideScreenCallback);
  hideScreenCallback = nullptr;
  callback();
  RaiseOnce(OnHide);
}

void ScreenBase::SwitchVisibility(bool isActive) {
  if (engine::Canvas* canvas = screenCanvas.Get()) canvas->SetEnabled(isActive);
  showObjectsSwitcher.SwitchActivity(isActive);
}

void ScreenBase::ShowControlElements() {
  // Works on a copy, as showing one element can set off others and change the list.
  std::vector<engine::Ref<ScreenControlElementBase>> elements = controlElements;
  for (const auto& ref : elements)
    if (ScreenControlElementBase* e = ref.Get(); e && e->CanShow()) e->TryShow();
}

void ScreenBase::HideControlElements() {
  std::vector<engine::Ref<ScreenControlElementBase>> elements = controlElements;
  for (const auto& ref : elements)
    if (ScreenControlElementBase* e = ref.Get()) e->Hide();
}
