/*
 * Keeps one category's skin state in memory and mirrors it to four save keys. ValidateSkins turns
 * the authored lists into plain pointers, LoadData reads the state, and DummyCall then grants the
 * defaults and checks the worn skin, so they must run in that order. Rewards call AddResource,
 * which either adds progress or passes on to AddSkin for ownership. Wearing goes through Use,
 * which can reset incompatible categories by way of their connectors. Ids are plain strings
 * throughout, so saved ids may name skins that are not in the lists.
 */
#pragma once
// The player's skins of one category: which are owned (in the order they were unlocked),
// which one is worn, how far each locked skin has come, and which locked skin is offered for
// percent progress. U is the concrete store; its Prefix names the save keys.
//
// Saved in the default save file whenever something changes and when the application is
// paused. A damaged saved value is logged, kept aside under "<key>_damaged" and read as
// absent, so the game starts and nothing is overwritten that could still be recovered.
#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Event.h"
#include "core/Subscription.h"
#include "platform/random/Random.h"
#include "platform/render/MeshLibrary.h"
#include "platform/runtime/Log.h"
#include "platform/scene/ComponentLog.h"
#include "platform/storage/SaveStore.h"
#include "resources/ResourceHandler.h"
#include "resources/RewardSO.h"
#include "skins/ISkinReward.h"
#include "skins/RendererSkinInfo.h"
#include "skins/SkinTypes.h"
#include "skins/SkinUnlockAnalytics.h"
#include "skins/SkinUnlockTypes.h"
#include "skins/SkinsResourcesHandlerConnector.h"

template <class U>
class SkinsResourcesHandler : public Ardmoss::ResourcesFramework::ResourceHandler<U, SkinValue> {
  using RewardRef = engine::Ref<Ardmoss::ResourcesFramework::RewardSO>;

 public:
  // Raised by Use after the new id is saved; the argument is null when no valid skin has that id.
  Event<ISkinReward*> OnChangeUsedSkin;

  void Reflect(engine::Visitor& v) override {
    Ardmoss::ResourcesFramework::ResourceHandler<U, SkinValue>::Reflect(v);
    v("_defaultSkins", _defaultSkins);
    v("_availableSkins", _availableSkins);
    v("_availableProgressSkins", _availableProgressSkins);
    v("_mainConnector", _mainConnector);
    v("_incompatibleConnectors", _incompatibleConnectors);
  }

  // Must differ between stores and stay the same between versions, or saves collide or are no
  // longer found. "hat" gives the key "hat_skins_progress_key".
  virtual std::string Prefix() const = 0;

  std::string ProgressKey() const { return Prefix() + "_skins_progress_key"; }
  std::string PurchasedKey() const { return Prefix() + "_purchased_skins_key"; }
  std::string UsedKey() const { return Prefix() + "_used_skins_key"; }
  std::string LastProgressRewardKey() const { return Prefix() + "_last_progress_skin_key"; }

  const std::string& UsedSkin() const { return _usedSkin; }
  bool IsUseDefaultSkin() const {
    ISkinReward* skin = DefaultSkin();
    return skin && _usedSkin == skin->Id();
  }
  // Asks each reward, which compares its id with the store's worn id; null when that id names no
  // valid skin.
  ISkinReward* UsedSkinReward() const {
    for (ISkinReward* skin : _skins)
      if (skin->IsUsed()) return skin;
    return nullptr;
  }
  // Every valid skin of the category, in authored order.
  const std::vector<ISkinReward*>& AvailableSkins() const { return _skins; }
  std::vector<ISkinReward*> NotPurchasedSkins() const {
    std::vector<ISkinReward*> result;
    for (ISkinReward* skin : _skins)
      if (!HasId(skin->Id())) result.push_back(skin);
    return result;
  }
  // The first valid default in authored order; null when there is none.
  ISkinReward* DefaultSkin() const { return _defaults.empty() ? nullptr : _defaults.front(); }
  ISkinReward* FindSkin(const std::string& id) const {
    for (ISkinReward* skin : _skins)
      if (skin->Id() == id) return skin;
    return nullptr;
  }
  const std::vector<std::string>& PurchasedSkins() const { return _purchasedSkins; }

  const std::string& LastProgressRewardId() const { return _lastProgressRewardId; }
  void SetLastProgressRewardId(std::string id) {
    _lastProgressRewardId = std::move(id);
    SaveData();
  }

