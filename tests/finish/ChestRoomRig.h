/*
 * Sets up a working chest room in memory, with no asset files. The constructor builds the rewards,
 * files them under their @ names and creates the handlers and the manager. Settings then reads a
 * settings object, resolving reward names through that same table, and hands it to the manager; it
 * has to run before a room is opened, since the constructor gives the manager no settings. The rig
 * owns the rewards, the prize and the settings, while the table and the manager field hold plain
 * pointers.
 */
#pragma once
// The chest room's services for a test: coin rewards "@Coins50" ... "@Coins1000", an ownable
// prize "@Prize", the coin and key handlers and the chest-room manager, with room settings
// read from the fields a designer writes.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "finish/ChestRoomManager.h"
#include "finish/ChestRoomSettings.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Reflection.h"
#include "resources/KeysCurrencyHandler.h"
#include "resources/MainCurrencyRewardSO.h"
#include "resources/MainMoneyHandler.h"

namespace chest_test {

// A skin-like prize the player may already own.
class OwnableReward : public Ardmoss::ResourcesFramework::RewardSO {
  ENGINE_TYPE(OwnableReward)

 public:
  bool owned = false;
  // Turns false once the prize is owned, which makes the manager take its best reward from the
  // fallback list.
  bool CanCollect() const override { return !owned; }
  float RewardWeight() const override { return 1.f; }
  std::string RewardType() const override { return "Skin"; }
  std::string Sprite() const override { return "gem"; }
  std::string Text() const override { return "Prize"; }
  void Collect() override { owned = true; }
};

// A room whose rewarded videos are always watched to the end.
class WatchingChestRoomManager : public ChestRoomManager {
  ENGINE_TYPE(WatchingChestRoomManager)

 protected:
  // The callback gets its result before this returns, so added slots are there as soon as
  // TryAddSlots comes back, with no frames to run.
  void ShowVideo(const std::string& placement, std::function<void(bool)> onResult) override {
    if (onResult) onResult(true);
  }
};

class ChestRoomRig {
 public:
  ChestRoomRig() {
    for (int amount : {50, 100, 250, 1000}) {
      auto reward = std::make_unique<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO>();
      engine::LoadContext ctx;
      engine::reflection::ReadObject([&](engine::Visitor& v) { reward->Reflect(v); }, {{"amountToAdd", amount}}, ctx);
      reward->SetName("Coins" + std::to_string(amount));
      // The address is stored before the pointer is moved away; moving a unique_ptr leaves the
      // object where it is, so the entry stays valid.
      _objects["@Coins" + std::to_string(amount)] = reward.get();
      _rewards.push_back(std::move(reward));
    }
    prize = std::make_unique<OwnableReward>();
    _objects["@Prize"] = prize.get();
    Create<Ardmoss::ResourcesFramework::Demo::MainMoneyHandler>("MainMoneyHandler");
    Create<Ardmoss::ResourcesFramework::KeysCurrencyHandler>("KeysCurrencyHandler");
    manager = Create<WatchingChestRoomManager>("ChestRoomManager");
  }

  // Base rewards Coins50, Coins100 and Coins250 and the fallback prize Coins1000 unless the
  // fields say otherwise.
  void Settings(const engine::Json& fields) {
    settings = std::make_unique<ChestRoomSettings>();
    engine::Json all = {{"BaseRewards", {"@Coins50", "@Coins100", "@Coins250"}},
                        {"InfinityCollectionBestRewards", {"@Coins1000"}}};
    // A given key replaces the default whole: an empty BaseRewards leaves no base rewards at all,
    // not the three coins.
    for (auto it = fields.begin(); it != fields.end(); ++it) all[it.key()] = it.value();
    engine::LoadContext ctx;
    ctx.loadResource = [this](const std::string& path) -> engine::Object* {
      // A name matches with or without its leading @, so Coins50 and @Coins50 find the same
      // reward; an unknown name gives null.
      auto found = _objects.find(path.rfind('@', 0) == 0 ? path : "@" + path);
      return found == _objects.end() ? nullptr : found->second;
    };
    engine::reflection::ReadObject([&](engine::Visitor& v) { settings->Reflect(v); }, all, ctx);
    EXPECT_TRUE(ctx.errors.empty());
    settings->OnLoaded();
    engine::LoadContext managerCtx;
    // Whatever path is asked for, the answer is the settings object, so @Settings needs no entry
    // in the table.
    managerCtx.loadResource = [this](const std::string&) -> engine::Object* { return settings.get(); };
    engine::reflection::ReadObject([&](engine::Visitor& v) { manager->Reflect(v); },
                                   {{"_chestRoomSettings", "@Settings"}}, managerCtx);
    EXPECT_EQ(ChestRoomManager::Instance(), manager);
    EXPECT_EQ(manager->Settings(), settings.get());
  }

  static void GiveKeys(int count) { Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->AddResource(count); }
  static int Keys() { return Ardmoss::ResourcesFramework::KeysCurrencyHandler::Instance()->Balance(); }
  static int Coins() { return Ardmoss::ResourcesFramework::Demo::MainMoneyHandler::Instance()->Balance(); }
  // The name comes without its @, and an unknown one throws from at(). The cast holds because the
  // constructor files nothing but rewards in the table.
  Ardmoss::ResourcesFramework::RewardSO* Reward(const std::string& name) {
    return static_cast<Ardmoss::ResourcesFramework::RewardSO*>(_objects.at("@" + name));
  }

  ChestRoomManager* manager = nullptr;
  std::unique_ptr<ChestRoomSettings> settings;
  std::unique_ptr<OwnableReward> prize;

 private:
  template <class T>
  static T* Create(const std::string& name) {
    engine::GameObject* go = engine::GameObject::Create(name);
    return go ? go->AddComponent<T>() : nullptr;
  }

  std::vector<std::unique_ptr<Ardmoss::ResourcesFramework::Demo::MainCurrencyRewardSO>> _rewards;
  std::map<std::string, engine::Object*> _objects;
};

}  // namespace chest_test
