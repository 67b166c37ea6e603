// The saved record and its mapping onto the binary object stream: one class record per game record, named as the
// game's types are ("PlayerData", "ItemStat+Stat", "PlayerScript+AccountStatus"), members in file order.
//
// Each saved record's members are described once (Saved<T>::Members below) and every direction walks that one
// list: the layout (names and declared types), the object graph both ways (ToStream / FromStream) and the bytes
// both ways (ToBytes / FromBytes, what saving and loading use). The byte writer gives exactly the bytes
// nrbf::Write(ToStream()) gives; the byte reader fills the records in one pass over a flat table of the stream
// and leaves any stream in a form it does not expect to the object-graph path, which explains what is wrong.
#include "core/player_data.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "battle/modes/event_info_class.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/nrbf/flat.h"
#include "engine/nrbf/wire.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "heroes/item_stat.h"

namespace nrbf = engine::nrbf;
namespace flat = engine::nrbf::flat;
using nrbf::ObjectPtr;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

namespace {

// Class names in the stream.
constexpr const char* kPlayerData = PlayerData::kStreamClass;
constexpr const char* kHero = "CharacterCardInstance";
constexpr const char* kItem = "InventoryItemInstance";
constexpr const char* kItemStat = "ItemStat";
constexpr const char* kConsumable = "ConsumableItemInstance";
constexpr const char* kShopItem = "ShopItemInstance";
constexpr const char* kEvent = "EventInfoClass";
constexpr const char* kBattlePass = "BattlePass";
constexpr const char* kBattlePassReward = "BattlePassRewardItem";
constexpr const char* kMission = "Mission";
constexpr const char* kInboxItem = "InboxItem";
constexpr const char* kSummonPities = "SummonPities";

// An enumeration type of the stream; the writer tells them apart by address.
struct EnumClass {
  const char* name;
};
constexpr EnumClass kStatEnum{"ItemStat+Stat"};
constexpr EnumClass kItemSetEnum{"ItemSet"};
constexpr EnumClass kCurrencyEnum{"Currency"};
constexpr EnumClass kAccountStatusEnum{"PlayerScript+AccountStatus"};

TypeRef ClassType(const char* name) { return TypeRef::Class(name); }
TypeRef IntType() { return TypeRef::Of(PrimitiveType::Int32); }
TypeRef BoolType() { return TypeRef::Of(PrimitiveType::Boolean); }

nrbf::DateTime ToStream(const engine::DateTime& d) {
  return {d.Ticks(), static_cast<nrbf::DateTimeKind>(static_cast<std::uint8_t>(d.Kind()))};
}
engine::DateTime FromStream(const nrbf::DateTime& d) {
  return engine::DateTime(d.ticks, static_cast<engine::DateTimeKind>(static_cast<std::uint8_t>(d.kind)));
}

nrbf::Guid ToStream(const engine::Guid& g) {
  const engine::GuidFields f = g.Fields();
  nrbf::Guid out;
  out.a = static_cast<std::uint32_t>(f.a);
  out.b = static_cast<std::uint16_t>(f.b);
  out.c = static_cast<std::uint16_t>(f.c);
  out.d = {f.d, f.e, f.f, f.g, f.h, f.i, f.j, f.k};
  return out;
}
engine::Guid FromStream(const nrbf::Guid& g) {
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

// Declared types of list elements and dictionary values (made once: the walks ask for them per list).
template <class E>
struct Element;
template <class T>
struct Element<std::shared_ptr<T>> {
  static const TypeRef& Type() {
    static const TypeRef type = ClassType(Saved<T>::kClass);
    return type;
  }
};
template <>
struct Element<ItemStat> {
  static const TypeRef& Type() {
    static const TypeRef type = ClassType(kItemStat);
    return type;
  }
};
template <>
struct Element<int> {
  static const TypeRef& Type() {
    static const TypeRef type = IntType();
    return type;
  }
};
template <>
struct Element<bool> {
  static const TypeRef& Type() {
    static const TypeRef type = BoolType();
    return type;
  }
};
template <>
struct Element<std::string> {
  static const TypeRef& Type() {
    static const TypeRef type = TypeRef::Str();
    return type;
  }
};

// ---------------------------------------------------------------------------------------------------------------
// Layouts: a class record's name, library and members with their declared types, made once per shape. Each has a
// small number of its own, so a writer can remember per stream which record carried it.

struct Layout {
  std::string class_name;
  std::string library;  // empty: the system library
  std::vector<std::pair<std::string, TypeRef>> members;
  int index = 0;

  Layout(std::string name, std::string lib) : class_name(std::move(name)), library(std::move(lib)) {
    static std::atomic<int> count{0};
    index = count++;
  }
  void Add(std::string name, TypeRef type) { members.emplace_back(std::move(name), std::move(type)); }
};

// The declared type of an array member, as the stream names it.
TypeRef ArrayType(const TypeRef& element) {
  switch (element.kind) {
    case TypeRef::Kind::String: return TypeRef::StringArray();
    case TypeRef::Kind::Primitive: return TypeRef::PrimitiveArray(element.primitive);
    case TypeRef::Kind::SystemClass: return TypeRef::System(element.class_name + "[]");
    case TypeRef::Kind::Class: return TypeRef::Class(element.class_name + "[]", element.library);
    default: return TypeRef::ObjectArray();
  }
}

// Collects a record's members from its description.
class LayoutVisitor {
 public:
  explicit LayoutVisitor(Layout& layout) : layout_(layout) {}
  void Int(const char* n, const int&) { layout_.Add(n, IntType()); }
  void Bool(const char* n, const bool&) { layout_.Add(n, BoolType()); }
  void Float(const char* n, const float&) { layout_.Add(n, TypeRef::Of(PrimitiveType::Single)); }
  void Date(const char* n, const engine::DateTime&) { layout_.Add(n, TypeRef::Of(PrimitiveType::DateTime)); }
  void Str(const char* n, const std::string&) { layout_.Add(n, TypeRef::Str()); }
  void OptStr(const char* n, const std::optional<std::string>&) { layout_.Add(n, TypeRef::Str()); }
  template <class E>
  void Enum(const char* n, const EnumClass& e, const E&) {
    layout_.Add(n, nrbf::EnumType(e.name));
  }
  void Guid(const char* n, const engine::Guid&) { layout_.Add(n, nrbf::GuidType()); }
  template <class T>
  void Ref(const char* n, const std::shared_ptr<T>&) {
    layout_.Add(n, ClassType(Saved<T>::kClass));
  }
  void Stat(const char* n, const ItemStat&) { layout_.Add(n, ClassType(kItemStat)); }
  template <class E>
  void List(const char* n, const std::vector<E>&) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }
  template <class E>
  void List(const char* n, const std::optional<std::vector<E>>&) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }
  template <class T>
  void Map(const char* n, const std::optional<StringMap<T>>&) {
    layout_.Add(n, nrbf::StringDictionaryType(Element<T>::Type()));
  }
  void Set(const char* n, const std::optional<StringSet>&) { layout_.Add(n, nrbf::StringHashSetType()); }
  void Int0(const char* n) { layout_.Add(n, IntType()); }
  void False(const char* n) { layout_.Add(n, BoolType()); }
  template <class E>
  void NullList(const char* n, ElementTag<E>) {
    layout_.Add(n, nrbf::ListType(Element<E>::Type()));
  }

 private:
  Layout& layout_;
};

template <class T>
const Layout& RecordLayout() {
  static const Layout layout = [] {
    Layout l(Saved<T>::kClass, std::string(nrbf::kGameLibrary));
    LayoutVisitor v(l);
    const T record{};
    Saved<T>::Members(v, record);
    return l;
  }();
  return layout;
}

