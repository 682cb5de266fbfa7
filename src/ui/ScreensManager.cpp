/*
 * Creates screens from templates on demand and decides which are visible. One screen is current:
 * showing another first hides it and goes on from its OnHide, so an animated hide delays the next
 * show. Popups are kept in showedPopups in the order they were opened and lie over the current
 * screen without hiding it. The universal screen comes and goes with the screens listed for it,
 * and the UI blocker is itself a popup. Initialize has to run first, as it sets the parent for new
 * instances and makes these two.
 */
#include "ui/ScreensManager.h"

#include <algorithm>

#include "core/DelayManager.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/OwnedCallback.h"
#include "platform/scene/Scene.h"

void ScreensManager::Reflect(engine::Visitor& v) {
  SingletonComponent::Reflect(v);
  v("universalScreenTemplate", universalScreenTemplate);
  v("uiBlockerTemplate", uiBlockerTemplate);
  v("screensAssets", screensAssets);
  v("screensAssetsWithUniversalScreen", screensAssetsWithUniversalScreen);
  v("screensTransform", screensTransform);
  v("guiCamera", guiCamera);
  v("mainCanvas", mainCanvas);
  v("mainCanvasGroup", mainCanvasGroup);
}

// A new object on each call: infos are shared and changeable, so one common default would carry
// one caller's changes over to another.
ScreenShowInfoPtr ScreensManager::GetDefaultShowInfo() { return std::make_shared<ScreenBaseShowInfo>(); }

ScreenHideInfoPtr ScreensManager::GetDefaultHideInfo() { return std::make_shared<ScreenBaseHideInfo>(); }

ScreenShowInfoPtr ScreensManager::TrySetDefaultShowInfo(const ScreenShowInfoPtr& data) {
  return data ? data : GetDefaultShowInfo();
}

ScreenHideInfoPtr ScreensManager::TrySetDefaultHideInfo(const ScreenHideInfoPtr& data) {
  return data ? data : GetDefaultHideInfo();
}

void ScreensManager::Initialize() {
  SingletonComponent::Initialize();
  // A second run would create another universal screen and another blocker.
  if (_isStarted) return;
  _isStarted = true;
  if (!screensTransform) {
    engine::ComponentLog::Error(*this, "has no screens root; screens are made under its own object");
    screensTransform = transform();
  }
  if (!mainCanvas) mainCanvas = GetComponent<engine::Canvas>();
  if (!mainCanvasGroup) mainCanvasGroup = GetComponent<engine::CanvasGroup>();

  screensNamesWithUniversalScreen.clear();
  for (const AssetLink& link : screensAssetsWithUniversalScreen) screensNamesWithUniversalScreen.push_back(link.Name());

  if (ScreenBase* universalTemplate = universalScreenTemplate.Get()) {
    universalScreen = InitializeScreen(universalTemplate);
    if (ScreenBase* universal = universalScreen.Get()) universal->Hide();
  }
  if (PopupBase* blockerTemplate = uiBlockerTemplate.Get()) {
    uiBlocker = dynamic_cast<PopupBase*>(InitializeScreen(blockerTemplate));
  }
}

// Matches the object's name, which InitializeScreen sets to the run-time class name; renaming a
// screen's object hides it from this search. Destroyed screens are passed over.
ScreenBase* ScreensManager::FindExisting(const std::string& screenName) const {
  for (const auto& ref : existedScreens)
    if (ScreenBase* screen = ref.Get(); screen && screen->gameObject()->Name() == screenName) return screen;
  return nullptr;
}

// Returns the existing instance or makes one from the asset link of that name. The link's name has
// to equal the screen's class name, or the new instance would not be found next time and another
// would be made. Returns null, with an error logged, when the link or a usable template is
// missing.
ScreenBase* ScreensManager::GetScreen(const std::string& screenName) {
  if (ScreenBase* existing = FindExisting(screenName)) return existing;
  auto link = std::find_if(screensAssets.begin(), screensAssets.end(),
                           [&](const AssetLink& l) { return l.Name() == screenName; });
  if (link == screensAssets.end()) {
    engine::Log::Error("Can't find screen " + screenName);
    return nullptr;
  }
  auto* asset = dynamic_cast<engine::GameObject*>(link->GetAsset());
  ScreenBase* screenTemplate = asset ? asset->GetComponent<ScreenBase>() : nullptr;
  if (!screenTemplate) {
    engine::Log::Error("Screen " + screenName + ": the template " + link->ResourcePath() +
                       (asset ? " has no screen component on its root" : " could not be loaded"));
    return nullptr;
  }
  return InitializeScreen(screenTemplate);
}

