// The saved record and its mapping onto the binary object stream: one class record per game record, named as the
// game's types are ("PlayerData", "ItemStat+Stat", "PlayerScript+AccountStatus"), members in file order.
#include "core/player_data.h"

#include <algorithm>
#include <functional>
#include <map>
#include <typeindex>
#include <unordered_set>
#include <utility>

#include "battle/modes/event_info_class.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"
#include "heroes/item_stat.h"

namespace nrbf = engine::nrbf;
using nrbf::ObjectPtr;
using nrbf::PrimitiveType;
using nrbf::TypeRef;
using nrbf::Value;

namespace {

// Class names in the stream.
constexpr const char* kPlayerData = "PlayerData";
constexpr const char* kHero = "CharacterCardInstance";
constexpr const char* kItem = "InventoryItemInstance";
constexpr const char* kItemStat = "ItemStat";
constexpr const char* kStatEnum = "ItemStat+Stat";
constexpr const char* kItemSetEnum = "ItemSet";
constexpr const char* kConsumable = "ConsumableItemInstance";
constexpr const char* kShopItem = "ShopItemInstance";
constexpr const char* kCurrencyEnum = "Currency";
constexpr const char* kEvent = "EventInfoClass";
constexpr const char* kBattlePass = "BattlePass";
constexpr const char* kBattlePassReward = "BattlePassRewardItem";
constexpr const char* kMission = "Mission";
constexpr const char* kInboxItem = "InboxItem";
constexpr const char* kSummonPities = "SummonPities";
constexpr const char* kAccountStatusEnum = "PlayerScript+AccountStatus";

TypeRef ClassType(const char* name) { return TypeRef::Class(name); }

// A class record with room for its members (a large account has thousands of records).
ObjectPtr NewRecord(const char* className, std::size_t members) {
  auto o = nrbf::MakeObject(className);
  o->members.reserve(members);
  return o;
}
TypeRef IntType() { return TypeRef::Of(PrimitiveType::Int32); }
TypeRef BoolType() { return TypeRef::Of(PrimitiveType::Boolean); }
TypeRef ListOf(const char* className) { return nrbf::ListType(ClassType(className)); }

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
// Writing

class StreamWriter {
 public:
  // A record referred to from several places is built once; later references reuse the same stream object.
  template <class T>
  Value Shared(const std::shared_ptr<T>& record, const std::function<ObjectPtr(const T&)>& build) {
    if (!record) return Value::Null();
    const auto key = std::make_pair(std::type_index(typeid(T)), static_cast<const void*>(record.get()));
    if (auto it = written_.find(key); it != written_.end()) return Value::Obj(it->second);
    ObjectPtr obj = build(*record);
    written_.emplace(key, obj);
    return Value::Obj(obj);
  }