template <class E>
const Layout& ListLayout() {
  static const Layout layout = [] {
    const TypeRef& element = Element<E>::Type();
    Layout l(nrbf::ListType(element).class_name, "");
    l.Add("_items", ArrayType(element));
    l.Add("_size", IntType());
    l.Add("_version", IntType());
    return l;
  }();
  return layout;
}

const Layout& ComparerLayout() {
  static const Layout layout = [] {
    const TypeRef comparer = nrbf::MakeStringDictionary(BoolType(), {})->members[1].type;
    return Layout(comparer.class_name, "");
  }();
  return layout;
}

std::string PairClassName(const TypeRef& value) {
  const std::string dictionary = nrbf::StringDictionaryType(value).class_name;
  constexpr std::string_view kDictionary = "System.Collections.Generic.Dictionary`2";
  return "System.Collections.Generic.KeyValuePair`2" + dictionary.substr(kDictionary.size());
}

template <class T>
const Layout& DictionaryLayout(bool with_entries) {
  auto make = [](bool entries) {
    Layout l(nrbf::StringDictionaryType(Element<T>::Type()).class_name, "");
    l.Add("Version", IntType());
    l.Add("Comparer", TypeRef::System(ComparerLayout().class_name));
    l.Add("HashSize", IntType());
    if (entries) l.Add("KeyValuePairs", TypeRef::System(PairClassName(Element<T>::Type()) + "[]"));
    return l;
  };
  static const Layout empty = make(false), filled = make(true);
  return with_entries ? filled : empty;
}

template <class T>
const Layout& PairLayout() {
  static const Layout layout = [] {
    Layout l(PairClassName(Element<T>::Type()), "");
    l.Add("key", TypeRef::Str());
    l.Add("value", Element<T>::Type());
    return l;
  }();
  return layout;
}

const Layout& SetLayout(bool with_elements) {
  auto make = [](bool elements) {
    Layout l(nrbf::StringHashSetType().class_name, std::string(nrbf::kSystemCoreLibrary));
    l.Add("Version", IntType());
    l.Add("Comparer", TypeRef::System(ComparerLayout().class_name));
    l.Add("Capacity", IntType());
    if (elements) l.Add("Elements", TypeRef::StringArray());
    return l;
  };
  static const Layout empty = make(false), filled = make(true);
  return with_elements ? filled : empty;
}

const Layout& GuidLayout() {
  static const Layout layout = [] {
    Layout l("System.Guid", "");
    const Value sample = nrbf::GuidValue({});
    for (const nrbf::Member& m : sample.AsObject()->members) l.Add(m.name, m.type);
    return l;
  }();
  return layout;
}

const Layout& EnumLayout(const EnumClass& e) {
  auto make = [](const EnumClass& c) {
    Layout l(c.name, std::string(nrbf::kGameLibrary));
    l.Add("value__", IntType());
    return l;
  };
  static const Layout stat = make(kStatEnum), set = make(kItemSetEnum), currency = make(kCurrencyEnum),
                      status = make(kAccountStatusEnum);
  return &e == &kStatEnum ? stat : &e == &kItemSetEnum ? set : &e == &kCurrencyEnum ? currency : status;
}

// ---------------------------------------------------------------------------------------------------------------
// The object graph, both ways

class GraphWriter {
 public:
  // A record referred to from several places is built once; later references reuse the same stream object.
  template <class T>
  Value Shared(const std::shared_ptr<T>& record) {
    if (!record) return Value::Null();
    if (auto it = written_.find(record.get()); it != written_.end()) return Value::Obj(it->second);
    ObjectPtr obj = Build(*record);
    written_.emplace(record.get(), obj);
    return Value::Obj(obj);
  }

  template <class T>
  ObjectPtr Build(const T& record);

  template <class T>
  Value ElementValue(const std::shared_ptr<T>& r) {
    return Shared(r);
  }
  Value ElementValue(const ItemStat& s) { return Value::Obj(Build(s)); }
  Value ElementValue(int v) { return Value::Int32(v); }
  Value ElementValue(bool v) { return Value::Bool(v); }
  Value ElementValue(const std::string& s) { return Value::Str(s); }

  template <class E>
  Value ListOf(const std::vector<E>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& item : items) values.push_back(ElementValue(item));
    return Value::Obj(nrbf::MakeList(Element<E>::Type(), std::move(values)));
  }
  template <class T>
  Value MapOf(const StringMap<T>& map) {
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(map.size());
    for (const auto& [k, v] : map) entries.emplace_back(k, ElementValue(v));
    return Value::Obj(nrbf::MakeStringDictionary(Element<T>::Type(), std::move(entries)));
  }

 private:
  std::unordered_map<const void*, ObjectPtr> written_;
};

// Adds a record's members to its class record, with the layout's declared types.
class GraphMembers {
 public:
  GraphMembers(GraphWriter& w, nrbf::Object& o, const Layout& layout) : w_(w), o_(o), layout_(layout) {}
  void Int(const char* n, int v) { Add(n, Value::Int32(v)); }
  void Bool(const char* n, bool v) { Add(n, Value::Bool(v)); }
  void Float(const char* n, float v) { Add(n, Value::Single(v)); }
  void Date(const char* n, const engine::DateTime& d) { Add(n, Value::Date(ToStream(d))); }
  void Str(const char* n, const std::string& s) { Add(n, Value::Str(s)); }
  void OptStr(const char* n, const std::optional<std::string>& s) { Add(n, s ? Value::Str(*s) : Value::Null()); }
  template <class E>
  void Enum(const char* n, const EnumClass& e, E v) {
    Add(n, nrbf::MakeEnum(e.name, static_cast<int>(v)));
  }
  void Guid(const char* n, const engine::Guid& g) { Add(n, nrbf::GuidValue(ToStream(g))); }
  template <class T>
  void Ref(const char* n, const std::shared_ptr<T>& r) {
    Add(n, w_.Shared(r));
  }
  void Stat(const char* n, const ItemStat& s) { Add(n, Value::Obj(w_.Build(s))); }
  template <class E>
  void List(const char* n, const std::vector<E>& items) {
    Add(n, w_.ListOf(items));
  }
  template <class E>
  void List(const char* n, const std::optional<std::vector<E>>& items) {
    Add(n, items ? w_.ListOf(*items) : Value::Null());
  }
  template <class T>
  void Map(const char* n, const std::optional<StringMap<T>>& map) {
    Add(n, map ? w_.MapOf(*map) : Value::Null());
  }
  void Set(const char* n, const std::optional<StringSet>& set) {
    Add(n, set ? Value::Obj(nrbf::MakeStringHashSet(std::vector<std::string>(set->begin(), set->end())))
               : Value::Null());
  }
  void Int0(const char* n) { Add(n, Value::Int32(0)); }
  void False(const char* n) { Add(n, Value::Bool(false)); }
  template <class E>
  void NullList(const char* n, ElementTag<E>) {
    Add(n, Value::Null());
  }

 private:
  void Add(const char* n, Value v) { o_.Add(n, std::move(v), layout_.members[o_.members.size()].second); }
  GraphWriter& w_;
  nrbf::Object& o_;
  const Layout& layout_;
};

template <class T>
ObjectPtr GraphWriter::Build(const T& record) {
  const Layout& layout = RecordLayout<T>();
  auto o = nrbf::MakeObject(layout.class_name);
  o->members.reserve(layout.members.size());
  GraphMembers members(*this, *o, layout);
  Saved<T>::Members(members, record);
  return o;
}

class GraphReader {
 public:
  std::string error;

  bool Fail(std::string what) {
    if (error.empty()) error = std::move(what);
    return false;
  }

