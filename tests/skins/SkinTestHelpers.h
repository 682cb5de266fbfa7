#pragma once
// Skins made in code and a skin store over them, for the skin and shop tests.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../GameTestFixture.h"
#include "core/SingletonRegistry.h"
#include "platform/scene/Reflection.h"
#include "platform/storage/SaveStore.h"
#include "skins/DefaultSkinResourceHandler.h"
#include "skins/DefaultSkinReward.h"

namespace skins_test {

// A skin with one requirement, as an asset file would give it.
inline engine::Json SkinFields(const std::string& id, const std::string& getType, int value) {
  return {{"_skin", {{"SkinId", id}}},
          {"_skinName", id},
          {"_skinType", "sets"},
          {"_skinGetInfos", {{{"Type", getType}, {"Value", value}}}},
          {"_skinInfo", {{"SkinElements", {{{"Type", "FullBody"}}}}}}};
}

class SkinStoreFixture : public GameTestFixture {
 protected:
  DefaultSkinReward* AddSkin(const engine::Json& fields) {
    auto skin = std::make_unique<DefaultSkinReward>();
    engine::LoadContext ctx;
    engine::reflection::ReadObject([&](engine::Visitor& v) { skin->Reflect(v); }, fields, ctx);
    EXPECT_TRUE(ctx.errors.empty()) << ::testing::PrintToString(ctx.errors);
    const std::string id = fields["_skin"].value("SkinId", std::string());
    skin->SetName(id.empty() ? "Unnamed" : id);
    _skins.push_back(std::move(skin));
    return _skins.back().get();
  }

  // The store over the skins made so far: the first is the default, `progress` the
  // percent-progress offers (by id). Created and started as the game does at start-up.
  DefaultSkinResourceHandler* Store(const std::vector<std::string>& progress = {}) {
    auto* store = CreateWith<DefaultSkinResourceHandler>("DefaultSkinResourceHandler");
    engine::Json all = engine::Json::array();
    engine::Json offers = engine::Json::array();
    for (const auto& skin : _skins) {
      all.push_back("@" + skin->Name());
      for (const std::string& id : progress)
        if (id == skin->Id()) offers.push_back("@" + skin->Name());
    }
    engine::LoadContext ctx;
    ctx.loadResource = [this](const std::string& path) -> engine::Object* {
      for (const auto& skin : _skins)
        if (skin->Name() == path) return skin.get();
      return nullptr;
    };
    engine::Json fields = {{"_defaultSkins", engine::Json::array({all.empty() ? engine::Json() : all[0]})},
                           {"_availableSkins", all},
                           {"_availableProgressSkins", offers}};
    engine::reflection::ReadObject([&](engine::Visitor& v) { store->Reflect(v); }, fields, ctx);
    EXPECT_TRUE(ctx.errors.empty()) << ::testing::PrintToString(ctx.errors);
    DefaultSkinResourceHandler* instance = DefaultSkinResourceHandler::Instance();
    EXPECT_EQ(instance, store);
    instance->DummyCall();
    return instance;
  }

  // The game is killed and started again on the same save folder and the same skins.
  DefaultSkinResourceHandler* Restart(const std::vector<std::string>& progress = {}) {
    SingletonRegistry::ResetAll();
    GameScene().Clear();
    engine::SaveStore::Instance().SetDirectory(SaveFolder());
    return Store(progress);
  }

  std::vector<std::unique_ptr<DefaultSkinReward>> _skins;
};

}  // namespace skins_test
