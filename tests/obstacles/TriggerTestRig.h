#pragma once
// Triggers in a real level: the game manager builds the shipped first level on its first
// frame, triggers are placed inside that level (from the shipped templates, or built here),
// and runners with their real collision, animator and health parts reach them through real
// physics contacts. Runners are put somewhere by setting their position; the contact begins
// on the next physics step. The level's own runners stand far ahead of the triggers' spot.
#include <string>
#include <vector>

#include "../characters/CharacterPartsRig.h"
#include "levels/CameraController.h"
#include "levels/LevelBase.h"
#include "levels/LevelsManager.h"
#include "obstacles/TriggerBase.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainMoneyHandler.h"

namespace obstacles_test {

using characters_test::FullRunner;
using characters_test::Plugin;
using engine::Vector3;
using Coins = Ardmoss::ResourcesFramework::Demo::MainMoneyHandler;
using Keys = Ardmoss::ResourcesFramework::KeysCurrencyHandler;

// What a trigger asked for: sounds and haptic pulses.
struct Feedback {
  std::vector<std::string> sounds;
  std::vector<HapticImpactType> impacts;

  explicit Feedback(TriggerBase* trigger) {
    trigger->OnTriggerSound.Subscribe([this](const std::string& sound) { sounds.push_back(sound); });
    trigger->OnTriggerImpact.Subscribe([this](HapticImpactType impact) { impacts.push_back(impact); });
  }
};

// Warnings and errors logged while it lives.
class LogLines {
 public:
  LogLines() {
    _previous = engine::Log::SetSink([this](engine::LogLevel level, const std::string& line) {
      if (level != engine::LogLevel::Info) lines.push_back(line);
    });
  }
  ~LogLines() { engine::Log::SetSink(std::move(_previous)); }
  bool Has(const std::string& part) const {
    for (const std::string& line : lines)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink _previous;
};

// Far behind the level's start (z), where nothing of the level stands.
constexpr float Spot = -40.f;

class LevelTriggerTest : public characters_test::CharacterPartsTest {
 protected:
  void SetUp() override {
    CharacterPartsTest::SetUp();
    // The character rig's levels manager has no catalogue; these tests play in the shipped
    // first level, far behind its start.
    Expect(ApplyFields(LevelsManager::Instance(), {{"_currentLocationsSettings", "@Settings/LocationsSettings"}}));
    RunFrame();
    LevelsManager::Instance()->CreateLevel();
    RunFrame();
    ASSERT_NE(Level(), nullptr) << "the shipped first level could not be built";
  }

  static LevelBase* Level() { return LevelsManager::HasInstance() ? LevelsManager::Instance()->CurrentLevel() : nullptr; }

  // An instance of the shipped template "<folder>/<name>" inside the current level at
  // `position`, with value fields overridden after it woke; its first frame has run.
  template <class T>
  T* Place(const std::string& name, const Vector3& position, const engine::Json& fields = engine::Json::object(),
           const std::string& folder = "Prefabs/Triggers") {
    auto* tpl = engine::Resources::Load<engine::GameObject>(folder + "/" + name);
    if (!tpl) {
      ADD_FAILURE() << "no template " << name;
      return nullptr;
    }
    engine::GameObject* go = engine::Object::Instantiate(tpl, Level()->transform());
    go->transform()->SetPosition(position);
    T* trigger = go->GetComponentInChildren<T>();
    if (!trigger) {
      ADD_FAILURE() << name << " has no trigger of the asked type";
      return nullptr;
    }
    if (!fields.empty()) Expect(ApplyFields(trigger, fields));
    RunFrame();
    return trigger;
  }

  // A trigger built here: a box of `size` on the "Trigger" layer inside the current level,
  // its fields set before it wakes; its first frame has run.
  template <class T>
  T* Build(const std::string& name, const Vector3& position, engine::Json fields = engine::Json::object(),
           const Vector3& size = {2, 2, 1}) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetActive(false);
    go->SetLayer(LayerUtills::GetLayer(LayerNames::Trigger));
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize(size);
    box->SetCenter({0, size.y / 2, 0});
    T* trigger = go->AddComponent<T>();
    fields["_triggerCollider"] = name;
    Expect(ApplyFields(trigger, fields));
    go->transform()->SetParent(Level()->transform());
    go->transform()->SetPosition(position);
    go->SetActive(true);
    RunFrame();
    return trigger;
  }

  FullRunner Member(const std::string& name, const Vector3& position) {
    return MakeFullInitialized(name, CharacterTeam::Player, position);
  }

  static void Put(const FullRunner& runner, const Vector3& position) { runner.character->transform()->SetPosition(position); }
  static Vector3 PositionOf(const FullRunner& runner) { return runner.character->transform()->Position(); }

  static int CoinBalance() { return Coins::Instance()->Balance(); }
  static int KeyBalance() { return Keys::Instance()->Balance(); }
};

}  // namespace obstacles_test
