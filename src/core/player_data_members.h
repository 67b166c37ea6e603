#pragma once
// The members of each saved record, in file order, described once: every direction of the save format (the
// layout, the object graph both ways, the bytes both ways) walks these lists. Records are class records named as
// the game's types are ("PlayerData", "ItemStat+Stat", "PlayerScript+AccountStatus").
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/modes/event_info_class.h"
#include "core/player_data.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/nrbf/nrbf.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item_stat.h"

namespace player_data_stream {

namespace nrbf = engine::nrbf;
using nrbf::ObjectPtr;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

// Class names in the stream.
inline constexpr const char* kPlayerData = PlayerData::kStreamClass;
inline constexpr const char* kHero = "CharacterCardInstance";
inline constexpr const char* kItem = "InventoryItemInstance";
inline constexpr const char* kItemStat = "ItemStat";
inline constexpr const char* kConsumable = "ConsumableItemInstance";
inline constexpr const char* kShopItem = "ShopItemInstance";
inline constexpr const char* kEvent = "EventInfoClass";
inline constexpr const char* kBattlePass = "BattlePass";
inline constexpr const char* kBattlePassReward = "BattlePassRewardItem";
inline constexpr const char* kMission = "Mission";
inline constexpr const char* kInboxItem = "InboxItem";
inline constexpr const char* kSummonPities = "SummonPities";

// An enumeration type of the stream; the writer tells them apart by address.
struct EnumClass {
  const char* name;
};
inline constexpr EnumClass kStatEnum{"ItemStat+Stat"};
inline constexpr EnumClass kItemSetEnum{"ItemSet"};
inline constexpr EnumClass kCurrencyEnum{"Currency"};
inline constexpr EnumClass kAccountStatusEnum{"PlayerScript+AccountStatus"};

inline TypeRef ClassType(const char* name) { return TypeRef::Class(name); }
inline TypeRef IntType() { return TypeRef::Of(PrimitiveType::Int32); }
inline TypeRef BoolType() { return TypeRef::Of(PrimitiveType::Boolean); }

inline nrbf::DateTime ToStream(const engine::DateTime& d) {
  return {d.Ticks(), static_cast<nrbf::DateTimeKind>(static_cast<std::uint8_t>(d.Kind()))};
}
inline engine::DateTime FromStream(const nrbf::DateTime& d) {
  return engine::DateTime(d.ticks, static_cast<engine::DateTimeKind>(static_cast<std::uint8_t>(d.kind)));
}

inline nrbf::Guid ToStream(const engine::Guid& g) {
  const engine::GuidFields f = g.Fields();
  nrbf::Guid out;
  out.a = static_cast<std::uint32_t>(f.a);
  out.b = static_cast<std::uint16_t>(f.b);
  out.c = static_cast<std::uint16_t>(f.c);
  out.d = {f.d, f.e, f.f, f.g, f.h, f.i, f.j, f.k};
  return out;
}
inline engine::Guid FromStream(const nrbf::Guid& g) {
  engine::GuidFields f;
  f.a = static_cast<std::int32_t>(g.a);
  f.b = static_cast<std::int16_t>(g.b);
  f.c = static_cast<std::int16_t>(g.c);
  f.d = g.d[0], f.e = g.d[1], f.f = g.d[2], f.g = g.d[3], f.h = g.d[4], f.i = g.d[5], f.j = g.d[6], f.k = g.d[7];
  return engine::Guid::FromFields(f);
}

// ---------------------------------------------------------------------------------------------------------------
// The members of each saved record, in file order. A visitor V offers one call per kind of member:
//   Int Bool Float Date            a plain value
//   Str / OptStr                   a string (OptStr: null reads back as none)
//   Enum                           an enumeration value of the given stream type
//   Guid                           a GUID
//   Ref                            a shared record (null allowed): written once, read back as one object
//   Stat                           an item stat record, owned by value
//   List                           a List<T> of shared records, item stats, ints or strings (plain or optional)
//   Map / Set                      a Dictionary<string, T> / HashSet<string> (optional)
//   Int0 / False / NullList        a member the game always writes as 0 / false / null and never reads
// R is the record or the const record, by direction.

template <class E>
struct ElementTag {};

template <class T>
struct Saved;

template <>
struct Saved<ItemStat> {
  static constexpr const char* kClass = kItemStat;
  template <class V, class R>
  static void Members(V& v, R& s) {
    v.Enum("statName", kStatEnum, s.statName);
    v.Int("statValue", s.statValue);
    v.Int("timesUpgraded", s.timesUpgraded);
  }
};

template <>
struct Saved<InventoryItemInstance> {
  static constexpr const char* kClass = kItem;
  template <class V, class R>
  static void Members(V& v, R& i) {
    v.Str("itemName", i.itemName);
    v.Bool("equiped", i.equiped);
    v.Int("upgradeLevel", i.upgradeLevel);
    v.Stat("mainStat", i.mainStat);
    v.List("statList", i.statList);
    v.Enum("itemSet", kItemSetEnum, i.itemSet);
    v.Bool("locked", i.locked);
  }
};

template <>
struct Saved<CharacterCardInstance> {
  static constexpr const char* kClass = kHero;
  template <class V, class R>
  static void Members(V& v, R& c) {
    v.Str("cardName", c.cardName);
    v.Bool("locked", c.locked);
    v.Int("attack", c.attack);
    v.Int("health", c.health);
    v.Int("level", c.level);
    v.Int("critChance", c.critChance);
    v.Int("skillCritChance", c.skillCritChance);
    v.Int("critDamage", c.critDamage);
    v.Int("healthMagicEnhancementLevel", c.healthMagicEnhancementLevel);
    v.Int("attackMagicEnhancementLevel", c.attackMagicEnhancementLevel);
    v.Int("attackMagicBonus", c.attackMagicBonus);
    v.Int("healthMagicBonus", c.healthMagicBonus);
    v.Enum("activeSetBonus", kItemSetEnum, c.activeSetBonus);
    v.Int("currentXP", c.currentXP);
    v.Int("nextLevelXP", c.nextLevelXP);
    v.Int("stars", c.stars);
    v.Int("unleashedStars", c.unleashedStars);
    v.Int("rarity", c.rarity);
    v.Int("templateCardId", c.templateCardId);
    v.Bool("isInStoryParty", c.isInStoryParty);
    v.Int("displayXPNextForBar", c.displayXPNextForBar);
    v.Int("displaycurrentXPForBar", c.displaycurrentXPForBar);
    v.Int("displayXPpercentage", c.displayXPpercentage);
    v.Ref("equipedWeapon", c.equipedWeapon);
    v.Ref("equipedHelmet", c.equipedHelmet);
    v.Ref("equipedArmor", c.equipedArmor);
    v.Ref("equipedBoots", c.equipedBoots);
  }
};

template <>
struct Saved<ConsumableItemInstance> {
  static constexpr const char* kClass = kConsumable;
  template <class V, class R>
  static void Members(V& v, R& c) {
    v.Str("itemName", c.itemName);
    v.Int("count", c.count);
    v.Str("secondaryName", c.secondaryName);
  }
};

template <>
struct Saved<ShopItemInstance> {
  static constexpr const char* kClass = kShopItem;
  template <class V, class R>
  static void Members(V& v, R& s) {
    v.Int("count", s.count);
    v.Int("buyLimit", s.buyLimit);
    v.Int("currentlyAvailable", s.currentlyAvailable);
    v.Int("cost", s.cost);
    v.Enum("currencyType", kCurrencyEnum, s.currencyType);
    v.Str("itemName", s.itemName);
    v.Str("secondaryItemName", s.secondaryItemName);
    v.Str("connectedEventName", s.connectedEventName);
  }
};

template <>
struct Saved<EventInfoClass> {
  static constexpr const char* kClass = kEvent;
  template <class V, class R>
  static void Members(V& v, R& e) {
    v.Str("name", e.name);
    v.Date("startDate", e.startDate);
    v.Date("endDate", e.endDate);
    v.Bool("currentlyActiveEvent", e.currentlyActiveEvent);
    v.Int("eventTokens", e.eventTokens);
    v.List("eventStars", e.eventStars);
    v.Enum("eventCurrency", kCurrencyEnum, e.eventCurrency);
    v.List("EventShopItems", e.EventShopItems);
    v.List("rateUpLegendaries", e.rateUpLegendaries);
    v.Bool("beginnerVersion", e.beginnerVersion);
    v.Int("pityCountMax", e.pityCountMax);
  }
};

template <>
struct Saved<BattlePassRewardItem> {
  static constexpr const char* kClass = kBattlePassReward;
  template <class V, class R>
  static void Members(V& v, R& r) {
    v.Str("name", r.name);
    v.Str("secondaryName", r.secondaryName);
    v.Int("count", r.count);
    v.Bool("isPremium", r.isPremium);
    v.Bool("isDarkLightPremium", r.isDarkLightPremium);
    v.Bool("claimed", r.claimed);
    v.Bool("unlocked", r.unlocked);
  }
};

template <>
struct Saved<BattlePass> {
  static constexpr const char* kClass = kBattlePass;
  template <class V, class R>
  static void Members(V& v, R& b) {
    v.Int("collectedStars", b.collectedStars);
    v.Int("currentLevel", b.currentLevel);
    v.List("freeRewardTrackItems", b.freeRewardTrackItems);
    v.List("premiumRewardTrackItems", b.premiumRewardTrackItems);
    v.List("darkLightRewardTrackItems", b.darkLightRewardTrackItems);
    v.Date("startDate", b.startDate);
    v.Date("endDate", b.endDate);
    v.False("reservedFlag1");
    v.False("reservedFlag2");
  }
};

template <>
struct Saved<Mission> {
  static constexpr const char* kClass = kMission;
  template <class V, class R>
  static void Members(V& v, R& m) {
    v.Str("missionName", m.missionName);
    v.Str("description", m.description);
    v.Int("requiredAmount", m.requiredAmount);
    v.Int("currentAmount", m.currentAmount);
    v.Str("rewardItem", m.rewardItem);
    v.Int("rewardAmount", m.rewardAmount);
    v.Str("objective", m.objective);
    v.Int("storyStageLevel", m.storyStageLevel);
    v.Int("battlePassStars", m.battlePassStars);
    v.Bool("missionCompleted", m.missionCompleted);
    v.Bool("missionRewardClaimed", m.missionRewardClaimed);
  }
};

template <>
struct Saved<InboxItem> {
  static constexpr const char* kClass = kInboxItem;
  template <class V, class R>
  static void Members(V& v, R& i) {
    v.Str("itemName", i.itemName);
    v.Str("description", i.description);
    v.Str("rewardName", i.rewardName);
    v.Int("count", i.count);
    v.Bool("itemClaimed", i.itemClaimed);
    v.Bool("itemDeliveredToInbox", i.itemDeliveredToInbox);
    v.Date("expirationDate", i.expirationDate);
  }
};

template <>
struct Saved<SummonPities> {
  static constexpr const char* kClass = kSummonPities;
  template <class V, class R>
  static void Members(V& v, R& p) {
    v.Int("classicPity", p.classicPity);
    v.Int("darkLightPity", p.darkLightPity);
    v.Int("darkLightRateUpPity", p.darkLightRateUpPity);
  }
};

template <>
struct Saved<PlayerData> {
  static constexpr const char* kClass = kPlayerData;
  template <class V, class R>
  static void Members(V& v, R& d) {
    v.Int0("buttonClicked");
    v.Date("accountCreationDate", d.accountCreationDate);
    v.List("characterCards", d.characterCards);
    v.List("storyPartyCards", d.storyPartyCards);
    v.List("inventoryItems", d.inventoryItems);
    v.Map("ConsumableItems", d.ConsumableItems);
    v.NullList("eventShopItems", ElementTag<std::shared_ptr<ShopItemInstance>>{});
    v.List("gemShopItems", d.gemShopItems);
    v.List("goldShopItems", d.goldShopItems);
    v.List("arenaShopItems", d.arenaShopItems);
    v.Bool("arenaWeekFinished", d.arenaWeekFinished);
    v.Bool("arenaDayFinished", d.arenaDayFinished);
    v.Int("arenaTokens", d.arenaTokens);
    v.Int("currentArenaPoints", d.currentArenaPoints);
    v.Int("arenaTickets", d.arenaTickets);
    v.Int("arenaWins", d.arenaWins);
    v.Int("arenaDefeats", d.arenaDefeats);
    v.Int("arenaConsecutiveWins", d.arenaConsecutiveWins);
    v.Set("acquiredHeroes", d.acquiredHeroes);
    v.Int("diamonds", d.diamonds);
    v.Int("diamondsSpentDuringRechargeEvent", d.diamondsSpentDuringRechargeEvent);
    v.Int("inventorySlotsCount", d.inventorySlotsCount);
    v.Int("characterSlotsCount", d.characterSlotsCount);
    v.Int("level", d.level);
    v.Int("currentXP", d.currentXP);
    v.Int("nextLevelXP", d.nextLevelXP);
    v.Int("gold", d.gold);
    v.Int("stamina", d.stamina);
    v.Int("maxStamina", d.maxStamina);
    v.Int("missionStamina", d.missionStamina);
    v.Int("highestClearedStage", d.highestClearedStage);
    v.Bool("skipOldStory", d.skipOldStory);
    v.Int("currentTowerStage", d.currentTowerStage);
    v.Date("lastStaminaIncrease", d.lastStaminaIncrease);
    v.NullList("eventInfoList", ElementTag<std::shared_ptr<EventInfoClass>>{});
    v.List("currentlyActiveEventList", d.currentlyActiveEventList);
    v.Ref("currentlyActiveBattlePass", d.currentlyActiveBattlePass);
    v.OptStr("heroSorting", d.heroSorting);
    v.Bool("heroSortAscending", d.heroSortAscending);
    v.Bool("autoBattleOn", d.autoBattleOn);
    v.Float("mainVolume", d.mainVolume);
    v.Guid("playerID", d.playerID);
    v.OptStr("playerName", d.playerName);
    v.Bool("EulaAccepted", d.EulaAccepted);
    v.Bool("ScuffedWarningAccepted", d.ScuffedWarningAccepted);
    v.False("reservedFlag");
    v.List("shoppingDataList", d.shoppingDataList);
    v.List("shoppingDataListToSend", d.shoppingDataListToSend);
    v.Bool("tutorialFinished", d.tutorialFinished);
    v.Int("tutorialLevel", d.tutorialLevel);
    v.Map("variousBoolDictionary", d.variousBoolDictionary);
    v.Int("previousMaxHeroLevel", d.previousMaxHeroLevel);
    v.List("stageStarsList", d.stageStarsList);
    v.Map("specialStarsDict", d.specialStarsDict);
    v.NullList("mainEventStars", ElementTag<int>{});
    v.List("dailyMissionList", d.dailyMissionList);
    v.List("weeklyMissionList", d.weeklyMissionList);
    v.List("campaignMissionList", d.campaignMissionList);
    v.List("challengeMissionList", d.challengeMissionList);
    v.Date("dailyMissionSetDate", d.dailyMissionSetDate);
    v.Date("weeklyMissionSetDate", d.weeklyMissionSetDate);
    v.Bool("dailyTotalClaimed", d.dailyTotalClaimed);
    v.Bool("weeklyTotalClaimed", d.weeklyTotalClaimed);
    v.Int("dailyStaminaAds", d.dailyStaminaAds);
    v.Int("dailyGoldStageClears", d.dailyGoldStageClears);
    v.Int("dailyXPStageClears", d.dailyXPStageClears);
    v.Int("magicMineEntries", d.magicMineEntries);
    v.Int("starShardEntries", d.starShardEntries);
    v.Map("starShardClears", d.starShardClears);
    v.Date("monthlyRewardsEndDate", d.monthlyRewardsEndDate);
    v.Int("monthlyLoginDays", d.monthlyLoginDays);
    v.List("internalInboxToDeliverList", d.internalInboxToDeliverList);
    v.List("inboxItemList", d.inboxItemList);
    v.Enum("accountStatus", kAccountStatusEnum, d.accountStatus);
    v.Ref("summonPities", d.summonPities);
  }
};

}  // namespace player_data_stream