  // The class record a value holds, checked against the expected class; null for a null value (and for a wrong
  // kind, with the error set).
  const nrbf::Object* Record(const Value& v, const char* className, const std::string& where) {
    if (v.IsNull()) return nullptr;
    const nrbf::Object* o = v.AsObject();
    if (!o || o->class_name != className) {
      Fail(where + " is not a " + className + " record");
      return nullptr;
    }
    return o;
  }

  // A record reached from several places comes back as one object.
  template <class T>
  std::shared_ptr<T> Shared(const Value& v) {
    const nrbf::Object* o = Record(v, Saved<T>::kClass, Saved<T>::kClass);
    if (!o) return nullptr;
    if (auto it = read_.find(o); it != read_.end()) return std::static_pointer_cast<T>(it->second);
    auto record = std::make_shared<T>();
    read_.emplace(o, record);
    Fill(*o, *record);
    return record;
  }

  template <class T>
  void Fill(const nrbf::Object& o, T& record);

  ItemStat StatRecord(const Value& v) {
    ItemStat s;
    if (const nrbf::Object* o = Record(v, kItemStat, "an item stat")) Fill(*o, s);
    return s;
  }

  static std::string WrongType(const nrbf::Object& o, const char* name, const char* expected) {
    return "member " + std::string(name) + " of " + o.class_name + " is not " + expected;
  }

  // The items of a list member; nullopt for a null or absent member (and for a wrong kind, with the error set).
  std::optional<std::vector<Value>> ListItems(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    if (!v || v->IsNull()) return std::nullopt;
    auto items = nrbf::ReadList(*v);
    if (!items) Fail(WrongType(o, name, "a list"));
    return items;
  }

  // One list item into out: false (with the error set) when it is of the wrong kind. Empty slots of a list of
  // records hold no record and are dropped, so no list of the game ever holds a null.
  template <class T>
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<std::shared_ptr<T>>& out) {
    if (v.IsNull()) return true;
    if (!Record(v, Saved<T>::kClass, std::string(o.class_name) + "." + name)) return false;
    out.push_back(Shared<T>(v));
    return true;
  }
  bool Item(const nrbf::Object&, const char*, const Value& v, std::vector<ItemStat>& out) {
    if (!v.IsNull()) out.push_back(StatRecord(v));
    return true;
  }
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<int>& out) {
    const auto* i = v.As<std::int32_t>();
    if (!i) return Fail(WrongType(o, name, "a list of ints"));
    out.push_back(*i);
    return true;
  }
  bool Item(const nrbf::Object& o, const char* name, const Value& v, std::vector<std::string>& out) {
    if (v.IsNull()) {
      out.emplace_back();
    } else if (const auto* s = v.As<std::string>()) {
      out.push_back(*s);
    } else {
      return Fail(WrongType(o, name, "a list of strings"));
    }
    return true;
  }

  template <class E>
  std::optional<std::vector<E>> List(const nrbf::Object& o, const char* name) {
    auto items = ListItems(o, name);
    if (!items) return std::nullopt;
    std::vector<E> out;
    out.reserve(items->size());
    for (const Value& v : *items) {
      if (!Item(o, name, v, out)) return std::nullopt;
    }
    return out;
  }

  // Dictionary values: plain ones must be of the declared kind; a null record is no entry.
  bool Entry(const nrbf::Object& o, const char* name, const std::string& k, const Value& v, StringMap<bool>& out) {
    const bool* b = v.As<bool>();
    if (!b) return Fail(WrongType(o, name, "a dictionary of plain values"));
    out.set(k, *b);
    return true;
  }
  bool Entry(const nrbf::Object& o, const char* name, const std::string& k, const Value& v, StringMap<int>& out) {
    const std::int32_t* i = v.As<std::int32_t>();
    if (!i) return Fail(WrongType(o, name, "a dictionary of plain values"));
    out.set(k, *i);
    return true;
  }
  template <class T>
  bool Entry(const nrbf::Object&, const char*, const std::string& k, const Value& v,
             StringMap<std::shared_ptr<T>>& out) {
    if (auto record = Shared<T>(v)) out.set(k, std::move(record));
    return true;
  }

 private:
  std::unordered_map<const void*, std::shared_ptr<void>> read_;
};

// Reads a record's members from its class record by name: a member an older save lacks keeps its default.
class GraphMembersIn {
 public:
  GraphMembersIn(GraphReader& r, const nrbf::Object& o) : r_(r), o_(o) {}

  void Int(const char* n, int& out) { Plain<std::int32_t>(n, out, "an int"); }
  void Bool(const char* n, bool& out) { Plain<bool>(n, out, "a bool"); }
  void Float(const char* n, float& out) { Plain<float>(n, out, "a float"); }
  void Date(const char* n, engine::DateTime& out) {
    const Value* v = o_.Find(n);
    if (!v) return;
    if (const auto* d = v->As<nrbf::DateTime>()) {
      out = FromStream(*d);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "a date-time"));
    }
  }
  void OptStr(const char* n, std::optional<std::string>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) {
      out = std::nullopt;
    } else if (const auto* s = v->As<std::string>()) {
      out = *s;
    } else {
      out = std::nullopt;
      r_.Fail(GraphReader::WrongType(o_, n, "a string"));
    }
  }
  void Str(const char* n, std::string& out) {
    std::optional<std::string> s;
    OptStr(n, s);
    if (s) out = std::move(*s);
  }
  template <class E>
  void Enum(const char* n, const EnumClass&, E& out) {
    const Value* v = o_.Find(n);
    if (!v) return;
    if (const auto* i = v->As<std::int32_t>()) {
      out = static_cast<E>(*i);
    } else if (auto e = nrbf::ReadEnum(*v)) {
      out = static_cast<E>(*e);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "an enumeration value"));
    }
  }
  void Guid(const char* n, engine::Guid& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    if (auto g = nrbf::ReadGuid(*v)) {
      out = FromStream(*g);
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, "a GUID"));
    }
  }
  template <class T>
  void Ref(const char* n, std::shared_ptr<T>& out) {
    if (const Value* v = o_.Find(n)) out = r_.Shared<T>(*v);
  }
  void Stat(const char* n, ItemStat& out) {
    if (const Value* v = o_.Find(n); v && !v->IsNull()) out = r_.StatRecord(*v);
  }
  template <class E>
  void List(const char* n, std::vector<E>& out) {
    if (auto items = r_.List<E>(o_, n)) out = std::move(*items);
  }
  template <class E>
  void List(const char* n, std::optional<std::vector<E>>& out) {
    out = r_.List<E>(o_, n);
  }
  template <class T>
  void Map(const char* n, std::optional<StringMap<T>>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    auto entries = nrbf::ReadStringDictionary(*v);
    if (!entries) {
      r_.Fail(GraphReader::WrongType(o_, n, "a dictionary"));
      return;
    }
    StringMap<T> map;
    for (auto& [k, value] : *entries) {
      if (!r_.Entry(o_, n, k, value, map)) return;
    }
    out = std::move(map);
  }
  void Set(const char* n, std::optional<StringSet>& out) {
    const Value* v = o_.Find(n);
    if (!v || v->IsNull()) return;
    auto names = nrbf::ReadStringHashSet(*v);
    if (!names) {
      r_.Fail(GraphReader::WrongType(o_, n, "a set of strings"));
      return;
    }
    StringSet set;
    for (const auto& name : *names) set.insert(name);
    out = std::move(set);
  }
  void Int0(const char*) {}
  void False(const char*) {}
  template <class E>
  void NullList(const char*, ElementTag<E>) {}

 private:
  template <class W, class T>
  void Plain(const char* n, T& out, const char* expected) {
    const Value* v = o_.Find(n);
    if (!v) return;  // an older save without this member keeps the default
    if (const auto* x = v->As<W>()) {
      out = *x;
    } else {
      r_.Fail(GraphReader::WrongType(o_, n, expected));
    }
  }
  GraphReader& r_;
  const nrbf::Object& o_;
};

