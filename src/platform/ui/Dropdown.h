#pragma once
// A choice among a list of options. The caption text shows the chosen option; a tap opens
// the list: the item template (an inactive object under the list panel, with a Button and a
// Text below it) is copied once per option, and tapping an item chooses it and closes the
// list. While the list is open a transparent full-screen blocker behind it closes it on a
// tap elsewhere. The list and the blocker are drawn inside the dropdown's own branch, so
// put the dropdown after the widgets it must cover.
#include <string>
#include <vector>

#include "platform/scene/Ref.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

namespace engine {



class Dropdown final : public Selectable, public IPointerClickHandler {
  ENGINE_TYPE(Dropdown)

 public:
  struct OptionData {
    std::string text;
    // Sprite name shown by the caption image, when there is one.
    std::string image;
    void Reflect(Visitor& v) {
      v("text", text);
      v("image", image);
    }
  };

  void Reflect(Visitor& v) override;

  const std::vector<OptionData>& Options() const { return _options; }
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  // Empties the list; the value becomes 0.
  void ClearOptions();

  // The chosen option's index; 0 when there are no options.
  int Value() const { return _value; }
  // Clamped into the options; fires onValueChanged when it changes.
  void SetValue(int value) { Set(value, true); }
  void SetValueWithoutNotify(int value) { Set(value, false); }
  // Writes the chosen option into the caption.
  void RefreshShownValue();

  bool IsExpanded() const { return _expanded; }
  void Show();
  void Hide();

  Text* CaptionText() const { return _captionText.Get(); }
  void SetCaptionText(Text* text) { _captionText = text; }
  void SetTemplate(GameObject* listPanel, GameObject* itemTemplate);

  UiEvent<int>& OnValueChanged() { return _onValueChanged; }

  void OnPointerClick(const PointerEventData& eventData) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Set(int value, bool notify);
  void ClearItems();

  std::vector<OptionData> _options;
  int _value = 0;
  Ref<Text> _captionText;
  Ref<Graphic> _captionImage;
  Ref<GameObject> _template;
  Ref<GameObject> _itemTemplate;

  bool _expanded = false;
  std::vector<Ref<GameObject>> _items;
  Ref<GameObject> _blocker;
  UiEvent<int> _onValueChanged;
};

}  // namespace engine
