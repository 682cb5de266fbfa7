/*
 * Checks the three kinds of singleton: components on scene objects, plain objects and settings
 * assets. A component singleton is looked up on first access: an active scene object named after
 * the type is taken, otherwise a prefab template is cloned, and failing both a new object is
 * created. The instance found is made persistent, initialized once and returned from then on.
 * SingletonRegistry::ResetAll makes the services forget their instances, so the next access starts
 * over.
 */
#include <fstream>
#include <string>

#include "../GameTestFixture.h"
#include "core/CurvesStorage.h"
#include "core/GameStateManager.h"
#include "flow/LocalGameStateManager.h"
#include "core/ScriptableSingleton.h"
#include "core/Singleton.h"
#include "core/SingletonComponent.h"
#include "platform/runtime/Log.h"
#include "platform/scene/TypeRegistry.h"

namespace {

// A component service that counts its initializations and remembers what it saw then.
class CountingService : public SingletonComponent<CountingService> {
  ENGINE_TYPE(CountingService)

 public:
  // Visiting _label lets a prefab fill it, which is how the template test tells a clone from a
  // freshly built component.
  void Reflect(engine::Visitor& v) override {
    SingletonComponent::Reflect(v);
    v("_label", _label);
  }
  // Both flags are recorded here and not in the tests, since they describe the moment of
  // initialization and could look different later.
  void Initialize() override {
    SingletonComponent::Initialize();
    ++initializeCalls;
    persistentWhenInitialized = gameObject()->IsPersistent();
    // Asking for the instance from inside its own initialization must not build another.
    sameInstanceInsideInitialize = Instance() == this;
  }
  // Static, so it counts across instances: a second service built after a reset raises the same
  // counter.
  static inline int initializeCalls = 0;
  bool persistentWhenInitialized = false;
  bool sameInstanceInsideInitialize = false;
  std::string _label;
};

class PlainService : public Singleton<PlainService> {
 public:
  void Initialize() override { ++initializeCalls; }
  static inline int initializeCalls = 0;
};

class MissingSettings : public ScriptableSingleton<MissingSettings> {
  ENGINE_TYPE(MissingSettings)

 public:
  // The default of 7 stays when no asset supplies a value, which marks the fallback asset in the
  // test below.
  void Reflect(engine::Visitor& v) override { v("Value", Value); }
  int Value = 7;
};

class SingletonTest : public GameTestFixture {
 protected:
  // The static counters outlive a single test, so they are set back to 0 here. Without that, the
  // exact counts would depend on which tests ran before.
  void SetUp() override {
    GameTestFixture::SetUp();
    engine::TypeRegistry::AddComponent<CountingService>("CountingService");
    engine::TypeRegistry::AddAsset<MissingSettings>("MissingSettings");
    CountingService::initializeCalls = 0;
    PlainService::initializeCalls = 0;
  }
};

TEST_F(SingletonTest, AbsentComponentSingletonIsCreatedOnceOnAnObjectNamedAfterItsType) {
  ASSERT_FALSE(CountingService::HasInstance());
  // Counted relative to what the fixture already placed, so the checks do not depend on how many
  // objects that is.
  const size_t objectsBefore = GameScene().ObjectCount();

  CountingService* first = CountingService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->Name(), "CountingService");
  EXPECT_EQ(GameScene().ObjectCount(), objectsBefore + 1);
  EXPECT_EQ(CountingService::initializeCalls, 1);
  EXPECT_TRUE(first->persistentWhenInitialized) << "the object survives scene changes before Initialize runs";
  EXPECT_TRUE(first->sameInstanceInsideInitialize);
  EXPECT_TRUE(CountingService::HasInstance());

  // A repeated access must add neither an object nor an initialization.
  CountingService* second = CountingService::Instance();
  EXPECT_EQ(second, first);
  EXPECT_EQ(CountingService::initializeCalls, 1);
  EXPECT_EQ(GameScene().ObjectCount(), objectsBefore + 1);
}

TEST_F(SingletonTest, HasInstanceNeverCreates) {
  const size_t objectsBefore = GameScene().ObjectCount();
  EXPECT_FALSE(CountingService::HasInstance());
  // Asked twice, so that an instance made by the first question would show in the second.
  EXPECT_FALSE(CountingService::HasInstance());
  EXPECT_EQ(GameScene().ObjectCount(), objectsBefore);
  EXPECT_EQ(GameScene().Find("CountingService"), nullptr);
  EXPECT_EQ(CountingService::initializeCalls, 0);
}

TEST_F(SingletonTest, ActiveSceneObjectWithTheTypeNameIsUsedAndInitializedOnce) {
  // Created with the type's name, which is what the lookup goes by.
  CountingService* placed = CreateWith<CountingService>("CountingService");
  EXPECT_EQ(CountingService::initializeCalls, 0) << "being in the scene is not yet being accessed";

  EXPECT_EQ(CountingService::Instance(), placed);
  EXPECT_EQ(CountingService::Instance(), placed);
  EXPECT_EQ(CountingService::initializeCalls, 1);
  // The first access also makes an object persistent that was merely placed in the scene.
  EXPECT_TRUE(placed->gameObject()->IsPersistent());
}

TEST_F(SingletonTest, InactiveOrDifferentlyNamedObjectsAreNotFound) {
  CountingService* inactive = CreateWith<CountingService>("CountingService");
  inactive->gameObject()->SetActive(false);
  // Each decoy fails one condition: the first has the right name but is inactive, this one is
  // active but has the wrong name. Instance() must therefore create a third object.
  CountingService* renamed = CreateWith<CountingService>("SomethingElse");

  CountingService* instance = CountingService::Instance();
  ASSERT_NE(instance, nullptr);
  EXPECT_NE(instance, inactive);
  EXPECT_NE(instance, renamed);
  EXPECT_EQ(instance->gameObject()->Name(), "CountingService");
  EXPECT_TRUE(instance->gameObject()->ActiveSelf());
  // A count of 1 shows that neither decoy was initialized along the way.
  EXPECT_EQ(CountingService::initializeCalls, 1);
}