  void Initialize() override {
    // Comes first because LoadData looks saved ids up in _skins.
    ValidateSkins();
    Ardmoss::ResourcesFramework::ResourceHandler<U, SkinValue>::Initialize();
    if (SkinsResourcesHandlerConnector* connector = _mainConnector.Get())
      _connectorSubscription =
          connector->OnReset.SubscribeScoped(this, [this](bool reset) { MainConnectorOnReset(reset); });
  }

  void DummyCall() override {
    Ardmoss::ResourcesFramework::ResourceHandler<U, SkinValue>::DummyCall();
    // Needs both the validated lists and the loaded state.
    CheckDefaultPurchased();
  }

  // Replaces the whole state in memory. A key that was never saved reads as null and is passed
  // over silently, as on a first start; another unexpected kind of value is set aside.
  void LoadData() override {
    engine::SaveStore& store = engine::SaveStore::Instance();
    _progressSkins.clear();
    _purchasedSkins.clear();
    _usedSkin.clear();
    _lastProgressRewardId.clear();

    const nlohmann::json progress = store.LoadJson(ProgressKey());
    if (progress.is_object()) {
      for (auto it = progress.begin(); it != progress.end(); ++it) ReadProgressList(it.key(), it.value());
    } else if (!progress.is_null()) {
      SetAside(ProgressKey(), progress, "is not a map of skin progress; starting without progress");
    }

    const nlohmann::json purchased = store.LoadJson(PurchasedKey());
    if (purchased.is_array()) {
      for (const nlohmann::json& id : purchased) {
        if (!id.is_string()) {
          engine::Log::Warning(KeyLine(PurchasedKey(), "skips an entry that is not a skin id: " + id.dump()));
          continue;
        }
        const std::string skinId = id.get<std::string>();
        // A repeated id is dropped, and the first keeps its place in the unlock order.
        if (HasId(skinId)) continue;
        // Kept even when no skin has the id any more: a later version may bring it back.
        if (!FindSkin(skinId))
          engine::Log::Warning(KeyLine(PurchasedKey(), "names the skin '" + skinId + "', which does not exist"));
        _purchasedSkins.push_back(skinId);
      }
    } else if (!purchased.is_null()) {
      SetAside(PurchasedKey(), purchased, "is not a list of skin ids; starting with the default skins");
    }

    _usedSkin = ReadString(UsedKey());
    _lastProgressRewardId = ReadString(LastProgressRewardKey());
  }

  // Writes the four values in a single call, so that ownership, progress, worn skin and offer are
  // stored together.
  void SaveData() override {
    nlohmann::json progress = nlohmann::json::object();
    for (const auto& [id, infos] : _progressSkins) {
      nlohmann::json list = nlohmann::json::array();
      // Types are saved as numbers, which is why the values of SkinGetType must stay fixed.
      for (const SkinProgressInfo& info : infos)
        list.push_back({{"Type", static_cast<int>(info.Type)}, {"Value", info.Value}});
      progress[id] = std::move(list);
    }
    nlohmann::json values = nlohmann::json::object();
    values[ProgressKey()] = std::move(progress);
    values[PurchasedKey()] = _purchasedSkins;
    values[UsedKey()] = _usedSkin;
    values[LastProgressRewardKey()] = _lastProgressRewardId;
    engine::SaveStore::Instance().SaveMany(values);
  }

  // A value other than 0 is added to what is stored for the same type: 5 Ads and then 3 Ads make
  // 8, while 2 Days beside them become a second entry. The sum is not compared with the
  // requirement here; the reward does that in TryCollect. A value of 0 makes the skin owned.
  void AddResource(SkinValue addData) override {
    if (addData.Progress.Value != 0) {
      auto found = _progressSkins.find(addData.SkinId);
      if (found == _progressSkins.end()) {
        _progressSkins[addData.SkinId] = {addData.Progress};
      } else {
        bool matched = false;
        for (SkinProgressInfo& info : found->second) {
          if (info.Type != addData.Progress.Type) continue;
          info.Value += addData.Progress.Value;
          matched = true;
        }
        if (!matched) found->second.push_back(addData.Progress);
      }
      SaveData();
      return;
    }
    AddSkin(addData);
  }

  // Forgets the skin's progress but not its ownership. If the skin was the current offer, another
  // is drawn, which also saves.
  void RemoveResource(SkinValue removeData) override {
    _progressSkins.erase(removeData.SkinId);
    if (_lastProgressRewardId == removeData.SkinId) RefreshProgressSkin();
    SaveData();
  }

