#pragma once
// An account as lines, member by member, so that two accounts compare with a failure that names only what differs
// (testing_support::LineDifferences): every saved member, and what lives only in memory.
#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "core/player_data.h"
#include "core/player_data_codec.h"
#include "core/player_script.h"
#include "economy/shop_item_instance.h"
#include "engine/nrbf/nrbf.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"

namespace account_lines {

// A saved value as text; a date as "<date>", since a new account's dates are the day it was made.
inline std::string Shown(const engine::nrbf::Value& v) {
  return std::visit(
      [](const auto& x) -> std::string {
        using T = std::decay_t<decltype(x)>;
        if constexpr (std::is_same_v<T, std::monostate>) return "null";
        else if constexpr (std::is_same_v<T, bool>) return x ? "true" : "false";
        else if constexpr (std::is_same_v<T, engine::nrbf::DateTime>) return "<date>";
        else if constexpr (std::is_same_v<T, engine::nrbf::TimeSpan>) return std::to_string(x.ticks) + " ticks";
        else if constexpr (std::is_same_v<T, engine::nrbf::Decimal>) return x.text;
        else if constexpr (std::is_same_v<T, std::string>) return '"' + x + '"';
        else if constexpr (std::is_arithmetic_v<T>) return std::to_string(x);
        else return "?";
      },
      v.storage());
}

// The value as "path = value" lines, an object or array first as its kind.
inline void Flatten(const engine::nrbf::Value& v, const std::string& path, std::vector<std::string>& lines,
                    int depth = 0) {
  if (depth > 32) {
    lines.push_back(path + " = <too deep>");
    return;
  }
  if (const engine::nrbf::Object* o = v.AsObject()) {
    lines.push_back(path + " : " + o->class_name);
    for (const auto& m : o->members) Flatten(m.value, path + "." + m.name, lines, depth + 1);
    return;
  }
  if (const engine::nrbf::Array* a = v.AsArray()) {
    lines.push_back(path + " : [" + std::to_string(a->items.size()) + "]");
    for (std::size_t i = 0; i < a->items.size(); ++i)
      Flatten(a->items[i], path + "[" + std::to_string(i) + "]", lines, depth + 1);
    return;
  }
  lines.push_back(path + " = " + Shown(v));
}

// Every saved member of the account as "path = value", the player identifier left out.
inline std::vector<std::string> SavedLines(const PlayerData& record) {
  PlayerData shown = record;
  shown.playerID = engine::Guid();
  std::vector<std::string> lines;
  Flatten(engine::nrbf::Value::Obj(player_data_stream::WriteGraph(shown)), "", lines);
  return lines;
}

// What lives only in memory: the account's XP bar, the stamina clock's flags, each record's template link and
// each hero's gear bonuses and XP bar, and the size of each built-in table.
inline std::vector<std::string> MemoryLines(const PlayerScript& p) {
  std::vector<std::string> lines;
  const auto add = [&](const std::string& name, auto value) { lines.push_back(name + " = " + std::to_string(value)); };
  add("displayXPNextForBar", p.displayXPNextForBar);
  add("displaycurrentXPForBar", p.displaycurrentXPForBar);
  add("displayXPpercentage", p.displayXPpercentage);
  add("hasNextStaminaIncrease", p.hasNextStaminaIncrease);
  add("showDailyLoginPopup", p.showDailyLoginPopup);
  add("dirty", p.dirty);
  add("MaximumCharacterSlots", p.MaximumCharacterSlots);
  add("CardXPChart", p.CardXPChart.size());
  add("eventInfoList", p.eventInfoList.size());
  add("darkLightSummonBannerList", p.darkLightSummonBannerList.size());
  add("battlePassList", p.battlePassList.size());
  add("monthlyLoginRewardList", p.monthlyLoginRewardList.size());
  add("keptDamagedSave", p.keptDamagedSave.size());
  add("saveNote", p.SaveNote().size());
  for (const auto* heroes : {&p.CharacterCards, &p.PartyCards})
    for (std::size_t i = 0; i < heroes->size(); ++i) {
      const CharacterCardInstance& h = *(*heroes)[i];
      const std::string at = std::string(heroes == &p.PartyCards ? "PartyCards[" : "CharacterCards[") +
                             std::to_string(i) + "].";
      add(at + "cardTemplate", h.cardTemplate != nullptr);
      add(at + "attackFromGear", h.attackFromGear);
      add(at + "healthFromGear", h.healthFromGear);
      add(at + "critChanceFromGear", h.critChanceFromGear);
      add(at + "skillCritChanceFromGear", h.skillCritChanceFromGear);
      add(at + "critDamageFromGear", h.critDamageFromGear);
      add(at + "displayXPNextForBar", h.displayXPNextForBar);
      add(at + "displaycurrentXPForBar", h.displaycurrentXPForBar);
      add(at + "displayXPpercentage", h.displayXPpercentage);
    }
  for (std::size_t i = 0; i < p.InventoryItems.size(); ++i)
    add("InventoryItems[" + std::to_string(i) + "].itemTemplate", p.InventoryItems[i]->itemTemplate != nullptr);
  for (const auto& [key, stack] : p.ConsumableItems)
    add("ConsumableItems[" + key + "].itemTemplate", stack && stack->itemTemplate != nullptr);
  for (const auto* shop : {&p.GemShopItems, &p.GoldShopItems, &p.ArenaShopItems})
    for (std::size_t i = 0; i < shop->size(); ++i)
      add("shop offer " + std::to_string(i) + ".shopItemTemplate", (*shop)[i]->shopItemTemplate != nullptr);
  return lines;
}

}  // namespace account_lines