TEST_F(SingletonTest, SubclassComponentOnTheNamedObjectServesTheBaseSingleton) {
  // The object bears the name of the base type, not of the subclass, because the base singleton
  // searches by its own name.
  auto* local = CreateWith<LocalGameStateManager>("GameStateManager");
  GameStateManager* instance = GameStateManager::Instance();
  EXPECT_EQ(instance, local);
  // The subclass's own Initialize ran through the base lookup.
  EXPECT_FALSE(instance->RegisteredSwitches(GameState::Menu).empty());
}

TEST_F(SingletonTest, TemplateUnderPrefabsIsClonedWhenNoSceneObjectExists) {
  // The content tree is built inside the test's save folder, apart from the game's real resources.
  const std::filesystem::path root = SaveFolder() / "content";
  std::filesystem::create_directories(root / "Resources" / "Prefabs");
  {
    // The inner scope closes the stream, so the whole prefab is written before anything reads it.
    std::ofstream out(root / "Resources" / "Prefabs" / "CountingService.prefab");
    out << R"({ "name": "CountingService",
               "components": [ { "type": "CountingService", "fields": { "_label": "from template" } } ] })";
  }
  // Cleared before the root changes, so that the following lookup goes to the new folder.
  engine::Resources::Clear();
  engine::Resources::SetContentRoot(root);

  CountingService* instance = CountingService::Instance();
  ASSERT_NE(instance, nullptr);
  // A component created from scratch would have an empty label, so this value proves the template
  // was used.
  EXPECT_EQ(instance->_label, "from template");
  EXPECT_EQ(instance->gameObject()->GetScene(), &GameScene()) << "the clone lives in the game scene";
  EXPECT_TRUE(instance->gameObject()->IsPersistent());
  EXPECT_EQ(CountingService::initializeCalls, 1);
  EXPECT_EQ(CountingService::Instance(), instance);
  EXPECT_EQ(CountingService::initializeCalls, 1);
}

TEST_F(SingletonTest, ResetAllForgetsComponentSingletonsSoTheNextAccessLooksAgain) {
  CountingService* first = CountingService::Instance();
  SingletonRegistry::ResetAll();
  EXPECT_FALSE(CountingService::HasInstance());
  // The reset forgets the instance but leaves its object in the scene. Were it still active, the
  // lookup would find it by name and return the same component, so it is switched off first.
  first->gameObject()->SetActive(false);
  CountingService* second = CountingService::Instance();
  EXPECT_NE(second, first);
  // One initialization for each of the two instances.
  EXPECT_EQ(CountingService::initializeCalls, 2);
}

TEST_F(SingletonTest, PlainSingletonIsBuiltAndInitializedOnce) {
  EXPECT_FALSE(PlainService::HasInstance());
  PlainService* first = PlainService::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(PlainService::HasInstance());
  EXPECT_EQ(PlainService::Instance(), first);
  EXPECT_EQ(PlainService::initializeCalls, 1);

  SingletonRegistry::ResetAll();
  EXPECT_FALSE(PlainService::HasInstance());
  PlainService::Instance();
  // The counter proves the rebuild. Comparing pointers would not, because a new object may be
  // given the address of an old one.
  EXPECT_EQ(PlainService::initializeCalls, 2);
}

TEST_F(SingletonTest, MissingSettingsAssetLogsAndFallsBackToAnEmptyAsset) {
  // Capturing starts before the first access, since the message is logged during that lookup.
  engine::LogCapture log;
  MissingSettings* settings = MissingSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Value, 7);
  EXPECT_EQ(log.Count("Can't find resource of MissingSettings"), 1);
  EXPECT_EQ(MissingSettings::ScriptableName(), "MissingSettings");

  EXPECT_EQ(MissingSettings::Instance(), settings);
  EXPECT_EQ(log.Count("Can't find resource of MissingSettings"), 1) << "looked up once, not on every access";
}

TEST_F(SingletonTest, CurvesStorageLoadsThePingPongCurveFromTheResourceRoot) {
  engine::LogCapture log;
  CurvesStorage* curves = CurvesStorage::Instance();
  ASSERT_NE(curves, nullptr);
  // No content is prepared here, so the asset must come from the resource root that is already
  // set.
  EXPECT_FALSE(log.Contains("Can't find resource")) << log.Text();
  EXPECT_EQ(curves->ResourcePath(), "CurvesStorage");
  EXPECT_NEAR(curves->PingPong.Evaluate(0.f), 0.f, 1e-5f);
  EXPECT_NEAR(curves->PingPong.Evaluate(0.5f), 1.f, 1e-5f);
  EXPECT_NEAR(curves->PingPong.Evaluate(1.f), 0.f, 1e-5f);
  // Rises then falls, symmetric about the middle.
  EXPECT_GT(curves->PingPong.Evaluate(0.25f), 0.3f);
  EXPECT_LT(curves->PingPong.Evaluate(0.25f), 1.f);
  // Both points lie 0.25 away from the peak at 0.5, so equal values confirm the symmetry.
  EXPECT_NEAR(curves->PingPong.Evaluate(0.25f), curves->PingPong.Evaluate(0.75f), 1e-4f);
  EXPECT_EQ(CurvesStorage::Instance(), curves);
}

}  // namespace
