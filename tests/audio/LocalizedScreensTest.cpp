/*
 * Starts a whole game session per language and checks that the texts on the screen come from that
 * language's table, or from English when the language is unknown.
 */
#include <gtest/gtest.h>

#include "../scenario/GameScenario.h"
#include "platform/runtime/SystemLanguage.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Text.h"

namespace {

class LocalizedScreensTest : public scenario::GameScenario {
 protected:
  void TearDown() override {
    // The override is cleared only after the base class has finished its own tear-down.
    GameScenario::TearDown();
    engine::SystemLanguage::SetOverride("");
  }
  // Every text the game screen shows, by the start-up scene's objects.
  std::vector<std::string> ShownTexts() {
    std::vector<std::string> texts;
    for (engine::GameObject* root : session->GetScene().Roots())
      for (engine::Text* text : root->GetComponentsInChildren<engine::Text>(false)) texts.push_back(text->GetText());
    return texts;
  }
  // Compares whole texts, so "Level 10" would not pass for "Level 1".
  bool Shows(const std::string& text) {
    const auto texts = ShownTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

}  // namespace

TEST_F(LocalizedScreensTest, TheLanguageOptionPicksTheTablesAndAnUnknownOneFallsBackToEnglish) {
  struct Case {
    const char* language;
    const char* tutorial;
    const char* level;
  };
  const Case cases[] = {
      {"de", "HALTEN & ZIEHEN ZUM LAUFEN", "Level 1"},
      {"ru", "ДЕРЖИ И ВЕДИ, ЧТОБЫ БЕЖАТЬ", "Уровень 1"},
      {"zz", "HOLD & DRAG TO RUN", "Level 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The old session ends before the option changes, and Start() then brings up a new one with
    // it; two frames run before the texts are read.
    session.reset();
    options.language = c.language;
    Start();
    Frames(2);
    EXPECT_TRUE(Shows(c.tutorial));
    EXPECT_TRUE(Shows(c.level));
  }
}