  template <class T>
  Value List(const char* className, const std::vector<std::shared_ptr<T>>& items,
             ObjectPtr (StreamWriter::*build)(const T&)) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& item : items)
      values.push_back(Shared<T>(item, [this, build](const T& r) { return (this->*build)(r); }));
    return Value::Obj(nrbf::MakeList(ClassType(className), std::move(values)));
  }

  static Value Strings(const std::vector<std::string>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (const auto& s : items) values.push_back(Value::Str(s));
    return Value::Obj(nrbf::MakeList(TypeRef::Str(), std::move(values)));
  }
  static Value Ints(const std::vector<int>& items) {
    std::vector<Value> values;
    values.reserve(items.size());
    for (int v : items) values.push_back(Value::Int32(v));
    return Value::Obj(nrbf::MakeList(IntType(), std::move(values)));
  }
  template <class T>
  static Value PrimitiveMap(const StringMap<T>& map, TypeRef valueType, Value (*make)(T)) {
    std::vector<std::pair<std::string, Value>> entries;
    entries.reserve(map.size());
    for (const auto& [k, v] : map) entries.emplace_back(k, make(v));
    return Value::Obj(nrbf::MakeStringDictionary(valueType, std::move(entries)));
  }

  ObjectPtr ItemStatRecord(const ItemStat& s) {
    auto o = NewRecord(kItemStat, 3);
    o->Add("statName", nrbf::MakeEnum(kStatEnum, static_cast<int>(s.statName)), nrbf::EnumType(kStatEnum));
    o->Add("statValue", Value::Int32(s.statValue));
    o->Add("timesUpgraded", Value::Int32(s.timesUpgraded));
    return o;
  }

  ObjectPtr ItemRecord(const InventoryItemInstance& item) {
    auto o = NewRecord(kItem, 7);
    o->Add("itemName", Value::Str(item.itemName), TypeRef::Str());
    o->Add("equiped", Value::Bool(item.equiped));
    o->Add("upgradeLevel", Value::Int32(item.upgradeLevel));
    o->Add("mainStat", Value::Obj(ItemStatRecord(item.mainStat)), ClassType(kItemStat));
    std::vector<Value> stats;
    for (const auto& s : item.statList) stats.push_back(Value::Obj(ItemStatRecord(s)));
    o->Add("statList", Value::Obj(nrbf::MakeList(ClassType(kItemStat), std::move(stats))), ListOf(kItemStat));
    o->Add("itemSet", nrbf::MakeEnum(kItemSetEnum, static_cast<int>(item.itemSet)), nrbf::EnumType(kItemSetEnum));
    o->Add("locked", Value::Bool(item.locked));
    return o;
  }

  Value Item(const std::shared_ptr<InventoryItemInstance>& item) {
    return Shared<InventoryItemInstance>(item, [this](const InventoryItemInstance& r) { return ItemRecord(r); });
  }

  ObjectPtr HeroRecord(const CharacterCardInstance& c) {
    auto o = NewRecord(kHero, 27);
    o->Add("cardName", Value::Str(c.cardName), TypeRef::Str());
    o->Add("locked", Value::Bool(c.locked));
    o->Add("attack", Value::Int32(c.attack));
    o->Add("health", Value::Int32(c.health));
    o->Add("level", Value::Int32(c.level));
    o->Add("critChance", Value::Int32(c.critChance));
    o->Add("skillCritChance", Value::Int32(c.skillCritChance));
    o->Add("critDamage", Value::Int32(c.critDamage));
    o->Add("healthMagicEnhancementLevel", Value::Int32(c.healthMagicEnhancementLevel));
    o->Add("attackMagicEnhancementLevel", Value::Int32(c.attackMagicEnhancementLevel));
    o->Add("attackMagicBonus", Value::Int32(c.attackMagicBonus));
    o->Add("healthMagicBonus", Value::Int32(c.healthMagicBonus));
    o->Add("activeSetBonus", nrbf::MakeEnum(kItemSetEnum, static_cast<int>(c.activeSetBonus)),
           nrbf::EnumType(kItemSetEnum));
    o->Add("currentXP", Value::Int32(c.currentXP));
    o->Add("nextLevelXP", Value::Int32(c.nextLevelXP));
    o->Add("stars", Value::Int32(c.stars));
    o->Add("unleashedStars", Value::Int32(c.unleashedStars));
    o->Add("rarity", Value::Int32(c.rarity));
    o->Add("templateCardId", Value::Int32(c.templateCardId));
    o->Add("isInStoryParty", Value::Bool(c.isInStoryParty));
    o->Add("displayXPNextForBar", Value::Int32(c.displayXPNextForBar));
    o->Add("displaycurrentXPForBar", Value::Int32(c.displaycurrentXPForBar));
    o->Add("displayXPpercentage", Value::Int32(c.displayXPpercentage));
    o->Add("equipedWeapon", Item(c.equipedWeapon), ClassType(kItem));
    o->Add("equipedHelmet", Item(c.equipedHelmet), ClassType(kItem));
    o->Add("equipedArmor", Item(c.equipedArmor), ClassType(kItem));
    o->Add("equipedBoots", Item(c.equipedBoots), ClassType(kItem));
    return o;
  }

  ObjectPtr ConsumableRecord(const ConsumableItemInstance& c) {
    auto o = NewRecord(kConsumable, 3);
    o->Add("itemName", Value::Str(c.itemName), TypeRef::Str());
    o->Add("count", Value::Int32(c.count));
    o->Add("secondaryName", Value::Str(c.secondaryName), TypeRef::Str());
    return o;
  }

  ObjectPtr ShopItemRecord(const ShopItemInstance& s) {
    auto o = NewRecord(kShopItem, 8);
    o->Add("count", Value::Int32(s.count));
    o->Add("buyLimit", Value::Int32(s.buyLimit));
    o->Add("currentlyAvailable", Value::Int32(s.currentlyAvailable));
    o->Add("cost", Value::Int32(s.cost));
    o->Add("currencyType", nrbf::MakeEnum(kCurrencyEnum, static_cast<int>(s.currencyType)),
           nrbf::EnumType(kCurrencyEnum));
    o->Add("itemName", Value::Str(s.itemName), TypeRef::Str());
    o->Add("secondaryItemName", Value::Str(s.secondaryItemName), TypeRef::Str());
    o->Add("connectedEventName", Value::Str(s.connectedEventName), TypeRef::Str());
    return o;
  }

  ObjectPtr EventRecord(const EventInfoClass& e) {
    auto o = NewRecord(kEvent, 11);
    o->Add("name", Value::Str(e.name), TypeRef::Str());
    o->Add("startDate", Value::Date(ToStream(e.startDate)));
    o->Add("endDate", Value::Date(ToStream(e.endDate)));
    o->Add("currentlyActiveEvent", Value::Bool(e.currentlyActiveEvent));
    o->Add("eventTokens", Value::Int32(e.eventTokens));
    o->Add("eventStars", Ints(e.eventStars), nrbf::ListType(IntType()));
    o->Add("eventCurrency", nrbf::MakeEnum(kCurrencyEnum, static_cast<int>(e.eventCurrency)),
           nrbf::EnumType(kCurrencyEnum));
    o->Add("EventShopItems", List<ShopItemInstance>(kShopItem, e.EventShopItems, &StreamWriter::ShopItemRecord),
           ListOf(kShopItem));
    o->Add("rateUpLegendaries", Strings(e.rateUpLegendaries), nrbf::ListType(TypeRef::Str()));
    o->Add("beginnerVersion", Value::Bool(e.beginnerVersion));
    o->Add("pityCountMax", Value::Int32(e.pityCountMax));
    return o;
  }

  ObjectPtr RewardRecord(const BattlePassRewardItem& r) {
    auto o = NewRecord(kBattlePassReward, 7);
    o->Add("name", Value::Str(r.name), TypeRef::Str());
    o->Add("secondaryName", Value::Str(r.secondaryName), TypeRef::Str());
    o->Add("count", Value::Int32(r.count));
    o->Add("isPremium", Value::Bool(r.isPremium));
    o->Add("isDarkLightPremium", Value::Bool(r.isDarkLightPremium));
    o->Add("claimed", Value::Bool(r.claimed));
    o->Add("unlocked", Value::Bool(r.unlocked));
    return o;
  }

  ObjectPtr BattlePassRecord(const BattlePass& b) {
    auto o = NewRecord(kBattlePass, 9);
    o->Add("collectedStars", Value::Int32(b.collectedStars));
    o->Add("currentLevel", Value::Int32(b.currentLevel));
    o->Add("freeRewardTrackItems",
           List<BattlePassRewardItem>(kBattlePassReward, b.freeRewardTrackItems, &StreamWriter::RewardRecord),
           ListOf(kBattlePassReward));
    o->Add("premiumRewardTrackItems",
           List<BattlePassRewardItem>(kBattlePassReward, b.premiumRewardTrackItems, &StreamWriter::RewardRecord),
           ListOf(kBattlePassReward));
    o->Add("darkLightRewardTrackItems",
           List<BattlePassRewardItem>(kBattlePassReward, b.darkLightRewardTrackItems, &StreamWriter::RewardRecord),
           ListOf(kBattlePassReward));
    o->Add("startDate", Value::Date(ToStream(b.startDate)));
    o->Add("endDate", Value::Date(ToStream(b.endDate)));
    o->Add("reservedFlag1", Value::Bool(false));
    o->Add("reservedFlag2", Value::Bool(false));
    return o;
  }

  ObjectPtr MissionRecord(const Mission& m) {
    auto o = NewRecord(kMission, 11);
    o->Add("missionName", Value::Str(m.missionName), TypeRef::Str());
    o->Add("description", Value::Str(m.description), TypeRef::Str());
    o->Add("requiredAmount", Value::Int32(m.requiredAmount));
    o->Add("currentAmount", Value::Int32(m.currentAmount));
    o->Add("rewardItem", Value::Str(m.rewardItem), TypeRef::Str());
    o->Add("rewardAmount", Value::Int32(m.rewardAmount));
    o->Add("objective", Value::Str(m.objective), TypeRef::Str());
    o->Add("storyStageLevel", Value::Int32(m.storyStageLevel));
    o->Add("battlePassStars", Value::Int32(m.battlePassStars));
    o->Add("missionCompleted", Value::Bool(m.missionCompleted));
    o->Add("missionRewardClaimed", Value::Bool(m.missionRewardClaimed));
    return o;
  }

  ObjectPtr InboxRecord(const InboxItem& i) {
    auto o = NewRecord(kInboxItem, 7);
    o->Add("itemName", Value::Str(i.itemName), TypeRef::Str());
    o->Add("description", Value::Str(i.description), TypeRef::Str());
    o->Add("rewardName", Value::Str(i.rewardName), TypeRef::Str());
    o->Add("count", Value::Int32(i.count));
    o->Add("itemClaimed", Value::Bool(i.itemClaimed));
    o->Add("itemDeliveredToInbox", Value::Bool(i.itemDeliveredToInbox));
    o->Add("expirationDate", Value::Date(ToStream(i.expirationDate)));
    return o;
  }

  ObjectPtr PitiesRecord(const SummonPities& p) {
    auto o = NewRecord(kSummonPities, 3);
    o->Add("classicPity", Value::Int32(p.classicPity));
    o->Add("darkLightPity", Value::Int32(p.darkLightPity));
    o->Add("darkLightRateUpPity", Value::Int32(p.darkLightRateUpPity));
    return o;
  }

 private:
  std::map<std::pair<std::type_index, const void*>, ObjectPtr> written_;
};

