/*
 * Drives a folding settings panel from one flag, _isOpen. Taps, Show, Hide and Create go through
 * SetIsOpen, which stores the flag and restarts OpenRoutine if the component is active. The
 * routine tweens the background fill and button scales towards 1 or 0, and on folding also
 * schedules the panel root to be switched off. Initialize gives each toggle one callback that
 * flips its setting and one that reports it.
 */
#include "ui/AnimatedSettingsComponent.h"

#include <cmath>

#include "audio/SoundManager.h"
#include "core/DelayManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/tween/Tween.h"
#include "platform/haptics/Haptics.h"

AnimatedSettingsComponent::AnimatedSettingsComponent() : _openCurve(engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f)) {}

void AnimatedSettingsComponent::Reflect(engine::Visitor& v) {
  Behaviour::Reflect(v);
  v("_buttonsRoot", _buttonsRoot);
  v("_settingsButtons", _settingsButtons);
  v("_trackButton", _trackButton);
  v("_sfxButton", _sfxButton);
  v("_hapticButton", _hapticButton);
  v("_animatedShowButtons", _animatedShowButtons);
  v("_background", _background);
  v("_scalingDuration", _scalingDuration);
  v("_delayBetweenShowButtons", _delayBetweenShowButtons);
  v("_openCurve", _openCurve);
}

void AnimatedSettingsComponent::Create() {
  // Reflected data can leave the curve without keys, so the linear default from the constructor is
  // put back before the first tween uses it.
  if (_openCurve.Keys().empty()) _openCurve = engine::AnimationCurve::Linear(0.f, 0.f, 1.f, 1.f);
  SetIsOpen(false);
  _isCreated = true;
}

void AnimatedSettingsComponent::Initialize(const ScreenShowInfoPtr&) {
  if (SwitchableUiImage* track = _trackButton.Get())
    track->Initialize(
        [] {
          if (SoundManager* sounds = SoundManager::Instance()) sounds->SwitchTracksAvailability();
        },
        [] {
          SoundManager* sounds = SoundManager::Instance();
          // With no sound manager the toggle reads as on; the sfx and haptic toggles follow the
          // same rule.
          return !sounds || sounds->IsAudioEnabled();
        });
  if (SwitchableUiImage* sfx = _sfxButton.Get())
    sfx->Initialize(
        [] {
          if (SoundManager* sounds = SoundManager::Instance()) sounds->SwitchSfxAvailability();
        },
        [] {
          SoundManager* sounds = SoundManager::Instance();
          return !sounds || sounds->IsSfxEnabled();
        });
  if (SwitchableUiImage* haptic = _hapticButton.Get())
    haptic->Initialize(
        [] {
          if (engine::Haptics* haptics = engine::Haptics::Current()) haptics->SetEnabled(!haptics->IsEnabled());
        },
        [] {
          const engine::Haptics* haptics = engine::Haptics::Current();
          return !haptics || haptics->IsEnabled();
        });
  // The gear buttons read _isOpen back through the second callback, so their picture follows the
  // panel state. Both callbacks capture this and are therefore tied to this component as owner.
  for (const auto& ref : _settingsButtons)
    if (SwitchableUiImage* gear = ref.Get())
      gear->Initialize(engine::OwnedCallback(this, [this] { SwitchSettingsAvailability(); }),
                       engine::OwnedCallback(this, [this] { return _isOpen; }));
}

// Replays the stored state, since a change made while the component was inactive was only recorded
// and not animated.
void AnimatedSettingsComponent::Show() { SetIsOpen(_isOpen); }

void AnimatedSettingsComponent::Hide() { SetIsOpen(false); }

void AnimatedSettingsComponent::SwitchSettingsAvailability() { SetIsOpen(!_isOpen); }

void AnimatedSettingsComponent::SetIsOpen(bool value) {
  _isOpen = value;
  if (!IsActiveAndEnabled()) return;
  // Stops an opening that is still waiting between buttons, which would otherwise go on growing
  // the remaining ones after a fold.
  StopCoroutine(_openRoutine);
  _openRoutine = StartCoroutine(OpenRoutine(value));
}

engine::Routine AnimatedSettingsComponent::OpenRoutine(bool open) {
  const float target = open ? 1.f : 0.f;
  // A fold still pending from before would switch the root off in the middle of a new opening.
  DelayManager::Instance()->StopExecuter(_closeHandle);
  _closeHandle = {};
  // Until Create has finished, the duration is 0, so the state is applied without a visible
  // animation.
  const float duration = _isCreated ? _scalingDuration : 0.f;
  // Only opening is staggered. With a duration of 0.2 and a delay of 0.05, three buttons start at
  // 0, 0.05 and 0.1, and the last is full size at about 0.3.
  const bool useDelay = open && _isCreated && std::fabs(_delayBetweenShowButtons) > 1e-6f;

  if (engine::GameObject* root = _buttonsRoot.Get()) root->SetActive(true);
  if (engine::Image* background = _background.Get()) {
    engine::Ref<engine::Image> bg(background);
    engine::Tween::To([bg] { return bg ? bg->FillAmount() : 0.f; },
                      [bg](float fill) {
                        if (bg) bg->SetFillAmount(fill);
                      },
                      target, duration)
        .SetEase(_openCurve);
  }
  if (!open) {
    engine::Ref<engine::GameObject> root(_buttonsRoot.Get());
    // Waits as long as the tweens run, so the root goes off once the buttons have shrunk. This
    // relies on folding having no stagger.
    _closeHandle = DelayManager::Instance()->ExecuteInTime(duration, [root] {
      if (root) root->SetActive(false);
    });
  }
  // A copy: the routine outlives this frame.
  const std::vector<engine::Ref<SwitchableUiImage>> buttons = _animatedShowButtons;
  for (const auto& ref : buttons) {
    if (SwitchableUiImage* button = ref.Get()) {
      engine::Ref<engine::Transform> t(button->transform());
      engine::Tween::To([t] { return t ? t->LocalScale() : engine::Vector3(0.f); },
                        [t](engine::Vector3 s) {
                          if (t) t->SetLocalScale(s);
                        },
                        engine::Vector3(target), duration)
          .SetEase(_openCurve);
    }
    if (useDelay) co_await engine::WaitForSeconds{_delayBetweenShowButtons};
  }
}