template <class T>
void GraphReader::Fill(const nrbf::Object& o, T& record) {
  GraphMembersIn members(*this, o);
  Saved<T>::Members(members, record);
}

// ---------------------------------------------------------------------------------------------------------------
// Bytes out: straight from the records into one buffer, record for record what nrbf::Write makes of the object
// graph (ids in the same order, records met by reference written after the one that met them, a layout written
// in full once and referred to after, strings written once and referred to after).

using nrbf::wire::Record;

class ByteWriter {
 public:
  using WriteFn = void (*)(ByteWriter&, const void*, std::int32_t);
  struct Pending {
    WriteFn write;
    const void* what;
    std::int32_t id;
  };
  // The writer's tables, kept from one save to the next so that they keep their room.
  struct Tables {
    std::vector<Pending> queue;
    std::unordered_map<std::string_view, std::int32_t> strings;
    std::unordered_map<const void*, std::int32_t> shared;
  };

  ByteWriter(std::vector<std::uint8_t>& out, Tables& tables)
      : out_(out), queue_(tables.queue), strings_(tables.strings), shared_(tables.shared) {
    layout_ids_.fill(0);
    queue_.clear();
    strings_.clear();
    shared_.clear();
  }

  bool Run(const PlayerData& d, std::string& error) {
    U8(static_cast<std::uint8_t>(Record::SerializedStreamHeader));
    I32(1);   // root id: the first id handed out
    I32(-1);  // header id
    I32(1);   // major version
    I32(0);   // minor version
    const std::int32_t root = NextId();
    WriteRecord<PlayerData>(*this, &d, root);
    while (head_ < queue_.size()) {
      const Pending next = queue_[head_++];
      next.write(*this, next.what, next.id);
    }
    U8(static_cast<std::uint8_t>(Record::MessageEnd));
    out_.Finish();
    if (!error_.empty()) {
      error = error_;
      return false;
    }
    return true;
  }

  // ---- the visitor: one member's value ----
  void Int(const char*, int v) { I32(v); }
  void Bool(const char*, bool v) { U8(v ? 1 : 0); }
  void Float(const char*, float v) { U32(std::bit_cast<std::uint32_t>(v)); }
  void Date(const char*, const engine::DateTime& d) {
    U64((static_cast<std::uint64_t>(d.Ticks()) & 0x3FFFFFFFFFFFFFFFull) |
        (static_cast<std::uint64_t>(static_cast<std::uint8_t>(d.Kind())) << 62));
  }
  void Str(const char*, const std::string& s) { String(s); }
  void OptStr(const char*, const std::optional<std::string>& s) {
    if (s) {
      String(*s);
    } else {
      Null();
    }
  }
  template <class E>
  void Enum(const char*, const EnumClass& e, E v) {
    Header(EnumLayout(e), -NextId());
    I32(static_cast<std::int32_t>(v));
  }
  void Guid(const char*, const engine::Guid& g) {
    const nrbf::Guid f = ToStream(g);
    Header(GuidLayout(), -NextId());
    U32(f.a);
    U16(f.b);
    U16(f.c);
    Put(f.d.data(), f.d.size());
  }
  template <class T>
  void Ref(const char*, const std::shared_ptr<T>& r) {
    SharedRef(r);
  }
  void Stat(const char*, const ItemStat& s) { Later(&WriteRecord<ItemStat>, &s); }
  template <class E>
  void List(const char*, const std::vector<E>& items) {
    Later(&WriteList<E>, &items);
  }
  template <class E>
  void List(const char*, const std::optional<std::vector<E>>& items) {
    if (items) {
      Later(&WriteList<E>, &*items);
    } else {
      Null();
    }
  }
  template <class T>
  void Map(const char*, const std::optional<StringMap<T>>& map) {
    if (map) {
      Later(&WriteMap<T>, &*map);
    } else {
      Null();
    }
  }
  void Set(const char*, const std::optional<StringSet>& set) {
    if (set) {
      Later(&WriteSet, &*set);
    } else {
      Null();
    }
  }
  void Int0(const char*) { I32(0); }
  void False(const char*) { U8(0); }
  template <class E>
  void NullList(const char*, ElementTag<E>) {
    Null();
  }

 private:
  // ---- raw output (inlined, as in wire::Output: this file is too large for the compiler to inline them itself)
  [[gnu::always_inline]] void Put(const void* p, std::size_t n) { out_.Put(p, n); }
  [[gnu::always_inline]] void U8(std::uint8_t v) { out_.U8(v); }
  [[gnu::always_inline]] void U16(std::uint16_t v) { out_.U16(v); }
  [[gnu::always_inline]] void U32(std::uint32_t v) { out_.U32(v); }
  [[gnu::always_inline]] void U64(std::uint64_t v) { out_.U64(v); }
  [[gnu::always_inline]] void I32(std::int32_t v) { out_.I32(v); }
  void Text(std::string_view s) {
    if (!nrbf::wire::PutText(out_, s) && error_.empty()) error_ = "string too long";
  }
  void Null() { U8(static_cast<std::uint8_t>(Record::ObjectNull)); }
  void Reference(std::int32_t id) {
    U8(static_cast<std::uint8_t>(Record::MemberReference));
    I32(id);
  }

  std::int32_t NextId() { return ++last_id_; }

  // A record met by reference: its id now, its bytes after the record being written.
  void Later(WriteFn write, const void* what) {
    const std::int32_t id = NextId();
    queue_.push_back(Pending{write, what, id});
    Reference(id);
  }
  // A shared record: written once, every later meeting refers to it.
  template <class T>
  void SharedRef(const std::shared_ptr<T>& r) {
    if (!r) {
      Null();
      return;
    }
    auto [it, added] = shared_.try_emplace(r.get(), 0);
    if (added) {
      it->second = NextId();
      queue_.push_back(Pending{&WriteRecord<T>, r.get(), it->second});
    }
    Reference(it->second);
  }
  void String(std::string_view s) {
    auto [it, added] = strings_.try_emplace(s, 0);
    if (!added) {
      Reference(it->second);
      return;
    }
    it->second = NextId();
    U8(static_cast<std::uint8_t>(Record::BinaryObjectString));
    I32(it->second);
    Text(s);
  }

  std::int32_t LibraryId(std::string_view name) {
    for (const auto& [known, id] : libraries_) {
      if (known == name) return id;
    }
    const std::int32_t id = NextId();
    libraries_.emplace_back(std::string(name), id);
    U8(static_cast<std::uint8_t>(Record::BinaryLibrary));
    I32(id);
    Text(name);
    return id;
  }

  void TypeInfo(const TypeRef& t) {
    nrbf::wire::PutTypeInfo(out_, t, [this](const std::string& library) { return LibraryId(library); });
  }

  // A class record's opening: the layout in full the first time, after that a reference to the first record.
  void Header(const Layout& layout, std::int32_t id) {
    std::int32_t& known = layout_ids_.at(static_cast<std::size_t>(layout.index));
    if (known != 0) {
      U8(static_cast<std::uint8_t>(Record::ClassWithId));
      I32(id);
      I32(known);
      return;
    }
    known = id;
    // Libraries are announced before the record that names them.
    const bool system = layout.library.empty();
    if (!system) LibraryId(layout.library);
    for (const auto& [name, type] : layout.members) {
      if (type.kind == TypeRef::Kind::Class) LibraryId(type.library);
    }
    U8(static_cast<std::uint8_t>(system ? Record::SystemClassWithMembersAndTypes : Record::ClassWithMembersAndTypes));
    I32(id);
    Text(layout.class_name);
    I32(static_cast<std::int32_t>(layout.members.size()));
    for (const auto& [name, type] : layout.members) Text(name);
    for (const auto& [name, type] : layout.members) U8(static_cast<std::uint8_t>(type.kind));
    for (const auto& [name, type] : layout.members) TypeInfo(type);
    if (!system) I32(LibraryId(layout.library));
  }

