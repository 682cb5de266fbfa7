/*
 * Keeps a chosen index into a list of options and shows that option in a caption. Every change of
 * the index goes through Set, which clamps it, refreshes the caption and, if asked, fires the
 * event. Show builds a blocker and one item per option, and Hide removes them again. The flag
 * _expanded pairs the two, so a second Show or Hide in a row does nothing.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/runtime/Screen.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void Dropdown::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("options", _options);
  v("value", _value);
  v("captionText", _captionText);
  v("captionImage", _captionImage);
  v("template", _template);
  v("itemTemplate", _itemTemplate);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& text : texts) _options.push_back({text, ""});
  // The index stays, but the caption is rewritten: options added to an empty list make the first
  // one show at once, without an event.
  Set(_value, false);
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  _options.insert(_options.end(), options.begin(), options.end());
  Set(_value, false);
}

void Dropdown::ClearOptions() {
  _options.clear();
  // The open items hold indices into the options just cleared, so they must go.
  if (_expanded) Hide();
  Set(0, false);
}

void Dropdown::Set(int value, bool notify) {
  int count = static_cast<int>(_options.size());
  int clamped = count == 0 ? 0 : std::clamp(value, 0, count - 1);
  // Compared after clamping: with three options and index 2, setting 9 clamps to 2 and fires
  // nothing.
  bool changed = clamped != _value;
  _value = clamped;
  RefreshShownValue();
  if (changed && notify) _onValueChanged.Invoke(_value);
}

void Dropdown::RefreshShownValue() {
  // With no options, index 0 is not below size 0, so chosen is null and the caption is emptied.
  const OptionData* chosen = _value < static_cast<int>(_options.size()) ? &_options[_value] : nullptr;
  if (Text* caption = _captionText.Get()) caption->SetText(chosen ? chosen->text : std::string());
  if (auto* image = dynamic_cast<Image*>(_captionImage.Get())) {
    image->SetSprite(chosen ? chosen->image : std::string());
    image->SetEnabled(chosen && !chosen->image.empty());
  }
}

void Dropdown::SetTemplate(GameObject* listPanel, GameObject* itemTemplate) {
  if (_expanded) Hide();
  _template = listPanel;
  _itemTemplate = itemTemplate;
  if (listPanel) listPanel->SetActive(false);
  if (itemTemplate) itemTemplate->SetActive(false);
}

void Dropdown::Show() {
  GameObject* list = _template.Get();
  GameObject* itemTemplate = _itemTemplate.Get();
  if (_expanded || !list || !itemTemplate || !IsActiveAndEnabled()) return;
  Transform* itemParent = itemTemplate->transform()->Parent();
  // The checks all come before _expanded is set, so a refused Show leaves nothing for Hide to
  // undo.
  if (!itemParent) return;
  _expanded = true;

  // The blocker goes first among the dropdown's children, so the list draws over it.
  GameObject* blocker = gameObject()->GetScene()->CreateGameObject("Blocker");
  blocker->transform()->SetParent(transform(), false);
  blocker->transform()->SetAsFirstSibling();
  auto* blockerRect = RectTransform::Ensure(blocker);
  Vector2 scale = RectTransform::Ensure(gameObject())->PixelScale();
  Vector2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
  // Size deltas are in canvas units, so pixels are divided by the scale: 1080 pixels at scale 2
  // become 540 units. A zero scale would divide by zero.
  if (scale.x != 0.f && scale.y != 0.f) blockerRect->SetSizeDelta(screen / scale);
  blockerRect->SetScreenPosition(screen * 0.5f);
  auto* blockerImage = blocker->AddComponent<Image>();
  // Invisible, but it gives the button a graphic that a raycast can hit.
  blockerImage->SetColor(Color(0.f, 0.f, 0.f, 0.f));
  auto* blockerButton = blocker->AddComponent<Button>();
  blockerButton->SetTransition(Transition::None);
  blockerButton->OnClick().AddListener(this, [this] {
    Hide();
  });
  _blocker = blocker;

  list->SetActive(true);
  list->transform()->SetAsLastSibling();
  for (int i = 0; i < static_cast<int>(_options.size()); ++i) {
    GameObject* item = Object::Instantiate(itemTemplate, itemParent);
    if (!item) continue;
    item->SetName("Item " + std::to_string(i) + ": " + _options[i].text);
    item->SetActive(true);
    if (Text* label = item->GetComponentInChildren<Text>()) label->SetText(_options[i].text);
    if (Button* button = item->GetComponentInChildren<Button>()) {
      button->OnClick().AddListener(this, [this, i] {
        // Listeners of the value change run while the list is still open; Hide follows them.
        SetValue(i);
        Hide();
      });
    }
    _items.emplace_back(item);
  }
}

void Dropdown::Hide() {
  if (!_expanded) return;
  // Cleared first, so a nested call to Hide returns at once.
  _expanded = false;
  ClearItems();
  if (GameObject* blocker = _blocker.Get()) {
    blocker->SetActive(false);
    Object::Destroy(blocker);
  }
  _blocker = nullptr;
  if (GameObject* list = _template.Get()) list->SetActive(false);
}

void Dropdown::ClearItems() {
  for (const Ref<GameObject>& item : _items)
    if (GameObject* go = item.Get()) {
      go->SetActive(false);
      Object::Destroy(go);
    }
  _items.clear();
}

void Dropdown::OnPointerClick(const PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (_expanded) Hide();
  else Show();
}

void Dropdown::OnEnable() {
  Selectable::OnEnable();
  if (GameObject* list = _template.Get(); list && !_expanded) list->SetActive(false);
  if (GameObject* item = _itemTemplate.Get()) item->SetActive(false);
  // Reflect fills _value without clamping, so it is brought into range here, silently.
  Set(_value, false);
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace engine
