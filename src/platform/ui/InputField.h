#pragma once
// A one-line text box. A press gives it the focus (it becomes the event system's selected
// object); typed text is appended, Backspace removes the last character, Enter or Escape
// ends the edit, and so does pressing anything else. The typed string shows in the text
// component, with a blinking caret while focused; the placeholder graphic shows while the
// string is empty. onValueChanged fires on every change, onEndEdit when the focus goes.
#include <string>

#include "platform/scene/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/ITextInputHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {



class InputField final : public Selectable, public IPointerClickHandler, public ITextInputHandler {
  ENGINE_TYPE(InputField)

 public:
  // Real seconds the caret stays on, then off.
  static constexpr float CaretBlinkSeconds = 0.5f;

  void Reflect(Visitor& v) override;

  const std::string& GetText() const { return _text; }
  // Cut to the character limit; fires onValueChanged when the string changes.
  void SetText(const std::string& text) { Set(text, true); }
  void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
  // 0: no limit. Counted in characters, not bytes.
  int CharacterLimit() const { return _characterLimit; }
  void SetCharacterLimit(int limit);
  Text* TextComponent() const { return _textComponent.Get(); }
  void SetTextComponent(Text* text) { _textComponent = text; }
  Graphic* Placeholder() const { return _placeholder.Get(); }
  void SetPlaceholder(Graphic* placeholder) { _placeholder = placeholder; }

  bool IsFocused() const { return IsSelected(); }
  // Takes or gives up the event system's selection.
  void ActivateInputField();
  void DeactivateInputField();

  UiEvent<std::string>& OnValueChanged() { return _onValueChanged; }
  UiEvent<std::string>& OnEndEdit() { return _onEndEdit; }

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnTextInput(const std::string& utf8) override;
  void OnKeyInput(EventSystem::Key key) override;
  void OnSelect(const PointerEventData& eventData) override;
  void OnDeselect(const PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 protected:
  bool SelectsOnPress() const override { return true; }

 private:
  void Set(const std::string& text, bool notify);
  void RefreshDisplay();

  std::string _text;
  int _characterLimit = 0;
  Ref<Text> _textComponent;
  Ref<Graphic> _placeholder;
  UiEvent<std::string> _onValueChanged;
  UiEvent<std::string> _onEndEdit;
  float _caretTime = 0.f;
  bool _caretShown = false;
};

}  // namespace engine
