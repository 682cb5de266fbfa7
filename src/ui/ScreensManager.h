#pragma once
// Owns every screen and popup. A screen is asked for by its class: the instance whose object
// is named after the class, or, the first time, a copy of the template listed under that
// name, made under the screens root and hidden at once. At most one current screen is up,
// with any number of popups above it (the last shown on top); the universal screen (the
// currency overlay) comes and goes with the screens listed for it and draws above them; the
// UI blocker swallows every touch while it is up. Draw order is sibling order under the
// screens root: later siblings cover earlier ones.
//
// A new current screen is shown only once the previous one has finished hiding, so an
// animated hide plays out first; ShowScreen returns the new screen at once all the same.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Event.h"
#include "core/SingletonComponent.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Routine.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/PopupBase.h"
#include "ui/ScreenBase.h"
#include "utils/AssetLink.h"

class ScreensManager : public SingletonComponent<ScreensManager> {
  ENGINE_TYPE(ScreensManager)

 public:
  void Reflect(engine::Visitor& v) override;
  // Creates the universal screen and the blocker from their templates.
  void Initialize() override;

  static ScreenShowInfoPtr GetDefaultShowInfo();
  static ScreenHideInfoPtr GetDefaultHideInfo();
  static ScreenShowInfoPtr TrySetDefaultShowInfo(const ScreenShowInfoPtr& data);
  static ScreenHideInfoPtr TrySetDefaultHideInfo(const ScreenHideInfoPtr& data);

  // The managed instance of the class named screenName, created on first request; null
  // (logged) when it is neither made nor listed.
  ScreenBase* GetScreen(const std::string& screenName);
  template <class T>
  T* GetScreen() {
    return dynamic_cast<T*>(GetScreen(T::StaticTypeName));
  }

  template <class T>
  T* ShowScreen(const ScreenShowInfoPtr& data = nullptr) {
    T* screen = GetScreen<T>();
    if (!screen) return nullptr;
    return ShowScreen<T>(screen, data);
  }
  // A screen without a parent is a template: its managed instance is shown instead.
  template <class T>
  T* ShowScreen(T* screen, const ScreenShowInfoPtr& data = nullptr) {
    if (!screen || !screen->transform()->Parent()) screen = GetScreen<T>();
    if (!screen) return nullptr;
    ShowScreenInstance(screen, data);
    return screen;
  }
  template <class T>
  void HideScreen(const ScreenHideInfoPtr& data = nullptr) {
    if (T* screen = GetScreen<T>()) HideScreenInstance(screen, data);
  }
  // Hides the current screen and calls back once it has finished hiding (at once when there
  // is no current screen).
  void HideCurrentScreen(std::function<void()> callback = {}, const ScreenHideInfoPtr& data = nullptr);

  template <class T>
  T* ShowPopup(const ScreenShowInfoPtr& data = nullptr) {
    T* popup = GetScreen<T>();
    if (!popup) return nullptr;
    ShowPopupInstance(popup, data);
    return popup;
  }
  template <class T>
  T* ShowPopup(T* popup, const ScreenShowInfoPtr& data = nullptr) {
    if (!popup || !popup->transform()->Parent()) popup = GetScreen<T>();
    if (!popup) return nullptr;
    ShowPopupInstance(popup, data);
    return popup;
  }
  template <class T>
  void HidePopup() {
    if (auto* popup = dynamic_cast<PopupBase*>(GetScreen<T>())) HidePopup(popup, GetDefaultHideInfo());
  }
  void HidePopup(PopupBase* popup, const ScreenHideInfoPtr& data = nullptr);

  template <class T>
  T* GetCurrentScreen() const {
    return dynamic_cast<T*>(currentScreen.Get());
  }
  template <class T>
  T* GetUniversalScreen() const {
    return dynamic_cast<T*>(universalScreen.Get());
  }
  ScreenBase* CurrentScreen() const { return currentScreen.Get(); }
  PopupBase* UiBlockerInstance() const { return uiBlocker.Get(); }
  const std::vector<engine::Ref<ScreenBase>>& ExistedScreens() const { return existedScreens; }
  const std::vector<engine::Ref<PopupBase>>& ShowedPopups() const { return showedPopups; }
  bool IsPopupShown(const PopupBase* popup) const;
  bool IsShownWithUniversalScreen(const std::string& screenName) const;

  void BlockUi();
  void UnBlockUi();

  bool IsUiActive() const { return isUiActive; }
  // Shows or hides the whole interface by its alpha; touches still reach it.
  void SetIsUiActive(bool value);

  // Creates every listed screen ahead of time, one after another over later frames.
  void LoadAllScreensAsync();

  engine::Camera* GuiCamera() const { return guiCamera.Get(); }
  engine::Canvas* MainCanvas() const { return mainCanvas.Get(); }
  engine::CanvasGroup* MainCanvasGroup() const { return mainCanvasGroup.Get(); }
  engine::Transform* ScreensTransform() const { return screensTransform.Get(); }

  Event<bool> OnUiActivityChanged;

 private:
  ScreenBase* InitializeScreen(ScreenBase* screenTemplate);
  void ShowScreenInstance(ScreenBase* screen, const ScreenShowInfoPtr& data);
  void HideScreenInstance(ScreenBase* screen, const ScreenHideInfoPtr& data);
  void ShowPopupInstance(PopupBase* popup, const ScreenShowInfoPtr& data);
  void FinishShowScreen(ScreenBase* screen, const ScreenShowInfoPtr& data);
  void FinishScreenHide(ScreenBase* screen, const ScreenHideInfoPtr& data);
  void RefreshSiblingIndexes();
  ScreenBase* FindExisting(const std::string& screenName) const;
  engine::Routine LoadAllScreensRoutine();

  // Authored.
  engine::Ref<ScreenBase> universalScreenTemplate;
  engine::Ref<PopupBase> uiBlockerTemplate;
  std::vector<AssetLink> screensAssets;
  std::vector<AssetLink> screensAssetsWithUniversalScreen;
  engine::Ref<engine::Transform> screensTransform;
  engine::Ref<engine::Camera> guiCamera;
  engine::Ref<engine::Canvas> mainCanvas;
  engine::Ref<engine::CanvasGroup> mainCanvasGroup;

  // Run time.
  std::vector<engine::Ref<ScreenBase>> existedScreens;
  std::vector<engine::Ref<PopupBase>> showedPopups;
  std::vector<std::string> screensNamesWithUniversalScreen;
  engine::Ref<ScreenBase> universalScreen;
  engine::Ref<ScreenBase> currentScreen;
  engine::Ref<PopupBase> uiBlocker;
  bool isUiActive = true;
  bool _isStarted = false;
  bool _loadGateOpen = false;
};