  // A run of empty slots in an array.
  void NullRun(std::size_t n) { nrbf::wire::PutNullRun(out_, n); }

  // ---- records met by reference ----

  template <class T>
  static void WriteRecord(ByteWriter& w, const void* what, std::int32_t id) {
    w.Header(RecordLayout<T>(), id);
    Saved<T>::Members(w, *static_cast<const T*>(what));
  }

  template <class E>
  static void WriteList(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& items = *static_cast<const std::vector<E>*>(what);
    w.Header(ListLayout<E>(), id);
    w.Later(&WriteListItems<E>, what);
    w.I32(static_cast<std::int32_t>(items.size()));  // _size
    w.I32(static_cast<std::int32_t>(items.size()));  // _version
  }

  // One element of an array of references.
  template <class T>
  static bool Empty(const std::shared_ptr<T>& r) {
    return !r;
  }
  template <class E>
  static bool Empty(const E&) {
    return false;
  }
  template <class T>
  void ArrayElement(const std::shared_ptr<T>& r) {
    SharedRef(r);
  }
  void ArrayElement(const ItemStat& s) { Later(&WriteRecord<ItemStat>, &s); }
  void ArrayElement(const std::string& s) { String(s); }

  // The list's array at its capacity, the spare room empty (zero for ints), as the platform keeps it.
  template <class E>
  static void WriteListItems(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& items = *static_cast<const std::vector<E>*>(what);
    const std::size_t capacity = nrbf::ListCapacityFor(items.size());
    const TypeRef& element = Element<E>::Type();
    if constexpr (std::is_same_v<E, int>) {
      w.U8(static_cast<std::uint8_t>(Record::ArraySinglePrimitive));
      w.I32(id);
      w.I32(static_cast<std::int32_t>(capacity));
      w.U8(static_cast<std::uint8_t>(PrimitiveType::Int32));
      for (int v : items) w.I32(v);
      for (std::size_t i = items.size(); i < capacity; ++i) w.I32(0);
      return;
    } else {
      if constexpr (std::is_same_v<E, std::string>) {
        w.U8(static_cast<std::uint8_t>(Record::ArraySingleString));
        w.I32(id);
        w.I32(static_cast<std::int32_t>(capacity));
      } else {
        w.LibraryId(element.library);
        w.U8(static_cast<std::uint8_t>(Record::BinaryArray));
        w.I32(id);
        w.U8(static_cast<std::uint8_t>(nrbf::wire::ArrayShape::Single));
        w.I32(1);  // rank
        w.I32(static_cast<std::int32_t>(capacity));
        w.U8(static_cast<std::uint8_t>(element.kind));
        w.TypeInfo(element);
      }
      std::size_t nulls = 0;
      for (const E& item : items) {
        if (Empty(item)) {
          ++nulls;
          continue;
        }
        w.NullRun(nulls);
        nulls = 0;
        w.ArrayElement(item);
      }
      w.NullRun(nulls + capacity - items.size());
    }
  }

  // Dictionary<string, T>: entries in the map's order, the comparer as a record of its own.
  template <class T>
  static void WriteMap(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& map = *static_cast<const StringMap<T>*>(what);
    w.Header(DictionaryLayout<T>(!map.empty()), id);
    w.I32(static_cast<std::int32_t>(map.size()));  // Version
    w.Later(&WriteComparer, nullptr);
    w.I32(nrbf::HashSizeFor(map.size()));
    if (!map.empty()) w.Later(&WritePairs<T>, what);
  }

  static void WriteComparer(ByteWriter& w, const void*, std::int32_t id) { w.Header(ComparerLayout(), id); }

  void PairValue(bool v) { U8(v ? 1 : 0); }
  void PairValue(int v) { I32(v); }
  template <class T>
  void PairValue(const std::shared_ptr<T>& r) {
    SharedRef(r);
  }

  template <class T>
  static void WritePairs(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& map = *static_cast<const StringMap<T>*>(what);
    const Layout& pair = PairLayout<T>();
    w.U8(static_cast<std::uint8_t>(Record::BinaryArray));
    w.I32(id);
    w.U8(static_cast<std::uint8_t>(nrbf::wire::ArrayShape::Single));
    w.I32(1);  // rank
    w.I32(static_cast<std::int32_t>(map.size()));
    w.U8(static_cast<std::uint8_t>(TypeRef::Kind::SystemClass));
    w.Text(pair.class_name);
    for (const auto& [key, value] : map) {
      w.Header(pair, -w.NextId());
      w.String(key);
      w.PairValue(value);
    }
  }

  static void WriteSet(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& set = *static_cast<const StringSet*>(what);
    w.Header(SetLayout(!set.empty()), id);
    w.I32(static_cast<std::int32_t>(set.size()));  // Version
    w.Later(&WriteComparer, nullptr);
    w.I32(nrbf::HashSizeFor(set.size()));  // Capacity
    if (!set.empty()) w.Later(&WriteSetElements, what);
  }

  static void WriteSetElements(ByteWriter& w, const void* what, std::int32_t id) {
    const auto& set = *static_cast<const StringSet*>(what);
    w.U8(static_cast<std::uint8_t>(Record::ArraySingleString));
    w.I32(id);
    w.I32(static_cast<std::int32_t>(set.size()));
    for (const std::string& s : set) w.String(s);
  }

  nrbf::wire::Output out_;
  std::string error_;
  std::int32_t last_id_ = 0;
  std::vector<Pending>& queue_;
  std::size_t head_ = 0;
  std::unordered_map<std::string_view, std::int32_t>& strings_;  // views into the records being written
  std::unordered_map<const void*, std::int32_t>& shared_;
  std::vector<std::pair<std::string, std::int32_t>> libraries_;
  std::array<std::int32_t, 256> layout_ids_{};  // by Layout::index; the game has about forty layouts
};

// ---------------------------------------------------------------------------------------------------------------
// Bytes in: the records filled straight from the flat table of the stream. It takes what the object-graph path
// takes and gives the same records, for streams in the forms this build and the reference serializer write
// (records in any order, members of older builds missing or in another order, unknown plain members). Anything
// else refuses the fast path, and the caller reads the stream through the object graph, which either takes it
// or says what is wrong: a record of a class or kind other than declared, a member declared with another type, a
// reference nowhere to be found, a record that nothing reaches (so there can be no cycle), a repeated key.

class ByteReader {
 public:
  ByteReader(const flat::Document& doc, const nrbf::ReadOptions& options)
      : doc_(doc), options_(options), string_bytes_(doc.string_bytes) {
    records_.resize(doc.objects.size());
    reached_objects_.assign(doc.objects.size(), 0);
    reached_arrays_.assign(doc.arrays.size(), 0);
    bindings_.assign(doc.layouts.size(), Binding{});
  }

  std::shared_ptr<PlayerData> Run() {
    const flat::Entity root = doc_.Find(doc_.root_id);
    if (root.kind != flat::Kind::Object) return nullptr;
    // A record that holds none of the player record's members is no account: left to the object graph to say so.
    std::uint32_t map = 0;
    const Layout& layout = RecordLayout<PlayerData>();
    if (!Bind(doc_.objects[root.index].layout, layout, false, map)) return nullptr;
    const auto first = map_.begin() + static_cast<std::ptrdiff_t>(map);
    if (std::all_of(first, first + static_cast<std::ptrdiff_t>(layout.members.size()),
                    [](std::int32_t at) { return at < 0; })) {
      return nullptr;
    }
    auto d = std::make_shared<PlayerData>();
    if (!Fill<PlayerData>(root.index, *d)) return nullptr;
    // Everything in the stream must hang from the root, as in any file the game or the platform writes.
    if (objects_reached_ != doc_.objects.size() || arrays_reached_ != doc_.arrays.size()) return nullptr;
    return d;
  }

