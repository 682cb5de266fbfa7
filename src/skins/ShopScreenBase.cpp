/*
 * Links the shop's sections to the screen and tracks the current one. The arrows and the start
 * index go through SelectSection, which asks a section to select itself; when a section raises its
 * selected event, the handler here records it and passes the change on. Subscriptions and arrow
 * clicks last from Show to Hide.
 */
#include "skins/ShopScreenBase.h"

#include "core/GameStateManager.h"
#include "skins/ShopSectionBase.h"

void ShopScreenBase::Reflect(engine::Visitor& v) {
  ScreenBase::Reflect(v);
  v("_sections", _sections);
  v("_startSectionIndex", _startSectionIndex);
  v("_switchSectionRight", _switchSectionRight);
  v("_switchSectionLeft", _switchSectionLeft);
}

void ShopScreenBase::Create() {
  ScreenBase::Create();
  HideAllSections();
}

void ShopScreenBase::Show() {
  ScreenBase::Show();
  HideAllSections();
  // Keeps a second Show without a Hide from handling each event twice.
  _subscriptions.clear();
  for (const auto& ref : _sections) {
    ShopSectionBase* section = ref.Get();
    if (!section) continue;
    _subscriptions.push_back(section->OnPlayEvent.SubscribeScoped(this, [this] { ShopSectionOnOnPlayEvent(); }));
    _subscriptions.push_back(section->OnSectionSelectedEvent.SubscribeScoped(
        this, [this](ShopSectionBase* s) { ShopSectionOnOnSectionSelectedEvent(s); }));
    _subscriptions.push_back(section->OnItemFinishUnlock.SubscribeScoped(this, [this] { OnFinishUnlockItem.Invoke(); }));
    _subscriptions.push_back(
        section->OnSectionButtonSelected.SubscribeScoped(this, [this](const std::string&) { OnSectionButtonSelected.Invoke(); }));
  }
  // Has to follow the subscriptions, or an event raised by this first selection would be missed.
  SelectSection(_startSectionIndex);
  _rightClick.Add(this, _switchSectionRight.Get(), [this] { SwitchSectionRight(); });
  _leftClick.Add(this, _switchSectionLeft.Get(), [this] { SwitchSectionLeft(); });
}

void ShopScreenBase::Hide(const ScreenHideInfoPtr& data) {
  ScreenBase::Hide(data);
  _subscriptions.clear();
  _rightClick.Remove();
  _leftClick.Remove();
}

void ShopScreenBase::SelectSection(int index) {
  const int count = static_cast<int>(_sections.size());
  if (count == 0) return;
  // With three sections, index 3 becomes 0 and index -1 becomes 2.
  if (index >= count) index = 0;
  if (index < 0) index = count - 1;
  // Stored even when the slot is empty, so the next arrow tap moves past it.
  _currentSectionIndex = index;
  if (ShopSectionBase* section = _sections[static_cast<size_t>(index)].Get()) section->SelectSection();
}

void ShopScreenBase::HideAllSections() {
  for (const auto& section : _sections)
    if (section) section->SwitchSectionActivity(false);
}

void ShopScreenBase::ShopSectionOnOnSectionSelectedEvent(ShopSectionBase* section) {
  // This switches off the newly selected section too, and nothing in this handler switches it on
  // again.
  HideAllSections();
  _currentSection = section;
  // A section can be selected without SelectSection, so the index is looked up to let the arrows
  // go on from there.
  for (size_t i = 0; i < _sections.size(); ++i)
    if (_sections[i].Get() == section) _currentSectionIndex = static_cast<int>(i);
  OnSectionChanged.Invoke(section);
}

void ShopScreenBase::ShopSectionOnOnPlayEvent() {
  if (GameStateManager* states = GameStateManager::Instance()) states->SetGameState(GameState::Menu);
}
