/*
 * Gives interface tests a game they can fill with their own screens and touch with a scripted
 * finger. A test writes its templates into the temporary content folder, hands the identifiers it
 * gets back to MakeManager and works with the screens manager that comes out. The templates have
 * to be written before the manager is asked to show them. Touches travel from the script through
 * the input system to the event system while frames run. The log of recorded calls is shared by
 * the whole process, so SetUp empties it.
 */
#pragma once
// A game with an interface: the virtual clock, scripted touches and an event system, a
// throw-away content folder for screen templates (with the identifier map the screen links
// go through), and a screens manager built the way its template wires it: a root canvas on
// the manager's object with the screens root below it.
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "../utils/UtilsTestContent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/resources/AssetIds.h"
#include "platform/runtime/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "ui/IScreenComponent.h"
#include "ui/ScreensManager.h"

namespace ui_test {

// Writes down what its screen asks of it, as "<object>:<call>".
class ScreenCallRecorder : public engine::Behaviour, public IScreenComponent {
  ENGINE_TYPE(ScreenCallRecorder)

 public:
  // The calls do nothing but add an entry, so the log shows in which order the screen drives its
  // components, across objects as well as within one.
  void Create() override { Note("Create"); }
  void Initialize(const ScreenShowInfoPtr& info) override {
    // Kept so that a test can check which info the component was given; a later Initialize
    // replaces it.
    lastInfo = info;
    Note("Initialize");
  }
  void Show() override { Note("Show"); }
  void Hide() override { Note("Hide"); }

  // One list for all recorders, made on first use, so entries of different objects stand in the
  // order the calls came. It outlives the test that filled it.
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  ScreenShowInfoPtr lastInfo;

 private:
  // A recorder on an object called Panel writes "Panel:Show". Objects that a test wants to tell
  // apart therefore need different names.
  void Note(const char* call) { Log().push_back(Name() + ":" + call); }
};

class ScreensTest : public GameTestFixture {
 protected:
  // The base fixture is set up first, because the engine that the systems are added to comes from
  // it.
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::Screen::Reset();
    ScreenCallRecorder::Log().clear();
    content = std::make_unique<utils_test::TempContentRoot>();
    // The input system gets the address of the script, so the script has to outlive it. As a
    // member declared earlier, the script is also destroyed later.
    input = std::make_unique<engine::InputSystem>(&script);
    events = std::make_unique<engine::EventSystem>();
    // The engine is handed plain pointers; the fixture stays the owner of both systems.
    GameEngine().AddSystem(input.get());
    GameEngine().AddSystem(events.get());
  }
  // Takes things down from the users to what they use: singletons and scene objects go while the
  // event system, the input and the content folder still exist, and the base fixture goes last.
  void TearDown() override {
    SingletonRegistry::ResetAll();
    GameScene().Clear();
    events.reset();
    input.reset();
    content.reset();
    engine::Screen::Reset();
    GameTestFixture::TearDown();
  }