  // ---- the visitor: one member's value from its slot ----
  void Int(const char*, int& out) {
    if (const flat::Slot* s = Next()) out = static_cast<std::int32_t>(doc_.Bits<4>(*s));
  }
  void Bool(const char*, bool& out) {
    if (const flat::Slot* s = Next()) out = doc_.Bits<1>(*s) != 0;
  }
  void Float(const char*, float& out) {
    if (const flat::Slot* s = Next()) out = std::bit_cast<float>(static_cast<std::uint32_t>(doc_.Bits<4>(*s)));
  }
  void Date(const char*, engine::DateTime& out) {
    if (const flat::Slot* s = Next()) {
      const std::uint64_t raw = doc_.Bits<8>(*s);
      // Kind 3 is a local time in the repeated hour of a daylight-saving change: still local.
      const auto kind = static_cast<std::uint8_t>(std::min<std::uint64_t>(raw >> 62, 2));
      out = engine::DateTime(static_cast<std::int64_t>(raw & 0x3FFFFFFFFFFFFFFFull),
                             static_cast<engine::DateTimeKind>(kind));
    }
  }
  void Str(const char*, std::string& out) {
    if (const flat::Slot* s = Next(); s && s->tag != flat::Tag::Null) Text(*s, out);
  }
  void OptStr(const char*, std::optional<std::string>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) {
      out = std::nullopt;
      return;
    }
    out.emplace();
    Text(*s, *out);
  }
  template <class E>
  void Enum(const char*, const EnumClass& e, E& out) {
    const flat::Slot* s = Next();
    if (!s) return;
    std::uint32_t first = 0;
    if (s->tag != flat::Tag::Inline || !Exactly(s->value, EnumLayout(e), first)) {
      ok_ = false;
      return;
    }
    out = static_cast<E>(static_cast<std::int32_t>(doc_.Bits<4>(doc_.slots[first])));
  }
  void Guid(const char*, engine::Guid& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    std::uint32_t first = 0;
    if (s->tag != flat::Tag::Inline || !Exactly(s->value, GuidLayout(), first)) {
      ok_ = false;
      return;
    }
    nrbf::Guid g;
    g.a = static_cast<std::uint32_t>(doc_.Bits<4>(doc_.slots[first]));
    g.b = static_cast<std::uint16_t>(doc_.Bits<2>(doc_.slots[first + 1]));
    g.c = static_cast<std::uint16_t>(doc_.Bits<2>(doc_.slots[first + 2]));
    for (std::size_t i = 0; i < 8; ++i) g.d[i] = static_cast<std::uint8_t>(doc_.Bits<1>(doc_.slots[first + 3 + i]));
    out = FromStream(g);
  }
  template <class T>
  void Ref(const char*, std::shared_ptr<T>& out) {
    if (const flat::Slot* s = Next()) out = Shared<T>(*s);
  }
  void Stat(const char*, ItemStat& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    StatRecord(*s, out);
  }
  template <class E>
  void List(const char*, std::vector<E>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    ListOf(*s, out);
  }
  template <class E>
  void List(const char*, std::optional<std::vector<E>>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) {
      out = std::nullopt;
      return;
    }
    out.emplace();
    ListOf(*s, *out);
  }
  template <class T>
  void Map(const char*, std::optional<StringMap<T>>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    out.emplace();
    MapOf(*s, *out);
  }
  void Set(const char*, std::optional<StringSet>& out) {
    const flat::Slot* s = Next();
    if (!s || s->tag == flat::Tag::Null) return;
    out.emplace();
    SetOf(*s, *out);
  }
  void Int0(const char*) { Next(); }
  void False(const char*) { Next(); }
  template <class E>
  void NullList(const char*, ElementTag<E>) {
    // Never read: nothing may hang from it.
    if (const flat::Slot* s = Next(); s && s->tag != flat::Tag::Null) ok_ = false;
  }

 private:
  // Which member of the stream's layout each described member is (-1: the stream lacks it).
  struct Binding {
    const Layout* layout = nullptr;
    std::uint32_t first = 0;  // in map_
  };

  // Where in map_ the record's members are found in this stream layout, bound by name once per layout; false
  // when the class differs or a member the record describes is declared with another type than ours. Exact:
  // the platform's own records, member for member.
  bool Bind(std::uint32_t layout_index, const Layout& ours, bool exact, std::uint32_t& map) {
    Binding& b = bindings_[layout_index];
    map = b.first;
    if (b.layout == &ours) return true;
    if (b.layout != nullptr) return false;
    const flat::Layout& theirs = doc_.layouts[layout_index];
    if (theirs.class_name != ours.class_name) return false;
    if (exact && theirs.count != ours.members.size()) return false;
    const auto first = static_cast<std::uint32_t>(map_.size());
    for (std::size_t i = 0; i < ours.members.size(); ++i) {
      const auto& [name, type] = ours.members[i];
      std::int32_t found = -1;
      for (std::uint32_t j = 0; j < theirs.count; ++j) {
        if (doc_.members[theirs.first + j].name == name) {
          found = static_cast<std::int32_t>(j);
          break;
        }
      }
      if (exact && found != static_cast<std::int32_t>(i)) return false;
      if (found >= 0 && !doc_.members[theirs.first + static_cast<std::uint32_t>(found)].type.Is(type)) return false;
      map_.push_back(found);
    }
    b.layout = &ours;
    b.first = first;
    map = first;
    return true;
  }

  // An object of exactly this platform layout, marked reached; first is its first member slot.
  bool Exactly(std::uint32_t object, const Layout& layout, std::uint32_t& first) {
    const flat::ObjectRow& row = doc_.objects[object];
    std::uint32_t map = 0;
    if (!Bind(row.layout, layout, true, map)) return false;
    Reach(object);
    first = row.first;
    return true;
  }

  // The object a reference slot points at (no inline records where the platform writes references).
  bool Referenced(const flat::Slot& s, std::uint32_t& object) {
    if (s.tag != flat::Tag::Reference) return false;
    const flat::Entity e = doc_.Find(static_cast<std::int32_t>(s.value));
    if (e.kind != flat::Kind::Object) return false;
    object = e.index;
    return true;
  }

  void Reach(std::uint32_t object) {
    if (!reached_objects_[object]) {
      reached_objects_[object] = 1;
      ++objects_reached_;
    }
  }

  const flat::Slot* Next() {
    const std::int32_t at = map_[cursor_.map + cursor_.i++];
    return at < 0 ? nullptr : &doc_.slots[cursor_.first + static_cast<std::uint32_t>(at)];
  }

  template <class T>
  bool Fill(std::uint32_t object, T& record) {
    const flat::ObjectRow& row = doc_.objects[object];
    std::uint32_t map = 0;
    if (!Bind(row.layout, RecordLayout<T>(), false, map)) return ok_ = false;
    Reach(object);
    const Cursor saved = cursor_;
    cursor_ = Cursor{map, row.first, 0};
    Saved<T>::Members(*this, record);
    cursor_ = saved;
    return ok_;
  }

  // A record reached from several places comes back as one object.
  template <class T>
  std::shared_ptr<T> Shared(const flat::Slot& s) {
    if (s.tag == flat::Tag::Null) return nullptr;
    std::uint32_t object = 0;
    if (!Referenced(s, object) || doc_.layouts[doc_.objects[object].layout].class_name != Saved<T>::kClass) {
      ok_ = false;
      return nullptr;
    }
    if (records_[object]) return std::static_pointer_cast<T>(records_[object]);
    auto record = std::make_shared<T>();
    records_[object] = record;
    Fill(object, *record);
    return record;
  }

  void StatRecord(const flat::Slot& s, ItemStat& out) {
    std::uint32_t object = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    Fill(object, out);
  }

  void Text(const flat::Slot& s, std::string& out) {
    if (s.tag == flat::Tag::String) {
      out.assign(doc_.Text(s.value));
      return;
    }
    const flat::Entity e = s.tag == flat::Tag::Reference ? doc_.Find(static_cast<std::int32_t>(s.value)) : flat::Entity{};
    if (e.kind != flat::Kind::String) {
      ok_ = false;
      return;
    }
    // Each reference to a string counts against the text limit, as the object graph would copy it.
    const std::string_view text = doc_.Text(e.index);
    if (text.size() > options_.max_string_bytes - string_bytes_) {
      ok_ = false;
      return;
    }
    string_bytes_ += text.size();
    out.assign(text);
  }

  // The array a reference slot points at, of exactly this element type, marked reached.
  const flat::ArrayRow* ArrayOf(const flat::Slot& s, const TypeRef& element) {
    if (s.tag != flat::Tag::Reference) return nullptr;
    const flat::Entity e = doc_.Find(static_cast<std::int32_t>(s.value));
    if (e.kind != flat::Kind::Array || !doc_.arrays[e.index].element.Is(element)) return nullptr;
    if (!reached_arrays_[e.index]) {
      reached_arrays_[e.index] = 1;
      ++arrays_reached_;
    }
    return &doc_.arrays[e.index];
  }

  template <class T>
  void ListItem(const flat::Slot& s, std::vector<std::shared_ptr<T>>& out) {
    // An empty slot in a saved list holds no record: it is dropped, so no list of the game ever holds a null.
    if (s.tag == flat::Tag::Null) return;
    if (auto r = Shared<T>(s)) out.push_back(std::move(r));
  }
  void ListItem(const flat::Slot& s, std::vector<ItemStat>& out) {
    if (s.tag == flat::Tag::Null) return;
    StatRecord(s, out.emplace_back());
  }
  void ListItem(const flat::Slot& s, std::vector<int>& out) {
    out.push_back(static_cast<std::int32_t>(doc_.Bits<4>(s)));
  }
  void ListItem(const flat::Slot& s, std::vector<std::string>& out) {
    std::string& text = out.emplace_back();
    if (s.tag != flat::Tag::Null) Text(s, text);
  }

  template <class E>
  void ListOf(const flat::Slot& s, std::vector<E>& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object) || !Exactly(object, ListLayout<E>(), first)) {
      ok_ = false;
      return;
    }
    const flat::Slot& items = doc_.slots[first];
    const auto size = static_cast<std::int32_t>(doc_.Bits<4>(doc_.slots[first + 1]));
    if (size < 0) {
      ok_ = false;
      return;
    }
    if (items.tag == flat::Tag::Null) {
      if (size != 0) ok_ = false;
      return;
    }
    const flat::ArrayRow* array = ArrayOf(items, Element<E>::Type());
    if (!array || static_cast<std::uint32_t>(size) > array->length) {
      ok_ = false;
      return;
    }
    out.reserve(static_cast<std::size_t>(size));
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(size) && ok_; ++i) ListItem(doc_.slots[array->first + i], out);
  }

  // The comparer record of a dictionary or hash set (a singleton the reference serializer may share).
  bool Comparer(const flat::Slot& s) {
    std::uint32_t object = 0, first = 0;
    return Referenced(s, object) && Exactly(object, ComparerLayout(), first);
  }

  bool PairValue(const flat::Slot& s, bool& out) {
    out = doc_.Bits<1>(s) != 0;
    return true;
  }
  bool PairValue(const flat::Slot& s, int& out) {
    out = static_cast<std::int32_t>(doc_.Bits<4>(s));
    return true;
  }
  template <class T>
  bool PairValue(const flat::Slot& s, std::shared_ptr<T>& out) {
    out = s.tag == flat::Tag::Null ? nullptr : Shared<T>(s);
    return out != nullptr;  // an entry without a record is left to the object graph
  }

  template <class T>
  void MapOf(const flat::Slot& s, StringMap<T>& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    const bool with_entries = doc_.layouts[doc_.objects[object].layout].count == 4;
    if (!Exactly(object, DictionaryLayout<T>(with_entries), first) || !Comparer(doc_.slots[first + 1])) {
      ok_ = false;
      return;
    }
    if (!with_entries || doc_.slots[first + 3].tag == flat::Tag::Null) return;
    const Layout& pair = PairLayout<T>();
    static const TypeRef pair_type = TypeRef::System(pair.class_name);
    const flat::ArrayRow* array = ArrayOf(doc_.slots[first + 3], pair_type);
    if (!array) {
      ok_ = false;
      return;
    }
    std::string key;
    for (std::uint32_t i = 0; i < array->length && ok_; ++i) {
      const flat::Slot& entry = doc_.slots[array->first + i];
      std::uint32_t at = 0;
      if (entry.tag != flat::Tag::Inline || !Exactly(entry.value, pair, at) || doc_.slots[at].tag == flat::Tag::Null) {
        ok_ = false;
        return;
      }
      Text(doc_.slots[at], key);
      T value{};
      // The platform refuses the same key twice.
      if (!ok_ || out.contains(key) || !PairValue(doc_.slots[at + 1], value)) {
        ok_ = false;
        return;
      }
      out.set(key, std::move(value));
    }
  }

  void SetOf(const flat::Slot& s, StringSet& out) {
    std::uint32_t object = 0, first = 0;
    if (!Referenced(s, object)) {
      ok_ = false;
      return;
    }
    const bool with_elements = doc_.layouts[doc_.objects[object].layout].count == 4;
    if (!Exactly(object, SetLayout(with_elements), first) || !Comparer(doc_.slots[first + 1])) {
      ok_ = false;
      return;
    }
    if (!with_elements || doc_.slots[first + 3].tag == flat::Tag::Null) return;
    const flat::ArrayRow* array = ArrayOf(doc_.slots[first + 3], TypeRef::Str());
    if (!array) {
      ok_ = false;
      return;
    }
    std::string text;
    for (std::uint32_t i = 0; i < array->length && ok_; ++i) {
      const flat::Slot& element = doc_.slots[array->first + i];
      if (element.tag == flat::Tag::Null) {
        ok_ = false;
        return;
      }
      Text(element, text);
      out.insert(text);
    }
  }

  struct Cursor {
    std::uint32_t map = 0;  // in map_
    std::uint32_t first = 0;
    std::uint32_t i = 0;
  };

  const flat::Document& doc_;
  const nrbf::ReadOptions& options_;
  std::size_t string_bytes_ = 0;
  bool ok_ = true;
  Cursor cursor_;
  std::vector<std::shared_ptr<void>> records_;  // by object: the record made of it
  std::vector<std::uint8_t> reached_objects_;
  std::vector<std::uint8_t> reached_arrays_;
  std::size_t objects_reached_ = 0;
  std::size_t arrays_reached_ = 0;
  std::vector<Binding> bindings_;  // by stream layout
  std::vector<std::int32_t> map_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------------