template <class T, class F>
Value OptionalOr(const std::optional<T>& v, F make) {
  return v ? make(*v) : Value::Null();
}

// ---------------------------------------------------------------------------------------------------------------
// Reading

class StreamReader {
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

  void Int(const nrbf::Object& o, const char* name, int& out) {
    const Value* v = o.Find(name);
    if (!v) return;  // an older save without this member keeps the default
    if (const auto* i = v->As<std::int32_t>()) {
      out = *i;
      return;
    }
    Fail(WrongType(o, name, "an int"));
  }
  void Bool(const nrbf::Object& o, const char* name, bool& out) {
    const Value* v = o.Find(name);
    if (!v) return;
    if (const auto* b = v->As<bool>()) {
      out = *b;
      return;
    }
    Fail(WrongType(o, name, "a bool"));
  }
  void Float(const nrbf::Object& o, const char* name, float& out) {
    const Value* v = o.Find(name);
    if (!v) return;
    if (const auto* f = v->As<float>()) {
      out = *f;
      return;
    }
    Fail(WrongType(o, name, "a float"));
  }
  void Date(const nrbf::Object& o, const char* name, engine::DateTime& out) {
    const Value* v = o.Find(name);
    if (!v) return;
    if (const auto* d = v->As<nrbf::DateTime>()) {
      out = FromStream(*d);
      return;
    }
    Fail(WrongType(o, name, "a date-time"));
  }
  std::optional<std::string> OptString(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    if (!v || v->IsNull()) return std::nullopt;
    if (const auto* s = v->As<std::string>()) return *s;
    Fail(WrongType(o, name, "a string"));
    return std::nullopt;
  }
  void String(const nrbf::Object& o, const char* name, std::string& out) {
    if (auto s = OptString(o, name)) out = std::move(*s);
  }
  template <class E>
  void Enum(const nrbf::Object& o, const char* name, E& out) {
    const Value* v = o.Find(name);
    if (!v) return;
    if (const auto* i = v->As<std::int32_t>()) {
      out = static_cast<E>(*i);
      return;
    }
    if (auto e = nrbf::ReadEnum(*v)) {
      out = static_cast<E>(*e);
      return;
    }
    Fail(WrongType(o, name, "an enumeration value"));
  }

  // The items of a list member; nullopt for a null or absent member (and for a wrong kind, with the error set).
  std::optional<std::vector<Value>> ListItems(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    if (!v || v->IsNull()) return std::nullopt;
    auto items = nrbf::ReadList(*v);
    if (!items) Fail(WrongType(o, name, "a list"));
    return items;
  }

  template <class T>
  std::optional<std::vector<std::shared_ptr<T>>> RecordList(const nrbf::Object& o, const char* name,
                                                            const char* className,
                                                            std::shared_ptr<T> (StreamReader::*read)(const Value&)) {
    auto items = ListItems(o, name);
    if (!items) return std::nullopt;
    std::vector<std::shared_ptr<T>> out;
    out.reserve(items->size());
    for (const Value& v : *items) {
      // An empty slot in a saved list holds no record: it is dropped, so no list of the game ever holds a null.
      if (v.IsNull()) continue;
      if (!Record(v, className, std::string(o.class_name) + "." + name)) return std::nullopt;
      out.push_back((this->*read)(v));
    }
    return out;
  }