  // Anchors in opposite corners with no size added make a rectangle exactly as large as its
  // parent.
  static engine::Json StretchedRect() {
    return {{"type", "RectTransform"}, {"fields", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}}};
  }

  // A full-screen screen template: stretched canvas with a raycaster and the screen component,
  // `extra` objects as children (JSON of the content format).
  static std::string ScreenTemplate(const std::string& type, const engine::Json& fields = engine::Json::object(),
                                    const engine::Json& children = engine::Json::array()) {
    // The given fields go to the screen component alone. The children are whole objects, each with
    // its own name and components.
    engine::Json root = {{"components", engine::Json::array({StretchedRect(), engine::Json{{"type", "Canvas"}},
                                                             engine::Json{{"type", "GraphicRaycaster"}},
                                                             engine::Json{{"type", type}, {"fields", fields}}})},
                         {"children", children}};
    return root.dump(1);
  }

  // Writes Resources/Screens/<name>.prefab and lists it in the identifier map.
  std::string WriteScreen(const std::string& name, const std::string& text) {
    // The name "Shop" gives the file Resources/Screens/Shop.prefab, while the identifier is made
    // from the project path that belongs to Screens/Shop.prefab.
    const std::string file = "Screens/" + name + ".prefab";
    content->Write("Resources/" + file, text);
    const std::string projectPath = engine::AssetIds::ProjectPath(file);
    const std::string id = engine::AssetIds::ForPath(projectPath);
    // A map line is the identifier with the path right behind it, without a separator. Writing a
    // screen again under the same name replaces its template but adds no second line.
    if (guids.find(id) == std::string::npos) guids += id + projectPath + "\n";
    // The map is written anew with all lines gathered so far, so screens written earlier in the
    // test stay listed.
    content->Write("StreamingAssets/guids", guids);
    return id;
  }

  // The manager with the listed screen templates; the universal and blocker templates by
  // resource path ("Screens/Universal") or empty.
  ScreensManager* MakeManager(const std::vector<std::string>& screenIds,
                              const std::vector<std::string>& withUniversalIds = {},
                              const std::string& universal = "", const std::string& blocker = "") {
    // The object names are part of the wiring: the fields below find the canvas, its group and the
    // screens root by the paths "ScreensManager" and "ScreensManager/Screens".
    engine::GameObject* root = engine::GameObject::Create("ScreensManager");
    auto* rect = engine::RectTransform::Ensure(root);
    (void)rect;
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080.f, 1920.f});
    root->AddComponent<engine::CanvasGroup>();
    engine::GameObject* screens = engine::GameObject::Create("Screens");
    screens->transform()->SetParent(root->transform(), false);
    auto* screensRect = engine::RectTransform::Ensure(screens);
    // The screens root covers the whole canvas, so a screen that stretches to its parent is
    // full-screen.
    screensRect->SetAnchors({0, 0}, {1, 1});
    screensRect->SetSizeDelta({0, 0});
    // Added once the canvas, the canvas group and the screens root exist, as its fields link to
    // all three.
    auto* manager = root->AddComponent<ScreensManager>();
    engine::Json links = engine::Json::array();
    // A link is an object holding the identifier that WriteScreen returned, not the bare string.
    for (const std::string& id : screenIds) links.push_back({{"AssetGuid", id}});
    engine::Json universalLinks = engine::Json::array();
    for (const std::string& id : withUniversalIds) universalLinks.push_back({{"AssetGuid", id}});
    engine::Json fields = {{"screensAssets", links},
                           {"screensAssetsWithUniversalScreen", universalLinks},
                           {"screensTransform", "ScreensManager/Screens"},
                           {"mainCanvas", "ScreensManager"},
                           {"mainCanvasGroup", "ScreensManager"}};
    // "Screens/UniversalScreen" becomes "@Screens/UniversalScreen", the form for a template given
    // by its resource path. Without a path the field is left out altogether.
    if (!universal.empty()) fields["universalScreenTemplate"] = "@" + universal;
    if (!blocker.empty()) fields["uiBlockerTemplate"] = "@" + blocker;
    std::vector<std::string> problems = ApplyFields(manager, fields);
    // A field that could not be applied fails the test with the first problem as its message, but
    // the test goes on.
    EXPECT_TRUE(problems.empty()) << (problems.empty() ? "" : problems.front());
    // Tests get the manager through the singleton, the same way as other code reaches it.
    return ScreensManager::Instance();
  }

  // A full-screen transparent blocker template, written under Screens/UiBlocker.
  void WriteBlocker() {
    // The stretched image has an alpha of 0, so it covers the screen without being seen.
    engine::Json panel = engine::Json::array(
        {engine::Json{{"name", "Panel"},
                      {"components", engine::Json::array({StretchedRect(), engine::Json{{"type", "Image"},
                                                                                        {"fields", {{"color", {0, 0, 0, 0}}}}}})}}});
    WriteScreen("UiBlocker", ScreenTemplate("UiBlocker", engine::Json::object(), panel));
  }

  // A coin icon template and flight settings (UI/CoinIcon, UI/CoinFlight), then the universal
  // screen template with a coin panel (controller, icon target, counter) and a key panel, at
  // Screens/UniversalScreen. Settings fields given here replace the defaults.
  // withKeysRow: the key panel shows a row of three key icons instead of a number.
  void WriteCurrencyContent(const engine::Json& flight = engine::Json::object(), bool withKeysRow = false) {
    content->Write("Resources/UI/CoinIcon.prefab",
                   R"({ "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [80, 80] } },
                                        { "type": "Image", "fields": { "sprite": "circle" } },
                                        { "type": "CurrencyUiObject" } ] })");
    engine::Json fields = {{"CurrencyTemplate", "@UI/CoinIcon"},
                           {"CurrencyObjectsCount", 10},
                           {"DelayBetweenPushObjects", 0.05},
                           {"DelayBeforePush", 0.2},
                           {"PushDuration", 0.5},
                           {"SpreadOutDuration", 0.2},
                           {"SpreadOutRadius", 100},
                           {"TargetInteractScale", 1.3},
                           {"TargetInteractDuration", 0.2}};
    // Replaces key by key: passing only CurrencyObjectsCount as 3 changes the 10 above and leaves
    // the timings as they are.
    for (auto it = flight.begin(); it != flight.end(); ++it) fields[it.key()] = it.value();
    content->Write("Resources/UI/CoinFlight.asset",
                   engine::Json{{"type", "CurrencyAnimationSettings"}, {"fields", fields}}.dump());
    // Both anchors are the same point, so the panel keeps its size of 300 by 100. The flight
    // target is a path from the panel's own name, "Coins/Icon" for the coin panel.
    auto panel = [](const std::string& name, engine::Vector2 anchor) {
      return engine::Json{
          {"name", name},
          {"components", engine::Json::array({engine::Json{{"type", "RectTransform"},
                                                           {"fields", {{"anchorMin", {anchor.x, anchor.y}},
                                                                       {"anchorMax", {anchor.x, anchor.y}},
                                                                       {"sizeDelta", {300, 100}}}}},
                                              engine::Json{{"type", "Image"}},
                                              engine::Json{{"type", "CurrencyAnimationController"},
                                                           {"fields", {{"spawnCurrencyRoot", "."},
                                                                       {"targetCurrencyPoint", name + "/Icon"}}}}})},
          {"children",
           engine::Json::array(
               {engine::Json{{"name", "Icon"},
                             {"components", engine::Json::array({engine::Json{{"type", "RectTransform"},
                                                                               {"fields", {{"sizeDelta", {80, 80}}}}},
                                                                 engine::Json{{"type", "Image"}}})}},
                engine::Json{{"name", "Count"},
                             {"components", engine::Json::array({engine::Json{{"type", "RectTransform"}},
                                                                 engine::Json{{"type", "Text"}}})}}})}};
    };
    // Both currencies share one set of flight settings; they differ in the panel that they fly to
    // and the text that counts them. The key entry is second, which the row variant below relies
    // on.
    engine::Json infos = engine::Json::array(
        {engine::Json{{"Type", "Main"},
                      {"AnimationInfo", "@UI/CoinFlight"},
                      {"CurrencyAnimationController", "Coins"},
                      {"CurrencyText", "Coins/Count"}},
         engine::Json{{"Type", "Key"},
                      {"AnimationInfo", "@UI/CoinFlight"},
                      {"CurrencyAnimationController", "Keys"},
                      {"CurrencyText", "Keys/Count"}}});
    // Kept in a variable, unlike the coin panel, because the row may still be added to it.
    engine::Json keys = panel("Keys", {0.2f, 0.95f});
    engine::Json screenFields = {{"currencyAnimateInfos", infos}};
    if (withKeysRow) {
      content->Write("Resources/UI/RowKey.prefab",
                     R"({ "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [60, 60] } },
                                          { "type": "Image", "fields": { "sprite": "key" } },
                                          { "type": "SwitchableUiImageElement", "fields": { "_image": "." } } ] })");
      // The row becomes a third child next to Icon and Count, and makes its three elements under
      // itself.
      keys["children"].push_back(engine::Json{
          {"name", "Row"},
          {"components", engine::Json::array({engine::Json{{"type", "RectTransform"}},
                                              engine::Json{{"type", "KeysRow"},
                                                           {"fields", {{"_elementTemplate", "@UI/RowKey"},
                                                                       {"_createRoot", "Keys/Row"},
                                                                       {"_baseCount", 3}}}}})}});
      // The Count object stays in the panel; only the link to it goes, so the row is what shows
      // the keys.
      infos[1].erase("CurrencyText");
      // The fields hold a copy of the infos from before the change, so they are built again.
      screenFields = {{"currencyAnimateInfos", infos}, {"keysRow", "Keys/Row"}};
    }
    WriteScreen("UniversalScreen",
                ScreenTemplate("UniversalScreen", screenFields, engine::Json::array({panel("Coins", {0.8f, 0.95f}), keys})));
  }

  static std::vector<std::string>& Calls() { return ScreenCallRecorder::Log(); }
  static std::vector<std::string> TakeCalls() {
    // A moved-from vector has no promised content, so it is cleared explicitly. The next call then
    // returns just what came after this one.
    std::vector<std::string> calls = std::move(Calls());
    Calls().clear();
    return calls;
  }

  // Screen pixel at the centre of an object's rectangle.
  static engine::Vector2 CentreOf(engine::Component* c) {
    return engine::RectTransform::Ensure(c->gameObject())->ScreenRect().center();
  }
  void TapAt(engine::Vector2 p) {
    // The two frames let the input and event systems deliver the whole tap, press to click, before
    // the test goes on.
    script.Tap(0, p);
    RunFrames(2);
  }

  std::unique_ptr<utils_test::TempContentRoot> content;
  // Text of the identifier map, growing with each new screen. It starts empty, as every test gets
  // its own fixture object.
  std::string guids;
  engine::ScriptedInput script;
  std::unique_ptr<engine::InputSystem> input;
  std::unique_ptr<engine::EventSystem> events;
};

}  // namespace ui_test