PlayerData::PlayerData(const PlayerScript& p)
    : buttonClicked(0),
      accountCreationDate(p.accountCreationDate),
      characterCards(p.CharacterCards),
      storyPartyCards(p.PartyCards),
      inventoryItems(p.InventoryItems),
      ConsumableItems(p.ConsumableItems),
      gemShopItems(p.GemShopItems),
      goldShopItems(p.GoldShopItems),
      arenaShopItems(p.ArenaShopItems),
      arenaWeekFinished(p.arenaWeekFinished),
      arenaDayFinished(p.arenaDayFinished),
      arenaTokens(p.arenaTokens),
      currentArenaPoints(p.currentArenaPoints),
      arenaTickets(p.arenaTickets),
      arenaWins(p.arenaWins),
      arenaDefeats(p.arenaDefeats),
      arenaConsecutiveWins(p.arenaConsecutiveWins),
      acquiredHeroes(p.acquiredHeroes),
      diamonds(p.diamonds),
      diamondsSpentDuringRechargeEvent(p.diamondsSpentDuringRechargeEvent),
      inventorySlotsCount(p.inventorySlotsCount),
      characterSlotsCount(p.characterSlotsCount),
      level(p.level),
      currentXP(p.currentXP),
      nextLevelXP(p.nextLevelXP),
      gold(p.gold),
      stamina(p.stamina),
      maxStamina(p.maxStamina),
      missionStamina(p.missionStamina),
      highestClearedStage(p.highestClearedStage),
      skipOldStory(p.skipOldStory),
      currentTowerStage(p.currentTowerStage),
      lastStaminaIncrease(p.lastStaminaIncrease),
      currentlyActiveEventList(p.currentlyActiveEventList),
      currentlyActiveBattlePass(p.currentlyActiveBattlePass),
      heroSorting(p.heroSorting),
      heroSortAscending(p.heroSortAscending),
      autoBattleOn(p.autoBattleOn),
      mainVolume(p.mainVolume),
      playerID(p.playerID),
      playerName(p.playerName),
      EulaAccepted(p.EulaAccepted),
      ScuffedWarningAccepted(p.ScuffedWarningAccepted),
      shoppingDataList(p.shoppingDataList),
      shoppingDataListToSend(p.shoppingDataListToSend),
      tutorialFinished(p.tutorialFinished),
      tutorialLevel(p.tutorialLevel),
      variousBoolDictionary(p.variousBoolDictionary),
      previousMaxHeroLevel(p.previousMaxHeroLevel),
      stageStarsList(p.stageStarsList),
      specialStarsDict(p.specialStarsDict),
      dailyMissionList(p.dailyMissionList),
      weeklyMissionList(p.weeklyMissionList),
      campaignMissionList(p.campaignMissionList),
      challengeMissionList(p.challengeMissionList),
      dailyMissionSetDate(p.dailyMissionSetDate),
      weeklyMissionSetDate(p.weeklyMissionSetDate),
      dailyTotalClaimed(p.dailyTotalClaimed),
      weeklyTotalClaimed(p.weeklyTotalClaimed),
      dailyStaminaAds(p.dailyStaminaAds),
      dailyGoldStageClears(p.dailyGoldStageClears),
      dailyXPStageClears(p.dailyXPStageClears),
      magicMineEntries(p.magicMineEntries),
      starShardEntries(p.starShardEntries),
      starShardClears(p.starShardClears),
      monthlyRewardsEndDate(p.monthlyRewardsEndDate),
      monthlyLoginDays(p.monthlyLoginDays),
      internalInboxToDeliverList(p.internalInboxToDeliverList),
      inboxItemList(p.inboxItemList),
      accountStatus(p.accountStatus),
      summonPities(p.summonPities) {}