  bool HasResource(const SkinValue& data) const { return HasId(data.SkinId); }

  void Use(const std::string& skinId, bool shouldResetIncompatible = true) {
    // Wearing the same skin again does nothing: no save, no reset of other categories and no
    // event.
    if (_usedSkin == skinId) return;
    _usedSkin = skinId;
    SaveData();
    // The connectors are reset with false so that the other store skips this step in its own Use.
    // With true, two stores that name each other would undo the choice just made: the second would
    // send the first back to its default.
    if (shouldResetIncompatible)
      for (auto& connector : _incompatibleConnectors)
        if (SkinsResourcesHandlerConnector* c = connector.Get()) c->ResetToDefault(false);
    OnChangeUsedSkin.Invoke(UsedSkinReward());
  }

  // Looks at the id and progress type of the given value. Without a match the result is
  // MainCurrency with 0, whichever type was asked for.
  SkinProgressInfo GetSkinProgressInfo(const SkinValue& skin) const {
    auto found = _progressSkins.find(skin.SkinId);
    if (found != _progressSkins.end())
      for (const SkinProgressInfo& info : found->second)
        if (info.Type == skin.Progress.Type) return info;
    return {SkinGetType::MainCurrency, 0};
  }

  // Collects a random skin that is not owned; does nothing when none is left. The index relies on
  // Range leaving out its upper bound.
  void UnlockRandom() {
    std::vector<ISkinReward*> locked = NotPurchasedSkins();
    if (locked.empty()) return;
    locked[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(locked.size())))]->Collect();
  }

  // Leaves the worn skin unchanged when the category has no valid default.
  void ResetToDefault(bool shouldResetIncompatible = true) {
    if (ISkinReward* skin = DefaultSkin()) skin->Use(shouldResetIncompatible);
  }

  // With no offer remembered, this draws one and saves it, so the call can write. A remembered id
  // that is not in the progress list gives null and is kept.
  ISkinReward* GetProgressSkin() {
    if (_lastProgressRewardId.empty()) return RefreshProgressSkin();
    for (ISkinReward* skin : _progressSkinsList)
      if (skin->Id() == _lastProgressRewardId) return skin;
    return nullptr;
  }

  // The next offer is drawn from a sequence of its own that follows from the last offer and
  // the skins owned, not from the game's generator: an offer made on a result screen leaves
  // the levels that follow as they would have been.
  size_t OfferDraw(size_t count) const {
    // The same prefix, last offer and owned ids in the same order give the same draw, also after a
    // restart.
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const std::string& text) {
      for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
      // Closes each text with a byte that does not occur in UTF-8, so that "ab" followed by "c"
      // differs from "a" followed by "bc".
      hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    mix(Prefix());
    mix(_lastProgressRewardId);
    for (const std::string& id : _purchasedSkins) mix(id);
    // Folds the upper half of the hash into the lower, so that both halves shape the 32-bit seed.
    std::mt19937 draw(static_cast<uint32_t>(hash ^ (hash >> 32)));
    // The standard fixes the output of std::mt19937 but not that of its distributions, so a plain
    // remainder gives the same pick on each platform. A draw of 10 among 4 candidates picks index
    // 2. The count must not be 0.
    return static_cast<size_t>(draw() % static_cast<uint32_t>(count));
  }

  // Draws the next offer among the progress skins not yet owned and saves it. With A owned, B the
  // current offer and C and D left, the draw is between C and D; null and an empty id when nothing
  // is left.
  ISkinReward* RefreshProgressSkin() {
    std::vector<ISkinReward*> candidates;
    ISkinReward* current = nullptr;
    for (ISkinReward* skin : _progressSkinsList) {
      if (HasId(skin->Id())) continue;
      if (skin->Id() == _lastProgressRewardId)
        current = skin;
      else
        candidates.push_back(skin);
    }
    // The current offer comes again only when nothing else is left.
    if (candidates.empty() && current) candidates.push_back(current);
    ISkinReward* picked = nullptr;
    // Drawn before the remembered id is replaced, because OfferDraw mixes the previous offer into
    // its hash.
    if (!candidates.empty()) picked = candidates[OfferDraw(candidates.size())];
    _lastProgressRewardId = picked ? picked->Id() : std::string();
    SaveData();
    return picked;
  }

  void AddSkin(const SkinValue& skin) {
    // An owned skin is neither stored nor reported a second time.
    if (HasId(skin.SkinId)) return;
    // The id has to be added before RemoveResource: if this skin was the current offer,
    // RefreshProgressSkin then sees it as owned and cannot offer it again.
    _purchasedSkins.push_back(skin.SkinId);
    RemoveResource(skin);
    // An id without a valid skin still becomes owned but sends no event.
    if (const ISkinReward* reward = FindSkin(skin.SkinId)) SkinUnlockAnalytics::Send(*reward, skin.UnlockType);
    SaveData();
  }

 protected:
  void MainConnectorOnReset(bool shouldResetIncompatible) { ResetToDefault(shouldResetIncompatible); }

  // First start: the default skins become owned and the first is worn. Later starts keep the
  // worn skin, unless it names no owned skin of the category any more.
  void CheckDefaultPurchased() {
    // Counted before the loop, since collecting the defaults adds to the list; afterwards a first
    // start could no longer be told from a later one.
    const size_t ownedBefore = _purchasedSkins.size();
    for (size_t i = 0; i < _defaults.size(); ++i) {
      ISkinReward* skin = _defaults[i];
      skin->SetUnlockType(SkinUnlockTypes::Default);
      // Repeated at each start: AddSkin ignores what is owned, so a default added to the authored
      // list later reaches existing players too.
      skin->Collect();
      skin->SetIsDefault(true);
      if (ownedBefore == 0 && i == 0) skin->Use(true);
    }
    // On a first start the loop has already dressed the player, and without a default there is
    // nothing to fall back to.
    if (ownedBefore == 0 || !DefaultSkin()) return;
    ISkinReward* used = FindSkin(_usedSkin);
    if (used && HasId(_usedSkin)) return;
    engine::ComponentLog::Warning(*this, "the worn skin '" + _usedSkin + "' is " +
                                             (used ? "not owned" : "unknown") + "; wearing the default skin");
    ResetToDefault(true);
  }

 private:
  bool HasId(const std::string& id) const {
    return std::find(_purchasedSkins.begin(), _purchasedSkins.end(), id) != _purchasedSkins.end();
  }

  std::string KeyLine(const std::string& key, const std::string& message) const {
    return std::string(U::StaticTypeName) + ": saved '" + key + "' " + message;
  }

  // Copies the damaged value to a second key, since the next SaveData writes over the first one.
  void SetAside(const std::string& key, const nlohmann::json& value, const std::string& message) {
    engine::Log::Error(KeyLine(key, message + " (kept as '" + key + "_damaged')"));
    engine::SaveStore::Instance().SaveJson(key + "_damaged", value);
  }

  // An absent value gives an empty string without a message; a value of another kind is set aside
  // first.
  std::string ReadString(const std::string& key) {
    const nlohmann::json value = engine::SaveStore::Instance().LoadJson(key);
    if (value.is_string()) return value.get<std::string>();
    if (!value.is_null()) SetAside(key, value, "is not a skin id");
    return {};
  }

  void ReadProgressList(const std::string& id, const nlohmann::json& list) {
    if (!list.is_array()) {
      engine::Log::Warning(KeyLine(ProgressKey(), "skips the progress of '" + id + "': not a list"));
      return;
    }
    std::vector<SkinProgressInfo> infos;
    for (const nlohmann::json& entry : list) {
      // The order of the tests matters: reading a missing key of a const json object is undefined,
      // so contains comes before each access. The bounds 0 to 7 follow SkinGetType and must grow
      // with it; a Type of 9 is skipped with a warning.
      const bool valid = entry.is_object() && entry.contains("Type") && entry["Type"].is_number_integer() &&
                         entry["Type"].get<int>() >= 0 && entry["Type"].get<int>() <= 7 &&
                         entry.contains("Value") && entry["Value"].is_number_integer();
      if (!valid) {
        engine::Log::Warning(KeyLine(ProgressKey(), "skips a progress entry of '" + id + "': " + entry.dump()));
        continue;
      }
      infos.emplace_back(static_cast<SkinGetType>(entry["Type"].get<int>()), entry["Value"].get<std::int32_t>());
    }
    // A skin whose entries were all skipped gets no entry in the map, the same as one without
    // progress.
    if (!infos.empty()) _progressSkins[id] = std::move(infos);
  }

  // The authored lists, checked once: a skin without an id, with a duplicate id, of an
  // unknown category, without requirements, with a negative price or a mesh the game does not
  // have is left out of the category (one line names the asset and why).
  void ValidateSkins() {
    // Cleared first, so running the check again does not double the lists.
    _skins.clear();
    _defaults.clear();
    _progressSkinsList.clear();
    std::set<std::string> ids;
    auto valid = [&](const RewardRef& ref, bool reportDuplicate) -> ISkinReward* {
      Ardmoss::ResourcesFramework::RewardSO* reward = ref.Get();
      // An empty slot in the authored list is passed over without a message.
      if (!reward) return nullptr;
      auto* skin = dynamic_cast<ISkinReward*>(reward);
      const std::string problem = !skin ? "is not a skin" : Problem(*skin);
      if (!problem.empty()) {
        engine::ComponentLog::Error(*this, "leaves out the skin '" + reward->Name() + "': " + problem);
        return nullptr;
      }
      // Only skins without another problem claim an id, so a faulty asset does not block a good
      // one that shares its id. Of two good ones the first is kept.
      if (reportDuplicate && !ids.insert(skin->Id()).second) {
        engine::ComponentLog::Error(*this, "leaves out the skin '" + reward->Name() + "': the id '" + skin->Id() +
                                               "' is used twice");
        return nullptr;
      }
      return skin;
    };
    for (const RewardRef& ref : _availableSkins)
      if (ISkinReward* skin = valid(ref, true)) _skins.push_back(skin);
    // Defaults and progress skins must also be in the available list: they are compared by pointer
    // with the skins accepted above, and one that is not there is dropped silently.
    auto listed = [&](ISkinReward* skin) { return std::find(_skins.begin(), _skins.end(), skin) != _skins.end(); };
    for (const RewardRef& ref : _defaultSkins)
      if (ISkinReward* skin = dynamic_cast<ISkinReward*>(ref.Get()); skin && listed(skin)) _defaults.push_back(skin);
    for (const RewardRef& ref : _availableProgressSkins)
      if (ISkinReward* skin = dynamic_cast<ISkinReward*>(ref.Get()); skin && listed(skin))
        _progressSkinsList.push_back(skin);
    if (_defaults.empty()) engine::ComponentLog::Error(*this, "has no valid default skin");
  }

  // Returns the first problem found, or an empty string for a valid skin.
  static std::string Problem(const ISkinReward& skin) {
    if (skin.Id().empty()) return "no id";
    // ISkinReward does not offer RewardType here, so the category is read by casting across to the
    // reward side of the same object.
    if (const auto* reward = dynamic_cast<const Ardmoss::ResourcesFramework::RewardSO*>(&skin)) {
      const std::string category = reward->RewardType();
      if (category != SkinTypes::Default && category != SkinTypes::Sets && category != SkinTypes::Hat)
        return "the unknown category '" + category + "'";
    }
    if (skin.SkinGetInfos().empty()) return "no way to unlock it";
    for (const SkinProgressInfo& info : skin.SkinGetInfos())
      if (info.Value < 0) return "a negative requirement " + std::to_string(info.Value);
    // Other kinds of appearance data have no meshes or materials checked. An empty mesh name is
    // accepted; a null material is not.
    if (auto* renderer = dynamic_cast<const RendererSkinInfo*>(skin.SkinInfo()))
      for (const RendererSkinElement& element : renderer->SkinElements) {
        if (!element.Mesh.empty() && !engine::MeshLibrary::Has(element.Mesh))
          return "the mesh '" + element.Mesh + "' does not exist";
        for (const auto& material : element.Materials)
          if (!material) return "a missing material";
      }
    return {};
  }

  std::vector<RewardRef> _defaultSkins;
  std::vector<RewardRef> _availableSkins;
  std::vector<RewardRef> _availableProgressSkins;
  engine::Ref<SkinsResourcesHandlerConnector> _mainConnector;
  std::vector<engine::Ref<SkinsResourcesHandlerConnector>> _incompatibleConnectors;

  // Plain pointers to the rewards referenced by the authored lists above; the store does not own
  // them.
  std::vector<ISkinReward*> _skins;
  std::vector<ISkinReward*> _defaults;
  std::vector<ISkinReward*> _progressSkinsList;

  // Gathered progress by skin id, erased when the skin becomes owned.
  std::map<std::string, std::vector<SkinProgressInfo>> _progressSkins;
  // The order is part of the state: it is saved, and OfferDraw mixes the ids in this order.
  std::vector<std::string> _purchasedSkins;
  std::string _usedSkin;
  // Empty while no offer has been drawn or none is left.
  std::string _lastProgressRewardId;
  // Held as a member so that the connector's reset event stays subscribed for as long as the store
  // exists.
  Subscription _connectorSubscription;
};
