// Quality levels by name: the asked one, the default for none or an unknown name (one line
// saying so), and values brought into the range the renderer can use.
#include "platform/render/QualitySettings.h"

#include <gtest/gtest.h>

#include "../resources/TestContent.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Log.h"
#include "platform/scene/PlatformTypes.h"

using namespace engine;
using resources_test::TestContent;

namespace {

// The current level and the loaded resources are static state, so TearDown resets both or they
// would carry over into the next test.
class QualitySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformTypes();
    // Several values are out of range on purpose: a shadow map size that is no power of two, a
    // softness above the limit and an antiAliasing of 0.
    content.Write("Resources/Quality.asset", R"({
      "type": "QualitySettings",
      "fields": {
        "defaultLevel": "High",
        "levels": [
          { "name": "High", "shadows": "Map", "shadowMapSize": 1500, "antiAliasing": 4, "shadowSoftness": 9 },
          { "name": "Low", "shadows": "Blob", "antiAliasing": 0, "blobSize": 1.5 }
        ]
      }
    })");
    settings = Resources::Load<QualitySettings>("Quality");
    ASSERT_NE(settings, nullptr);
  }
  void TearDown() override {
    QualitySettings::Reset();
    Resources::Clear();
  }
  TestContent content;
  QualitySettings* settings = nullptr;
};

TEST_F(QualitySettingsTest, AppliesTheLevelAskedForInRange) {
  EXPECT_TRUE(QualitySettings::Apply(settings, "Low"));
  EXPECT_EQ(QualitySettings::Current().shadows, ShadowMode::Blob);
  EXPECT_EQ(QualitySettings::Current().antiAliasing, 1) << "no fewer than one sample";
  EXPECT_FLOAT_EQ(QualitySettings::Current().blobSize, 1.5f);

  EXPECT_TRUE(QualitySettings::Apply(settings, ""));
  EXPECT_EQ(QualitySettings::Current().name, "High");
  EXPECT_EQ(QualitySettings::Current().shadows, ShadowMode::Map);
  // 1500 goes up to the next power of two, although 1024 is nearer.
  EXPECT_EQ(QualitySettings::Current().shadowMapSize, 2048) << "a power of two";
  // The asset's 9 is cut to the upper limit of 4.
  EXPECT_FLOAT_EQ(QualitySettings::Current().shadowSoftness, 4.f);
  EXPECT_EQ(QualitySettings::Current().antiAliasing, 4);
}

TEST_F(QualitySettingsTest, AnUnknownLevelOrNoSettingsIsOneLine) {
  LogCapture log;
  // False reports that the name was not found, yet a level is applied all the same.
  EXPECT_FALSE(QualitySettings::Apply(settings, "Ultra"));
  EXPECT_EQ(log.Count("Ultra"), 1);
  EXPECT_EQ(QualitySettings::Current().name, "High") << "the default stands in";

  // Without this the High level applied above would still be current, and its Map shadows would
  // hide what a null settings pointer leaves behind.
  QualitySettings::Reset();
  EXPECT_FALSE(QualitySettings::Apply(nullptr, "Low"));
  EXPECT_EQ(QualitySettings::Current().shadows, ShadowMode::None) << "drawing plainly";
  EXPECT_EQ(log.Count("no quality settings"), 1);
}

}  // namespace