  std::optional<std::vector<std::string>> StringList(const nrbf::Object& o, const char* name) {
    auto items = ListItems(o, name);
    if (!items) return std::nullopt;
    std::vector<std::string> out;
    out.reserve(items->size());
    for (const Value& v : *items) {
      if (v.IsNull()) {
        out.emplace_back();
      } else if (const auto* s = v.As<std::string>()) {
        out.push_back(*s);
      } else {
        Fail(WrongType(o, name, "a list of strings"));
        return std::nullopt;
      }
    }
    return out;
  }

  std::optional<std::vector<int>> IntList(const nrbf::Object& o, const char* name) {
    auto items = ListItems(o, name);
    if (!items) return std::nullopt;
    std::vector<int> out;
    out.reserve(items->size());
    for (const Value& v : *items) {
      const auto* i = v.As<std::int32_t>();
      if (!i) {
        Fail(WrongType(o, name, "a list of ints"));
        return std::nullopt;
      }
      out.push_back(*i);
    }
    return out;
  }

  template <class T>
  std::optional<StringMap<T>> PrimitiveMap(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    if (!v || v->IsNull()) return std::nullopt;
    auto entries = nrbf::ReadStringDictionary(*v);
    if (!entries) {
      Fail(WrongType(o, name, "a dictionary"));
      return std::nullopt;
    }
    StringMap<T> out;
    for (auto& [k, val] : *entries) {
      const auto* x = val.template As<std::conditional_t<std::is_same_v<T, bool>, bool, std::int32_t>>();
      if (!x) {
        Fail(WrongType(o, name, "a dictionary of plain values"));
        return std::nullopt;
      }
      out.set(k, static_cast<T>(*x));
    }
    return out;
  }

  // A record reached from several places comes back as one object.
  template <class T>
  std::shared_ptr<T> Shared(const Value& v, const char* className, const std::function<void(const nrbf::Object&, T&)>& fill) {
    const nrbf::Object* o = Record(v, className, className);
    if (!o) return nullptr;
    const auto key = std::make_pair(std::type_index(typeid(T)), static_cast<const void*>(o));
    if (auto it = read_.find(key); it != read_.end()) return std::static_pointer_cast<T>(it->second);
    auto record = std::make_shared<T>();
    read_.emplace(key, record);
    fill(*o, *record);
    return record;
  }

  ItemStat ItemStatRecord(const Value& v) {
    ItemStat s;
    if (const nrbf::Object* o = Record(v, kItemStat, "an item stat")) {
      Enum(*o, "statName", s.statName);
      Int(*o, "statValue", s.statValue);
      Int(*o, "timesUpgraded", s.timesUpgraded);
    }
    return s;
  }

  std::shared_ptr<InventoryItemInstance> ItemRecord(const Value& v) {
    return Shared<InventoryItemInstance>(v, kItem, [this](const nrbf::Object& o, InventoryItemInstance& item) {
      String(o, "itemName", item.itemName);
      Bool(o, "equiped", item.equiped);
      Int(o, "upgradeLevel", item.upgradeLevel);
      if (const Value* m = o.Find("mainStat"); m && !m->IsNull()) item.mainStat = ItemStatRecord(*m);
      if (auto stats = ListItems(o, "statList"))
        for (const Value& s : *stats)
          if (!s.IsNull()) item.statList.push_back(ItemStatRecord(s));
      Enum(o, "itemSet", item.itemSet);
      Bool(o, "locked", item.locked);
    });
  }

  std::shared_ptr<InventoryItemInstance> Slot(const nrbf::Object& o, const char* name) {
    const Value* v = o.Find(name);
    return v ? ItemRecord(*v) : nullptr;
  }

  std::shared_ptr<CharacterCardInstance> HeroRecord(const Value& v) {
    return Shared<CharacterCardInstance>(v, kHero, [this](const nrbf::Object& o, CharacterCardInstance& c) {
      String(o, "cardName", c.cardName);
      Bool(o, "locked", c.locked);
      Int(o, "attack", c.attack);
      Int(o, "health", c.health);
      Int(o, "level", c.level);
      Int(o, "critChance", c.critChance);
      Int(o, "skillCritChance", c.skillCritChance);
      Int(o, "critDamage", c.critDamage);
      Int(o, "healthMagicEnhancementLevel", c.healthMagicEnhancementLevel);
      Int(o, "attackMagicEnhancementLevel", c.attackMagicEnhancementLevel);
      Int(o, "attackMagicBonus", c.attackMagicBonus);
      Int(o, "healthMagicBonus", c.healthMagicBonus);
      Enum(o, "activeSetBonus", c.activeSetBonus);
      Int(o, "currentXP", c.currentXP);
      Int(o, "nextLevelXP", c.nextLevelXP);
      Int(o, "stars", c.stars);
      Int(o, "unleashedStars", c.unleashedStars);
      Int(o, "rarity", c.rarity);
      Int(o, "templateCardId", c.templateCardId);
      Bool(o, "isInStoryParty", c.isInStoryParty);
      Int(o, "displayXPNextForBar", c.displayXPNextForBar);
      Int(o, "displaycurrentXPForBar", c.displaycurrentXPForBar);
      Int(o, "displayXPpercentage", c.displayXPpercentage);
      c.equipedWeapon = Slot(o, "equipedWeapon");
      c.equipedHelmet = Slot(o, "equipedHelmet");
      c.equipedArmor = Slot(o, "equipedArmor");
      c.equipedBoots = Slot(o, "equipedBoots");
    });
  }