const std::vector<std::string>& PlayerData::StreamClassNames() {
  static const std::vector<std::string> kNames = {
      kPlayerData,     kHero,       kItem,          kItemStat,         kStatEnum.name, kItemSetEnum.name,
      kConsumable,     kShopItem,   kCurrencyEnum.name, kEvent,        kBattlePass,    kBattlePassReward,
      kMission,        kInboxItem,  kSummonPities,  kAccountStatusEnum.name};
  return kNames;
}

engine::nrbf::ObjectPtr PlayerData::ToStream() const {
  GraphWriter w;
  return w.Build(*this);
}

std::shared_ptr<PlayerData> PlayerData::FromStream(const engine::nrbf::Value& root, std::string& error) {
  const nrbf::Object* o = root.AsObject();
  if (!o || o->class_name != kPlayerData) {
    error = o ? "the file holds a " + o->class_name + " record, not a player record"
              : "the file's root is not a player record";
    return nullptr;
  }
  // A record that holds none of the player record's members (a foreign or an emptied one) is no account;
  // one that lacks only some (an older save) reads with defaults.
  static const std::unordered_set<std::string> kMemberNames = [] {
    std::unordered_set<std::string> names;
    for (const auto& [name, type] : RecordLayout<PlayerData>().members) names.insert(name);
    return names;
  }();
  if (std::none_of(o->members.begin(), o->members.end(),
                   [](const nrbf::Member& m) { return kMemberNames.contains(m.name); })) {
    error = "the player record holds none of its members";
    return nullptr;
  }
  GraphReader r;
  auto d = std::make_shared<PlayerData>();
  r.Fill(*o, *d);
  if (!r.error.empty()) {
    error = r.error;
    return nullptr;
  }
  return d;
}

bool PlayerData::ToBytes(std::vector<std::uint8_t>& bytes, std::string& error) const {
  thread_local ByteWriter::Tables tables;
  return ByteWriter(bytes, tables).Run(*this, error);
}

std::shared_ptr<PlayerData> PlayerData::FromBytes(std::span<const std::uint8_t> bytes,
                                                  const engine::nrbf::ReadOptions& options) {
  flat::Document doc;
  if (!doc.Parse(bytes, options)) return nullptr;
  return ByteReader(doc, options).Run();
}

int PlayerData::LinkTemplates() const {
  int missing = 0;
  auto hero = [&missing](const std::shared_ptr<CharacterCardInstance>& c) {
    if (!c) return;
    c->cardTemplate = engine::Resources::Load<CardCharacter>("CardCharacters/" + c->cardName);
    if (!c->cardTemplate) {
      ++missing;
      engine::LogError("No hero template CardCharacters/", c->cardName, "; the hero is kept as saved");
    }
  };
  auto item = [&missing](const std::shared_ptr<InventoryItemInstance>& i) {
    if (!i || i->itemTemplate) return;  // a worn item is also listed: link it once
    i->itemTemplate = engine::Resources::Load<Item>("InventoryItems/" + i->itemName);
    if (!i->itemTemplate) {
      ++missing;
      engine::LogError("No item template InventoryItems/", i->itemName, "; the item is kept as saved");
    }
  };
  auto offers = [](const std::optional<ShopItemList>& list) {
    if (!list) return;
    for (const auto& offer : *list)
      if (offer) offer->UpdateTemplate();
  };
  for (const auto* list : {&characterCards, &storyPartyCards}) {
    if (!*list) continue;
    for (const auto& c : **list) hero(c);
  }
  if (inventoryItems)
    for (const auto& i : *inventoryItems) item(i);
  if (characterCards)
    for (const auto& c : *characterCards)
      if (c)
        for (const auto* slot : {&c->equipedWeapon, &c->equipedHelmet, &c->equipedArmor, &c->equipedBoots})
          item(*slot);
  if (ConsumableItems)
    for (const auto& [key, stack] : *ConsumableItems)
      if (stack && !stack->RelinkTemplate()) {
        ++missing;
        engine::LogError("No consumable template ConsumableItems/", stack->itemName, " for the stack \"", key,
                         "\"; the stack is kept as saved");
      }
  if (currentlyActiveEventList)
    for (const auto& e : *currentlyActiveEventList)
      if (e)
        for (const auto& offer : e->EventShopItems)
          if (offer) offer->UpdateTemplate();
  offers(gemShopItems);
  offers(goldShopItems);
  offers(arenaShopItems);
  return missing;
}