ScreenBase* ScreensManager::InitializeScreen(ScreenBase* screenTemplate) {
  ScreenBase* screen = engine::Instantiate(screenTemplate, screensTransform.Get());
  if (!screen) return nullptr;
  screen->gameObject()->SetName(screen->ScreenName());
  existedScreens.emplace_back(screen);
  // Create comes before the hide, since Hide passes the call on to the screen components that
  // Create collects.
  screen->Create();
  auto creationHide = std::make_shared<ScreenBaseHideInfo>();
  creationHide->IsCreationHide = true;
  // The instance must be out of sight at once, without playing its hide animation on creation.
  creationHide->ShouldHideWithAnimation = false;
  creationHide->ShouldUnBlockUiOnHide = true;
  screen->Hide(creationHide);
  return screen;
}

bool ScreensManager::IsShownWithUniversalScreen(const std::string& screenName) const {
  return std::find(screensNamesWithUniversalScreen.begin(), screensNamesWithUniversalScreen.end(), screenName) !=
         screensNamesWithUniversalScreen.end();
}

bool ScreensManager::IsPopupShown(const PopupBase* popup) const {
  return std::any_of(showedPopups.begin(), showedPopups.end(),
                     [popup](const engine::Ref<PopupBase>& p) { return p.Get() == popup; });
}

void ScreensManager::ShowScreenInstance(ScreenBase* screen, const ScreenShowInfoPtr& data) {
  // Held as a Ref because the old screen's hide may take a while, and the new one can be destroyed
  // in the meantime; then nothing is shown.
  engine::Ref<ScreenBase> target(screen);
  ScreenShowInfoPtr info = data;
  HideCurrentScreen(
      engine::OwnedCallback(this,
                            [this, target, info] {
                              ScreenBase* next = target.Get();
                              if (!next) return;
                              ScreenShowInfoPtr showInfo = TrySetDefaultShowInfo(info);
                              // Set before the show, so code that runs during it already finds
                              // this screen as the current one.
                              currentScreen = next;
                              FinishShowScreen(next, showInfo);
                            }),
      GetDefaultHideInfo());
}

void ScreensManager::HideCurrentScreen(std::function<void()> callback, const ScreenHideInfoPtr& data) {
  ScreenBase* current = currentScreen.Get();
  if (current && !current->IsActive() && !current->IsHidePending()) {
    // Hidden behind the manager's back: it would never report the hide, and the next screen
    // would wait forever.
    engine::ComponentLog::Warning(*this, "the current screen " + current->ScreenName() + " was already hidden");
    currentScreen = nullptr;
    current = nullptr;
  }
  if (!current) {
    if (callback) callback();
    return;
  }
  engine::Ref<ScreenBase> hiding(current);
  // The caller's callback runs whatever becomes of the manager; the manager's own part only
  // while it lives.
  auto forget = engine::OwnedCallback(this, [this, hiding] {
    // Cleared only if it is still the screen being hidden, so a screen that became current
    // meanwhile is kept.
    if (currentScreen.Get() == hiding.Get()) currentScreen = nullptr;
  });
  // Subscribed before the hide starts: a hide without animation raises OnHide inside
  // FinishScreenHide, and a later subscriber would miss it.
  current->OnHide.Subscribe([forget = std::move(forget), callback = std::move(callback)]() mutable {
    forget();
    if (callback) callback();
  });
  FinishScreenHide(current, TrySetDefaultHideInfo(data));
}

void ScreensManager::HideScreenInstance(ScreenBase* screen, const ScreenHideInfoPtr& data) {
  if (!screen) return;
  // Forgotten right away rather than on OnHide, so a screen shown during this hide's animation
  // does not wait for it.
  if (currentScreen.Get() == screen) currentScreen = nullptr;
  FinishScreenHide(screen, TrySetDefaultHideInfo(data));
}

void ScreensManager::FinishShowScreen(ScreenBase* screen, const ScreenShowInfoPtr& data) {
  // Show reads the data that Initialize stores, so the order matters.
  screen->Initialize(data);
  screen->Show();
  ScreenBase* universal = universalScreen.Get();
  if (universal && IsShownWithUniversalScreen(screen->gameObject()->Name())) {
    universal->Show();
    RefreshSiblingIndexes();
  }
}