  std::shared_ptr<ConsumableItemInstance> ConsumableRecord(const Value& v) {
    return Shared<ConsumableItemInstance>(v, kConsumable, [this](const nrbf::Object& o, ConsumableItemInstance& c) {
      String(o, "itemName", c.itemName);
      Int(o, "count", c.count);
      String(o, "secondaryName", c.secondaryName);
    });
  }

  std::shared_ptr<ShopItemInstance> ShopItemRecord(const Value& v) {
    return Shared<ShopItemInstance>(v, kShopItem, [this](const nrbf::Object& o, ShopItemInstance& s) {
      Int(o, "count", s.count);
      Int(o, "buyLimit", s.buyLimit);
      Int(o, "currentlyAvailable", s.currentlyAvailable);
      Int(o, "cost", s.cost);
      Enum(o, "currencyType", s.currencyType);
      String(o, "itemName", s.itemName);
      String(o, "secondaryItemName", s.secondaryItemName);
      String(o, "connectedEventName", s.connectedEventName);
    });
  }

  std::shared_ptr<EventInfoClass> EventRecord(const Value& v) {
    return Shared<EventInfoClass>(v, kEvent, [this](const nrbf::Object& o, EventInfoClass& e) {
      String(o, "name", e.name);
      Date(o, "startDate", e.startDate);
      Date(o, "endDate", e.endDate);
      Bool(o, "currentlyActiveEvent", e.currentlyActiveEvent);
      Int(o, "eventTokens", e.eventTokens);
      if (auto stars = IntList(o, "eventStars")) e.eventStars = std::move(*stars);
      Enum(o, "eventCurrency", e.eventCurrency);
      if (auto shop = RecordList<ShopItemInstance>(o, "EventShopItems", kShopItem, &StreamReader::ShopItemRecord))
        e.EventShopItems = std::move(*shop);
      if (auto heroes = StringList(o, "rateUpLegendaries")) e.rateUpLegendaries = std::move(*heroes);
      Bool(o, "beginnerVersion", e.beginnerVersion);
      Int(o, "pityCountMax", e.pityCountMax);
    });
  }

  std::shared_ptr<BattlePassRewardItem> RewardRecord(const Value& v) {
    return Shared<BattlePassRewardItem>(v, kBattlePassReward, [this](const nrbf::Object& o, BattlePassRewardItem& r) {
      String(o, "name", r.name);
      String(o, "secondaryName", r.secondaryName);
      Int(o, "count", r.count);
      Bool(o, "isPremium", r.isPremium);
      Bool(o, "isDarkLightPremium", r.isDarkLightPremium);
      Bool(o, "claimed", r.claimed);
      Bool(o, "unlocked", r.unlocked);
    });
  }

  std::shared_ptr<BattlePass> BattlePassRecord(const Value& v) {
    return Shared<BattlePass>(v, kBattlePass, [this](const nrbf::Object& o, BattlePass& b) {
      Int(o, "collectedStars", b.collectedStars);
      Int(o, "currentLevel", b.currentLevel);
      auto track = [&](const char* name, BattlePassTrack& out) {
        if (auto items = RecordList<BattlePassRewardItem>(o, name, kBattlePassReward, &StreamReader::RewardRecord))
          out = std::move(*items);
      };
      track("freeRewardTrackItems", b.freeRewardTrackItems);
      track("premiumRewardTrackItems", b.premiumRewardTrackItems);
      track("darkLightRewardTrackItems", b.darkLightRewardTrackItems);
      Date(o, "startDate", b.startDate);
      Date(o, "endDate", b.endDate);
    });
  }

  std::shared_ptr<Mission> MissionRecord(const Value& v) {
    return Shared<Mission>(v, kMission, [this](const nrbf::Object& o, Mission& m) {
      String(o, "missionName", m.missionName);
      String(o, "description", m.description);
      Int(o, "requiredAmount", m.requiredAmount);
      Int(o, "currentAmount", m.currentAmount);
      String(o, "rewardItem", m.rewardItem);
      Int(o, "rewardAmount", m.rewardAmount);
      String(o, "objective", m.objective);
      Int(o, "storyStageLevel", m.storyStageLevel);
      Int(o, "battlePassStars", m.battlePassStars);
      Bool(o, "missionCompleted", m.missionCompleted);
      Bool(o, "missionRewardClaimed", m.missionRewardClaimed);
    });
  }

  std::shared_ptr<InboxItem> InboxRecord(const Value& v) {
    return Shared<InboxItem>(v, kInboxItem, [this](const nrbf::Object& o, InboxItem& i) {
      String(o, "itemName", i.itemName);
      String(o, "description", i.description);
      String(o, "rewardName", i.rewardName);
      Int(o, "count", i.count);
      Bool(o, "itemClaimed", i.itemClaimed);
      Bool(o, "itemDeliveredToInbox", i.itemDeliveredToInbox);
      Date(o, "expirationDate", i.expirationDate);
    });
  }

  std::shared_ptr<SummonPities> PitiesRecord(const Value& v) {
    return Shared<SummonPities>(v, kSummonPities, [this](const nrbf::Object& o, SummonPities& p) {
      Int(o, "classicPity", p.classicPity);
      Int(o, "darkLightPity", p.darkLightPity);
      Int(o, "darkLightRateUpPity", p.darkLightRateUpPity);
    });
  }

 private:
  static std::string WrongType(const nrbf::Object& o, const char* name, const char* expected) {
    return "member " + std::string(name) + " of " + o.class_name + " is not " + expected;
  }
  std::map<std::pair<std::type_index, const void*>, std::shared_ptr<void>> read_;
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
      kPlayerData, kHero,     kItem,       kItemStat,  kStatEnum, kItemSetEnum,   kConsumable,       kShopItem,
      kCurrencyEnum, kEvent, kBattlePass, kBattlePassReward, kMission, kInboxItem, kSummonPities, kAccountStatusEnum};
  return kNames;
}

