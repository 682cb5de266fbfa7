/*
 * Converts the text of a UI element into a T and hands it to a callback. OnValueApplied takes the
 * text from the view, if there is one, SendCallback parses it, and Parse picks its rule from T at
 * compile time.
 */
#pragma once
// An entry whose applied value reaches a callback as a T.
#include <charconv>
#include <functional>
#include <string>

#include "platform/runtime/Log.h"
#include "services/ElementBase.h"

namespace Marketing {

template <class T>
class CallbackElement : public ElementBase {
 public:
  CallbackElement(std::string label, std::function<void(T)> applyCallback)
      : ElementBase(std::move(label)), _applyCallback(std::move(applyCallback)) {}

  void OnValueApplied() override {
    if (UiElementBase* view = GetUiElement()) SendCallback(view->Value());
  }
  void SendCallback(const std::string& value) {
    T parsed{};
    if (!Parse(value, parsed)) {
      engine::Log::Error("Can't parse value");
      // A failed parse can leave a partial number behind: "12px" writes 12 before it is rejected.
      // The reset makes the callback receive T{}, such as 0 or false.
      parsed = T{};
    }
    if (_applyCallback) _applyCallback(parsed);
  }

  static bool Parse(const std::string& text, T& out) {
    if constexpr (std::is_same_v<T, std::string>) {
      out = text;
      return true;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (text == "True" || text == "true") out = true;
      else if (text == "False" || text == "false") out = false;
      else return false;
      return true;
    } else {
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
      // The whole text must be consumed, so "12" passes, while "12px" and " 12" fail.
      return ec == std::errc() && end == text.data() + text.size() && !text.empty();
    }
  }

 private:
  std::function<void(T)> _applyCallback;
};

}  // namespace Marketing
