/*
 * Keeps the edited string and mirrors it into a label and a placeholder. Typing, Backspace and the
 * setters all go through Set, which cleans and stores the string, refreshes the display and tells
 * listeners last. Focus is the event system's selection: the activate and deactivate methods only
 * ask for a change there, and OnSelect and OnDeselect react to it.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/runtime/Log.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextGenerator.h"

namespace engine {
namespace {

// Encodes one code point in one to four bytes; 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The first `limit` characters (all of them for 0), without line breaks and other control
// characters: the field holds one line.
std::string Clean(const std::string& utf8, int limit) {
  std::string out;
  int count = 0;
  for (uint32_t c : TextGenerator::Decode(utf8)) {
    // Skipped before the limit is checked, so control characters use none of it: "a", a line break
    // and "b" with a limit of 2 give "ab".
    if (c < 0x20 || c == 0x7F) continue;
    if (limit > 0 && count >= limit) break;
    AppendUtf8(out, c);
    ++count;
  }
  return out;
}

}  // namespace

void InputField::Reflect(Visitor& v) {
  Selectable::Reflect(v);
  v("text", _text);
  v("characterLimit", _characterLimit);
  v("textComponent", _textComponent);
  v("placeholder", _placeholder);
}

void InputField::SetCharacterLimit(int limit) {
  if (limit < 0) {
    Log::Error("InputField '" + Name() + "': character limit must be 0 or more; keeping " +
               std::to_string(_characterLimit));
    return;
  }
  _characterLimit = limit;
  // Cuts the present string to the new limit; listeners hear of it only if something was cut.
  Set(_text, true);
}

void InputField::Set(const std::string& text, bool notify) {
  // Built as a separate string before _text is replaced, so callers may pass _text itself.
  std::string cleaned = Clean(text, _characterLimit);
  bool changed = cleaned != _text;
  _text = std::move(cleaned);
  RefreshDisplay();
  if (changed && notify) _onValueChanged.Invoke(_text);
}

void InputField::ActivateInputField() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (EventSystem* es = EventSystem::Current()) es->SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  EventSystem* es = EventSystem::Current();
  // Clears the selection only while this field holds it, so another object keeps its focus.
  if (es && es->SelectedGameObject() == gameObject()) es->SetSelectedGameObject(nullptr);
}

void InputField::OnPointerClick(const PointerEventData&) {
  // The press already took the focus; a click on a field that lost it (a disabled group
  // came back) takes it again.
  if (!IsFocused()) ActivateInputField();
}

void InputField::OnTextInput(const std::string& utf8) {
  if (!IsFocused() || !IsActiveAndEnabled() || !IsInteractable()) return;
  Set(_text + utf8, true);
  _caretTime = 0.f;
}

void InputField::OnKeyInput(EventSystem::Key key) {
  // Interactability is left to Backspace, so Enter and Escape can still end the edit of a field
  // that stopped being interactable.
  if (!IsFocused() || !IsActiveAndEnabled()) return;
  switch (key) {
    case EventSystem::Key::Backspace: {
      if (_text.empty() || !IsInteractable()) return;
      // Back over the continuation bytes to the start of the last character.
      size_t end = _text.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
      // For "aé" (61 C3 A9) end moves from 2 to 1, which leaves "a".
      Set(_text.substr(0, end), true);
      _caretTime = 0.f;
      return;
    }
    case EventSystem::Key::Enter:
    case EventSystem::Key::Escape:
      DeactivateInputField();
      return;
  }
}

void InputField::OnSelect(const PointerEventData& eventData) {
  Selectable::OnSelect(eventData);
  _caretTime = 0.f;
  RefreshDisplay();
}

void InputField::OnDeselect(const PointerEventData& eventData) {
  Selectable::OnDeselect(eventData);
  RefreshDisplay();
  // Fires however the focus was lost and whether or not the string changed; Escape does not bring
  // back the earlier string.
  _onEndEdit.Invoke(_text);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  // Reflect touches _text without updating the label, so the two are brought in line here.
  RefreshDisplay();
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  if (!IsFocused()) return;
  // Unscaled time keeps the caret blinking while the game's time scale is 0.
  _caretTime += Time::UnscaledDeltaTime();
  bool shown = std::fmod(_caretTime, 2.f * CaretBlinkSeconds) < CaretBlinkSeconds;
  // The label is set only when the caret flips, not on every frame.
  if (shown != _caretShown) RefreshDisplay();
}

void InputField::RefreshDisplay() {
  _caretShown = IsFocused() && std::fmod(_caretTime, 2.f * CaretBlinkSeconds) < CaretBlinkSeconds;
  // The caret is added to the label's string alone and never enters _text.
  if (Text* label = _textComponent.Get()) label->SetText(_caretShown ? _text + "|" : _text);
  // Focus hides the placeholder even while the string is still empty.
  if (Graphic* placeholder = _placeholder.Get()) placeholder->SetEnabled(_text.empty() && !IsFocused());
}

}  // namespace engine