engine::nrbf::ObjectPtr PlayerData::ToStream() const {
  StreamWriter w;
  auto heroes = [&w](const CharacterCardList& list) {
    return w.List<CharacterCardInstance>(kHero, list, &StreamWriter::HeroRecord);
  };
  auto shop = [&w](const ShopItemList& list) {
    return w.List<ShopItemInstance>(kShopItem, list, &StreamWriter::ShopItemRecord);
  };
  auto events = [&w](const EventInfoList& list) {
    return w.List<EventInfoClass>(kEvent, list, &StreamWriter::EventRecord);
  };
  auto missions = [&w](const MissionList& list) {
    return w.List<Mission>(kMission, list, &StreamWriter::MissionRecord);
  };
  auto inbox = [&w](const InboxItemList& list) {
    return w.List<InboxItem>(kInboxItem, list, &StreamWriter::InboxRecord);
  };
  auto strings = [](const std::vector<std::string>& list) { return StreamWriter::Strings(list); };
  auto ints = [](const std::vector<int>& list) { return StreamWriter::Ints(list); };
  auto intMap = [](const StringMap<int>& m) { return StreamWriter::PrimitiveMap<int>(m, IntType(), &Value::Int32); };

  auto o = NewRecord(kPlayerData, 75);
  o->Add("buttonClicked", Value::Int32(0));
  o->Add("accountCreationDate", Value::Date(::ToStream(accountCreationDate)));
  o->Add("characterCards", OptionalOr(characterCards, heroes), ListOf(kHero));
  o->Add("storyPartyCards", OptionalOr(storyPartyCards, heroes), ListOf(kHero));
  o->Add("inventoryItems",
         OptionalOr(inventoryItems,
                    [&w](const InventoryItemList& list) {
                      std::vector<Value> values;
                      values.reserve(list.size());
                      for (const auto& item : list) values.push_back(w.Item(item));
                      return Value::Obj(nrbf::MakeList(ClassType(kItem), std::move(values)));
                    }),
         ListOf(kItem));
  o->Add("ConsumableItems",
         OptionalOr(ConsumableItems,
                    [&w](const StringMap<std::shared_ptr<ConsumableItemInstance>>& m) {
                      std::vector<std::pair<std::string, Value>> entries;
                      entries.reserve(m.size());
                      for (const auto& [k, stack] : m)
                        entries.emplace_back(k, w.Shared<ConsumableItemInstance>(
                                                    stack, [&w](const ConsumableItemInstance& c) {
                                                      return w.ConsumableRecord(c);
                                                    }));
                      return Value::Obj(nrbf::MakeStringDictionary(ClassType(kConsumable), std::move(entries)));
                    }),
         nrbf::StringDictionaryType(ClassType(kConsumable)));
  o->Add("eventShopItems", Value::Null(), ListOf(kShopItem));
  o->Add("gemShopItems", OptionalOr(gemShopItems, shop), ListOf(kShopItem));
  o->Add("goldShopItems", OptionalOr(goldShopItems, shop), ListOf(kShopItem));
  o->Add("arenaShopItems", OptionalOr(arenaShopItems, shop), ListOf(kShopItem));
  o->Add("arenaWeekFinished", Value::Bool(arenaWeekFinished));
  o->Add("arenaDayFinished", Value::Bool(arenaDayFinished));
  o->Add("arenaTokens", Value::Int32(arenaTokens));
  o->Add("currentArenaPoints", Value::Int32(currentArenaPoints));
  o->Add("arenaTickets", Value::Int32(arenaTickets));
  o->Add("arenaWins", Value::Int32(arenaWins));
  o->Add("arenaDefeats", Value::Int32(arenaDefeats));
  o->Add("arenaConsecutiveWins", Value::Int32(arenaConsecutiveWins));
  o->Add("acquiredHeroes",
         OptionalOr(acquiredHeroes,
                    [](const StringSet& set) {
                      return Value::Obj(nrbf::MakeStringHashSet(std::vector<std::string>(set.begin(), set.end())));
                    }),
         nrbf::StringHashSetType());
  o->Add("diamonds", Value::Int32(diamonds));
  o->Add("diamondsSpentDuringRechargeEvent", Value::Int32(diamondsSpentDuringRechargeEvent));
  o->Add("inventorySlotsCount", Value::Int32(inventorySlotsCount));
  o->Add("characterSlotsCount", Value::Int32(characterSlotsCount));
  o->Add("level", Value::Int32(level));
  o->Add("currentXP", Value::Int32(currentXP));
  o->Add("nextLevelXP", Value::Int32(nextLevelXP));
  o->Add("gold", Value::Int32(gold));
  o->Add("stamina", Value::Int32(stamina));
  o->Add("maxStamina", Value::Int32(maxStamina));
  o->Add("missionStamina", Value::Int32(missionStamina));
  o->Add("highestClearedStage", Value::Int32(highestClearedStage));
  o->Add("skipOldStory", Value::Bool(skipOldStory));
  o->Add("currentTowerStage", Value::Int32(currentTowerStage));
  o->Add("lastStaminaIncrease", Value::Date(::ToStream(lastStaminaIncrease)));
  o->Add("eventInfoList", Value::Null(), ListOf(kEvent));
  o->Add("currentlyActiveEventList", OptionalOr(currentlyActiveEventList, events), ListOf(kEvent));
  o->Add("currentlyActiveBattlePass",
         w.Shared<BattlePass>(currentlyActiveBattlePass, [&w](const BattlePass& b) { return w.BattlePassRecord(b); }),
         ClassType(kBattlePass));
  o->Add("heroSorting", heroSorting ? Value::Str(*heroSorting) : Value::Null(), TypeRef::Str());
  o->Add("heroSortAscending", Value::Bool(heroSortAscending));
  o->Add("autoBattleOn", Value::Bool(autoBattleOn));
  o->Add("mainVolume", Value::Single(mainVolume));
  o->Add("playerID", nrbf::GuidValue(::ToStream(playerID)), nrbf::GuidType());
  o->Add("playerName", playerName ? Value::Str(*playerName) : Value::Null(), TypeRef::Str());
  o->Add("EulaAccepted", Value::Bool(EulaAccepted));
  o->Add("ScuffedWarningAccepted", Value::Bool(ScuffedWarningAccepted));
  o->Add("reservedFlag", Value::Bool(false));
  o->Add("shoppingDataList", OptionalOr(shoppingDataList, strings), nrbf::ListType(TypeRef::Str()));
  o->Add("shoppingDataListToSend", OptionalOr(shoppingDataListToSend, strings), nrbf::ListType(TypeRef::Str()));
  o->Add("tutorialFinished", Value::Bool(tutorialFinished));
  o->Add("tutorialLevel", Value::Int32(tutorialLevel));
  o->Add("variousBoolDictionary",
         OptionalOr(variousBoolDictionary,
                    [](const StringMap<bool>& m) {
                      return StreamWriter::PrimitiveMap<bool>(m, BoolType(), &Value::Bool);
                    }),
         nrbf::StringDictionaryType(BoolType()));
  o->Add("previousMaxHeroLevel", Value::Int32(previousMaxHeroLevel));
  o->Add("stageStarsList", OptionalOr(stageStarsList, ints), nrbf::ListType(IntType()));
  o->Add("specialStarsDict", OptionalOr(specialStarsDict, intMap), nrbf::StringDictionaryType(IntType()));
  o->Add("mainEventStars", Value::Null(), nrbf::ListType(IntType()));
  o->Add("dailyMissionList", OptionalOr(dailyMissionList, missions), ListOf(kMission));
  o->Add("weeklyMissionList", OptionalOr(weeklyMissionList, missions), ListOf(kMission));
  o->Add("campaignMissionList", OptionalOr(campaignMissionList, missions), ListOf(kMission));
  o->Add("challengeMissionList", OptionalOr(challengeMissionList, missions), ListOf(kMission));
  o->Add("dailyMissionSetDate", Value::Date(::ToStream(dailyMissionSetDate)));
  o->Add("weeklyMissionSetDate", Value::Date(::ToStream(weeklyMissionSetDate)));
  o->Add("dailyTotalClaimed", Value::Bool(dailyTotalClaimed));
  o->Add("weeklyTotalClaimed", Value::Bool(weeklyTotalClaimed));
  o->Add("dailyStaminaAds", Value::Int32(dailyStaminaAds));
  o->Add("dailyGoldStageClears", Value::Int32(dailyGoldStageClears));
  o->Add("dailyXPStageClears", Value::Int32(dailyXPStageClears));
  o->Add("magicMineEntries", Value::Int32(magicMineEntries));
  o->Add("starShardEntries", Value::Int32(starShardEntries));
  o->Add("starShardClears", OptionalOr(starShardClears, intMap), nrbf::StringDictionaryType(IntType()));
  o->Add("monthlyRewardsEndDate", Value::Date(::ToStream(monthlyRewardsEndDate)));
  o->Add("monthlyLoginDays", Value::Int32(monthlyLoginDays));
  o->Add("internalInboxToDeliverList", OptionalOr(internalInboxToDeliverList, inbox), ListOf(kInboxItem));
  o->Add("inboxItemList", OptionalOr(inboxItemList, inbox), ListOf(kInboxItem));
  o->Add("accountStatus", nrbf::MakeEnum(kAccountStatusEnum, static_cast<int>(accountStatus)),
         nrbf::EnumType(kAccountStatusEnum));
  o->Add("summonPities",
         w.Shared<SummonPities>(summonPities, [&w](const SummonPities& s) { return w.PitiesRecord(s); }),
         ClassType(kSummonPities));
  return o;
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
    const nrbf::ObjectPtr empty = PlayerData().ToStream();
    for (const auto& m : empty->members) names.insert(m.name);
    return names;
  }();
  if (std::none_of(o->members.begin(), o->members.end(),
                   [](const nrbf::Member& m) { return kMemberNames.contains(m.name); })) {
    error = "the player record holds none of its members";
    return nullptr;
  }
  StreamReader r;
  auto d = std::make_shared<PlayerData>();
  // Members 0, 6, 34, 45 and 54 are never read back.
  r.Date(*o, "accountCreationDate", d->accountCreationDate);
  d->characterCards = r.RecordList<CharacterCardInstance>(*o, "characterCards", kHero, &StreamReader::HeroRecord);
  d->storyPartyCards = r.RecordList<CharacterCardInstance>(*o, "storyPartyCards", kHero, &StreamReader::HeroRecord);
  d->inventoryItems = r.RecordList<InventoryItemInstance>(*o, "inventoryItems", kItem, &StreamReader::ItemRecord);
  if (const Value* v = o->Find("ConsumableItems"); v && !v->IsNull()) {
    if (auto entries = nrbf::ReadStringDictionary(*v)) {
      StringMap<std::shared_ptr<ConsumableItemInstance>> stacks;
      for (auto& [k, val] : *entries)
        if (auto stack = r.ConsumableRecord(val)) stacks.set(k, std::move(stack));
      d->ConsumableItems = std::move(stacks);
    } else {
      r.Fail("member ConsumableItems of PlayerData is not a dictionary");
    }
  }
  d->gemShopItems = r.RecordList<ShopItemInstance>(*o, "gemShopItems", kShopItem, &StreamReader::ShopItemRecord);
  d->goldShopItems = r.RecordList<ShopItemInstance>(*o, "goldShopItems", kShopItem, &StreamReader::ShopItemRecord);
  d->arenaShopItems = r.RecordList<ShopItemInstance>(*o, "arenaShopItems", kShopItem, &StreamReader::ShopItemRecord);
  r.Bool(*o, "arenaWeekFinished", d->arenaWeekFinished);
  r.Bool(*o, "arenaDayFinished", d->arenaDayFinished);
  r.Int(*o, "arenaTokens", d->arenaTokens);
  r.Int(*o, "currentArenaPoints", d->currentArenaPoints);
  r.Int(*o, "arenaTickets", d->arenaTickets);
  r.Int(*o, "arenaWins", d->arenaWins);
  r.Int(*o, "arenaDefeats", d->arenaDefeats);
  r.Int(*o, "arenaConsecutiveWins", d->arenaConsecutiveWins);
  if (const Value* v = o->Find("acquiredHeroes"); v && !v->IsNull()) {
    if (auto names = nrbf::ReadStringHashSet(*v)) {
      StringSet set;
      for (const auto& n : *names) set.insert(n);
      d->acquiredHeroes = std::move(set);
    } else {
      r.Fail("member acquiredHeroes of PlayerData is not a set of strings");
    }
  }
  r.Int(*o, "diamonds", d->diamonds);
  r.Int(*o, "diamondsSpentDuringRechargeEvent", d->diamondsSpentDuringRechargeEvent);
  r.Int(*o, "inventorySlotsCount", d->inventorySlotsCount);
  r.Int(*o, "characterSlotsCount", d->characterSlotsCount);
  r.Int(*o, "level", d->level);
  r.Int(*o, "currentXP", d->currentXP);
  r.Int(*o, "nextLevelXP", d->nextLevelXP);
  r.Int(*o, "gold", d->gold);
  r.Int(*o, "stamina", d->stamina);
  r.Int(*o, "maxStamina", d->maxStamina);
  r.Int(*o, "missionStamina", d->missionStamina);
  r.Int(*o, "highestClearedStage", d->highestClearedStage);
  r.Bool(*o, "skipOldStory", d->skipOldStory);
  r.Int(*o, "currentTowerStage", d->currentTowerStage);
  r.Date(*o, "lastStaminaIncrease", d->lastStaminaIncrease);
  d->currentlyActiveEventList =
      r.RecordList<EventInfoClass>(*o, "currentlyActiveEventList", kEvent, &StreamReader::EventRecord);
  if (const Value* v = o->Find("currentlyActiveBattlePass")) d->currentlyActiveBattlePass = r.BattlePassRecord(*v);
  d->heroSorting = r.OptString(*o, "heroSorting");
  r.Bool(*o, "heroSortAscending", d->heroSortAscending);
  r.Bool(*o, "autoBattleOn", d->autoBattleOn);
  r.Float(*o, "mainVolume", d->mainVolume);
  if (const Value* v = o->Find("playerID"); v && !v->IsNull()) {
    if (auto g = nrbf::ReadGuid(*v))
      d->playerID = ::FromStream(*g);
    else
      r.Fail("member playerID of PlayerData is not a GUID");
  }
  d->playerName = r.OptString(*o, "playerName");
  r.Bool(*o, "EulaAccepted", d->EulaAccepted);
  r.Bool(*o, "ScuffedWarningAccepted", d->ScuffedWarningAccepted);
  d->shoppingDataList = r.StringList(*o, "shoppingDataList");
  d->shoppingDataListToSend = r.StringList(*o, "shoppingDataListToSend");
  r.Bool(*o, "tutorialFinished", d->tutorialFinished);
  r.Int(*o, "tutorialLevel", d->tutorialLevel);
  d->variousBoolDictionary = r.PrimitiveMap<bool>(*o, "variousBoolDictionary");
  r.Int(*o, "previousMaxHeroLevel", d->previousMaxHeroLevel);
  d->stageStarsList = r.IntList(*o, "stageStarsList");
  d->specialStarsDict = r.PrimitiveMap<int>(*o, "specialStarsDict");
  d->dailyMissionList = r.RecordList<Mission>(*o, "dailyMissionList", kMission, &StreamReader::MissionRecord);
  d->weeklyMissionList = r.RecordList<Mission>(*o, "weeklyMissionList", kMission, &StreamReader::MissionRecord);
  d->campaignMissionList = r.RecordList<Mission>(*o, "campaignMissionList", kMission, &StreamReader::MissionRecord);
  d->challengeMissionList =
      r.RecordList<Mission>(*o, "challengeMissionList", kMission, &StreamReader::MissionRecord);
  r.Date(*o, "dailyMissionSetDate", d->dailyMissionSetDate);
  r.Date(*o, "weeklyMissionSetDate", d->weeklyMissionSetDate);
  r.Bool(*o, "dailyTotalClaimed", d->dailyTotalClaimed);
  r.Bool(*o, "weeklyTotalClaimed", d->weeklyTotalClaimed);
  r.Int(*o, "dailyStaminaAds", d->dailyStaminaAds);
  r.Int(*o, "dailyGoldStageClears", d->dailyGoldStageClears);
  r.Int(*o, "dailyXPStageClears", d->dailyXPStageClears);
  r.Int(*o, "magicMineEntries", d->magicMineEntries);
  r.Int(*o, "starShardEntries", d->starShardEntries);
  d->starShardClears = r.PrimitiveMap<int>(*o, "starShardClears");
  r.Date(*o, "monthlyRewardsEndDate", d->monthlyRewardsEndDate);
  r.Int(*o, "monthlyLoginDays", d->monthlyLoginDays);
  d->internalInboxToDeliverList =
      r.RecordList<InboxItem>(*o, "internalInboxToDeliverList", kInboxItem, &StreamReader::InboxRecord);
  d->inboxItemList = r.RecordList<InboxItem>(*o, "inboxItemList", kInboxItem, &StreamReader::InboxRecord);
  r.Enum(*o, "accountStatus", d->accountStatus);
  if (const Value* v = o->Find("summonPities")) d->summonPities = r.PitiesRecord(*v);
  if (!r.error.empty()) {
    error = r.error;
    return nullptr;
  }
  return d;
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
