#pragma once
// A button that gives the player's crowd a new random colour. A few switches a day are free
// (the game settings say how many); after that each switch costs a rewarded video. The day
// runs 24 hours from the first free switch after a refill, and the refill is looked at when
// the component is created.
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/Button.h"
#include "skins/SwitchColorSaveInfo.h"
#include "ui/ButtonClickSubscription.h"
#include "ui/IScreenComponent.h"
#include "utils/SceneObjectsSwitcher.h"

class ColorSwitchUiComponent : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ColorSwitchUiComponent)

 public:
  static constexpr const char* SaveKey = "switch_color_save_info";
  static constexpr const char* VideoPlacement = "color_switch";

  void Reflect(engine::Visitor& v) override;

  void Create() override;
  void Show() override;
  void Hide() override;

  bool CanChangeColorFree() const { return _shouldChangeColorFree || _currentSwitchColorSaveInfo.AvailableSwitches > 0; }
  const SwitchColorSaveInfo& SaveInfo() const { return _currentSwitchColorSaveInfo; }
  void OnSwitchColorClicked();
  // The end of the rewarded video asked for by a switch that is not free.
  void OnVideoEnded(bool watched);

 private:
  static int FreeColorSwitchesInDay();
  void Load();
  void Save() const;
  void SwitchColor();
  void RefreshElement();

  engine::Ref<engine::Button> _switchColorButton;
  SceneObjectsSwitcher _freeObjectsSwitcher;
  bool _shouldChangeColorFree = false;
  SwitchColorSaveInfo _currentSwitchColorSaveInfo;
  ButtonClickSubscription _click;
};