void ScreensManager::FinishScreenHide(ScreenBase* screen, const ScreenHideInfoPtr& data) {
  ScreenBase* universal = universalScreen.Get();
  // Hidden before the screen: if the screen's hide ends at once, the next screen is shown inside
  // that call and may bring the universal screen up again, which a later hide would undo.
  if (universal && IsShownWithUniversalScreen(screen->gameObject()->Name())) universal->Hide();
  screen->Hide(data);
  if (data && data->ShouldUnBlockUiOnHide) UnBlockUi();
}

void ScreensManager::ShowPopupInstance(PopupBase* popup, const ScreenShowInfoPtr& data) {
  ScreenShowInfoPtr info = TrySetDefaultShowInfo(data);
  // A popup already open is just brought to the front; the new data is not passed to it.
  if (IsPopupShown(popup)) {
    popup->transform()->SetAsLastSibling();
    return;
  }
  showedPopups.emplace_back(popup);
  popup->transform()->SetAsLastSibling();
  FinishShowScreen(popup, info);
}

void ScreensManager::HidePopup(PopupBase* popup, const ScreenHideInfoPtr& data) {
  if (!popup || !IsPopupShown(popup)) return;
  ScreenHideInfoPtr info = TrySetDefaultHideInfo(data);
  // Taken off the list before the hide. When the blocker itself is hidden, UnBlockUi below can
  // call back into this method, which then finds it not shown and returns, ending the recursion.
  std::erase_if(showedPopups, [popup](const engine::Ref<PopupBase>& p) { return !p || p.Get() == popup; });
  popup->Hide(info);
  if (info->ShouldUnBlockUiOnHide) UnBlockUi();
  RefreshSiblingIndexes();
}

// Puts the universal screen in front, then the last opened popup in front of that, unless the
// popup is listed as shown with the universal screen and so stays beneath it.
void ScreensManager::RefreshSiblingIndexes() {
  if (ScreenBase* universal = universalScreen.Get()) universal->transform()->SetAsLastSibling();
  // Destroyed popups go first, so the last entry is a live one when it is read.
  std::erase_if(showedPopups, [](const engine::Ref<PopupBase>& p) { return !p; });
  if (showedPopups.empty()) return;
  PopupBase* top = showedPopups.back().Get();
  if (!IsShownWithUniversalScreen(top->gameObject()->Name())) top->transform()->SetAsLastSibling();
}

void ScreensManager::BlockUi() {
  if (PopupBase* blocker = uiBlocker.Get()) ShowPopup<PopupBase>(blocker);
}

void ScreensManager::UnBlockUi() {
  PopupBase* blocker = uiBlocker.Get();
  // Checked first, as this runs after hides that never had the UI blocked.
  if (blocker && blocker->IsActive()) HidePopup(blocker, GetDefaultHideInfo());
}

// Changes the alpha of the whole interface; the screens keep their own state, so IsActive does not
// change.
void ScreensManager::SetIsUiActive(bool value) {
  isUiActive = value;
  if (engine::CanvasGroup* group = mainCanvasGroup.Get()) group->SetAlpha(value ? 1.f : 0.f);
  OnUiActivityChanged.Invoke(value);
}

void ScreensManager::LoadAllScreensAsync() { StartCoroutine(LoadAllScreensRoutine()); }

engine::Routine ScreensManager::LoadAllScreensRoutine() {
  _loadGateOpen = false;
  for (size_t i = 0; i < screensAssets.size(); ++i) {
    // Copied, because the callbacks below use the name after this pass of the loop may be over.
    const std::string name = screensAssets[i].Name();
    screensAssets[i].GetAssetAsync(engine::OwnedCallback(this, [this, name](engine::Object* asset) {
      // The asset is kept as a Ref over the delay, so one destroyed meanwhile reads as null and is
      // skipped.
      DelayManager::Instance()->ExecuteInTime(this, 0.5f, [this, name, asset = engine::Ref<engine::Object>(asset)] {
        auto* go = dynamic_cast<engine::GameObject*>(asset.Get());
        ScreenBase* screenTemplate = go ? go->GetComponent<ScreenBase>() : nullptr;
        // GetScreen may have made this screen while its asset was loading; the check avoids a
        // second instance.
        if (screenTemplate && !FindExisting(name)) InitializeScreen(screenTemplate);
        DelayManager::Instance()->ExecuteInTime(this, 0.5f, [this] { _loadGateOpen = true; });
      });
    }));
    co_await engine::WaitUntil{[this] { return _loadGateOpen; }};
  }
}
