/*
 * Builds a player whose values follow from fixed formulas, so tests can save it and state in
 * advance what must come back. FillAccount makes the heroes with their worn items first, then the
 * party out of the roster, then stacks, shops, events, battle pass, missions and inbox. Where a
 * record belongs in two places, the same shared pointer is stored in both, so sharing can be
 * checked after a load by comparing pointers. SettleAccount runs afterwards on the same player and
 * overwrites or adds what a load would otherwise change.
 */
#pragma once
// A full account with every kind of saved record, some of them reachable from two places (a worn item is also in
// the item list, a party hero is also in the roster, a delivered inbox entry is also in the delivery queue).
#include <algorithm>
#include <memory>
#include <string>

#include "battle/modes/event_info_class.h"
#include "core/player_script.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "economy/summon_pities.h"
#include "engine/resources.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/consumable_item_instance.h"
#include "heroes/inventory_item_instance.h"
#include "heroes/item.h"

namespace save_testing {

// With the defaults the inventory holds 27 items: 6 heroes times 4 worn items, plus 3 extra. Tests
// state these numbers and positions in the lists as literals, so a changed default has to be
// matched there.
struct AccountSize {
  int heroes = 6;
  int extraItems = 3;
  int consumables = 4;
  int inbox = 3;
};

// The seed decides the numbers, so an item can be predicted from it. Seed 5 gives upgrade level 5,
// flat attack 15, a health substat of 5, a first substat upgraded 2 times and set number 5, and
// leaves the item unlocked because 5 is odd.
inline std::shared_ptr<InventoryItemInstance> MakeItem(const std::string& name, int seed) {
  auto item = std::make_shared<InventoryItemInstance>(engine::Resources::Load<Item>("InventoryItems/" + name));
  item->itemName = name;
  item->upgradeLevel = seed % 10;
  item->mainStat = ItemStat(ItemStat::Stat::AttackFlat, 10 + seed);
  item->statList = {ItemStat(ItemStat::Stat::CritChance, 3), ItemStat(ItemStat::Stat::HealthPerc, seed % 7)};
  item->statList[0].timesUpgraded = seed % 3;
  item->itemSet = static_cast<ItemSet>(seed % 6);
  item->locked = seed % 2 == 0;
  return item;
}

// Appends to the player's lists without clearing them, so it expects a player whose lists are
// empty. A second call would put another set of heroes and items behind the first.
inline void FillAccount(PlayerScript& p, const AccountSize& size = {}) {
  static const char* kHeroes[] = {"Fenko", "Brask", "Quorl", "Wendel", "Saber of Light", "Vellamy", "EarthKnight"};
  static const char* kItems[] = {"Sword", "PlateArmor", "PlateHelmet", "PlateBoots"};
  p.playerID = *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  p.accountCreationDate = engine::DateTime(2022, 5, 3, 10, 20, 30);
  p.accountStatus = PlayerScript::AccountStatus::Release1Account;
  for (int h = 0; h < size.heroes; ++h) {
    // The remainder lets the hero count exceed the seven names: hero 7 is Fenko again. The roster
    // then holds several heroes of one name, while acquiredHeroes is a set of names and stops
    // growing.
    auto t = engine::Resources::Load<CardCharacter>(std::string("CardCharacters/") + kHeroes[h % 7]);
    auto c = std::make_shared<CharacterCardInstance>(t);
    c->level = 1 + h % 45;
    c->currentXP = 100 * h;
    c->stars = 3 + h % 3;
    c->unleashedStars = h % 3;
    c->attackMagicEnhancementLevel = h % 11;
    c->activeSetBonus = ItemSet::CritDamage;
    c->locked = h % 2 == 1;
    // Each hero wears four items that are also listed in the inventory.
    for (int s = 0; s < 4; ++s) {
      // In an inventory that started empty, the seed h * 4 + s is also the item's position: the
      // boots of hero 3 have seed 15 and sit at index 15.
      auto item = MakeItem(kItems[s], h * 4 + s);
      item->equiped = true;
      // The list and the hero's slot get the same pointer; a copy in either would save as two
      // records. The slots follow the order of kItems: weapon, armor, helmet, boots.
      p.InventoryItems.push_back(item);
      (s == 0 ? c->equipedWeapon : s == 1 ? c->equipedArmor : s == 2 ? c->equipedHelmet : c->equipedBoots) = item;
    }
    p.CharacterCards.push_back(c);
    p.acquiredHeroes.insert(c->cardName);
  }
  // Unworn items come behind the worn ones, by default at indexes 24 to 26. Their seeds start at
  // 1000, above those of worn items for up to 250 heroes.
  for (int i = 0; i < size.extraItems; ++i) p.InventoryItems.push_back(MakeItem(kItems[i % 4], 1000 + i));
  // The party is the first five heroes, or all of them when there are fewer, so position i in the
  // party and in the roster is the same object.
  for (int i = 0; i < std::min<int>(5, static_cast<int>(p.CharacterCards.size())); ++i) {
    p.PartyCards.push_back(p.CharacterCards[static_cast<std::size_t>(i)]);
    p.CharacterCards[static_cast<std::size_t>(i)]->isInStoryParty = true;
  }
  static const char* kConsumables[] = {"ArenaTicket", "MagicMineTicket", "LegendaryFireMagicCrystal",
                                       "DarkLightToken"};
  for (int i = 0; i < size.consumables; ++i) {
    if (i < 4) {
      // The call is static and is not handed p, so p has to be the player it works on. The counts
      // run from 3 to 6, which gives DarkLightToken 6.
      PlayerScript::AddConsumableItem(kConsumables[i], 3 + i, "");
    } else {
      // From index 7 on the hero name carries the index, as in "Fenko 7". Without it, stack 11
      // would take the key of stack 4 and the account would end up with fewer stacks than asked
      // for.
      const std::string hero = std::string(kHeroes[i % 7]) + (i >= 7 ? " " + std::to_string(i) : "");
      p.ConsumableItems.set("HeroStarShard - " + hero,
                            std::make_shared<ConsumableItemInstance>(
                                engine::Resources::Load<ConsumableItem>("ConsumableItems/HeroStarShard"), i, hero));
    }
  }
  p.variousBoolDictionary.set("UpdatedBattlePassSeason1Shown", true);
  p.variousBoolDictionary.set("NoticeSeen", false);
  p.GoldShopItems.push_back(std::make_shared<ShopItemInstance>("ArenaTicket", 1, 500, 5, Currency::Gold, "", ""));
  p.GemShopItems.push_back(std::make_shared<ShopItemInstance>("DarkLightToken", 1, 300, 2, Currency::Gem, "", ""));
  // The last argument is the secondary item name and the one before it the connected event, which
  // is empty for a shop outside an event.
  p.ArenaShopItems.push_back(
      std::make_shared<ShopItemInstance>("HeroStarShard", 5, 200, 3, Currency::ArenaTokens, "", "Brask"));
  p.GoldShopItems[0]->currentlyAvailable = 2;
  p.arenaWeekFinished = true, p.arenaDayFinished = true;
  p.arenaTokens = 320, p.currentArenaPoints = 1450, p.arenaTickets = 7;
  p.arenaWins = 12, p.arenaDefeats = 3, p.arenaConsecutiveWins = 4;
  p.level = 12, p.currentXP = 560, p.nextLevelXP = 700;
  p.diamonds = 4321, p.diamondsSpentDuringRechargeEvent = 90, p.gold = 98765;
  p.stamina = 77, p.maxStamina = 165, p.missionStamina = 5, p.dailyStaminaAds = 1;
  p.highestClearedStage = 23, p.skipOldStory = true, p.currentTowerStage = 9;
  // These assign by index, so the list must already reach past 23; tests find 71 entries in the
  // saved one.
  p.stageStarsList[1] = 3, p.stageStarsList[23] = 2;
  p.specialStarsDict.set("magicmineFire3", 2);
  p.lastStaminaIncrease = engine::DateTime(2022, 6, 10, 8, 0, 0);
  p.playerName = "Mira";
  p.EulaAccepted = true, p.ScuffedWarningAccepted = true;
  p.tutorialLevel = 13, p.tutorialFinished = true, p.previousMaxHeroLevel = 40;
  p.autoBattleOn = true;
  for (const char* name : {"Brask", "Quorl"}) {
    auto event = std::make_shared<EventInfoClass>(name, "June 1, 2022", "July 15, 2022", Currency::EarthCoins,
                                                  std::vector<std::string>{name}, false, 30);
    event->eventTokens = 1200;
    // A new event has 1 at index 0 of its stars, so the saved list begins with 1, 3 and goes on
    // with zeros.
    event->eventStars[1] = 3;
    event->EventShopItems.push_back(
        std::make_shared<ShopItemInstance>("ArenaTicket", 1, 500, 5, Currency::EarthCoins, name, ""));
    event->EventShopItems.push_back(
        std::make_shared<ShopItemInstance>("HeroStarShard", 5, 2000, 5, Currency::EarthCoins, name, name));
    p.currentlyActiveEventList.push_back(event);
  }
  BattlePassTrack free, premium, darkLight;
  for (int l = 0; l < 30; ++l) {
    free.push_back(std::make_shared<BattlePassRewardItem>("Gold", 1000 + l, false, false, ""));
    premium.push_back(std::make_shared<BattlePassRewardItem>(l == 0 ? "Character" : "Gems", 50, true, false,
                                                             l == 0 ? "Vellamy" : ""));
    darkLight.push_back(std::make_shared<BattlePassRewardItem>("RainbowCharacter", 1, false, true, ""));
  }
  free[0]->claimed = true, free[0]->unlocked = true;
  p.currentlyActiveBattlePass = std::make_shared<BattlePass>(free, premium, darkLight, "June 1, 2022", "July 1, 2022");
  p.currentlyActiveBattlePass->collectedStars = 47, p.currentlyActiveBattlePass->currentLevel = 5;
  p.dailyGoldStageClears = 1, p.dailyXPStageClears = 2, p.magicMineEntries = 2, p.starShardEntries = 8;
  p.starShardClears.set("starShardBrask", 2);
  p.dailyMissionSetDate = engine::DateTime(2022, 6, 12);
  p.weeklyMissionSetDate = engine::DateTime(2022, 6, 6);
  p.monthlyRewardsEndDate = engine::DateTime(2022, 7, 1);
  p.monthlyLoginDays = 12;
  p.dailyTotalClaimed = true, p.weeklyTotalClaimed = true;
  // Stage 0 gives a gold mission, another number a story mission. Stage 3 with the required amount
  // 5 yields the description "Beat story stage  3  for total of  5  times".
  auto mission = [](const std::string& name, int stage) {
    auto m = std::make_shared<Mission>(name, stage ? "specificStoryStageBeaten" : "goldEarned", 5, "Gems", 50,
                                       stage ? "Beat story stage  {0}  for total of  {1}  times" : "Earn  {0}  gold",
                                       stage, stage ? 0 : 2);
    m->currentAmount = 2;
    return m;
  };
  for (auto* list : {&p.dailyMissionList, &p.weeklyMissionList, &p.challengeMissionList})
    for (int i = 0; i < 9; ++i) list->push_back(mission("Mission " + std::to_string(i), 0));
  for (int i = 1; i <= 22; ++i) p.campaignMissionList.push_back(mission("Farm campaign stage " + std::to_string(i), i));
  p.campaignMissionList[0]->missionCompleted = true;
  for (int i = 0; i < size.inbox; ++i) {
    auto entry = std::make_shared<InboxItem>("Gift " + std::to_string(i), i % 2 ? "Gems" : "Gold", 100 + i,
                                             "Thank you for playing.", "January 1, 2099");
    p.internalInboxToDeliverList.push_back(entry);
    // Even entries are delivered. Three gifts leave 0, 1 and 2 in the queue and 0 and 2 in the
    // inbox, so inbox position 1 is queue position 2.
    if (i % 2 == 0) {
      entry->itemDeliveredToInbox = true;
      p.inboxItemList.push_back(entry);  // delivered entries stay queued: the same object in both lists
    }
  }
  p.shoppingDataList = {"redeem 1", "redeem 2"};
  p.shoppingDataListToSend = {"redeem 2"};
  p.characterSlotsCount = 130, p.inventorySlotsCount = 560;
  p.SummonPities()->classicPity = 12, p.SummonPities()->darkLightPity = 3, p.SummonPities()->darkLightRateUpPity = 40;
  p.heroSorting = "rarity", p.heroSortAscending = true, p.mainVolume = 0.35f;
}

// What a load would add to or repair in the account above, done beforehand, so that a load changes nothing.
inline void SettleAccount(PlayerScript& p) {
  // Each hero's stats and set bonus are the ones its worn items give (the fixed bonus above is not).
  for (const auto& hero : p.CharacterCards) hero->RefreshStatsFromItems();
  // Each hero's XP bar is the one its level has, and its XP within it, as play leaves them.
  // Below the cap the XP is short of the next threshold; at the cap it equals it.
  for (const auto& hero : p.CharacterCards) {
    // Entry level - 1 of the chart is where a level starts and entry level is where the next one
    // does. A level 1 hero uses entries 0 and 1, so the level must be at least 1 and the chart
    // must reach index level.
    hero->nextLevelXP = p.CardXPChart[static_cast<std::size_t>(hero->level)];
    const int start = p.CardXPChart[static_cast<std::size_t>(hero->level - 1)];
    // std::clamp needs a lower bound that is not above the upper one, which holds while the chart
    // rises from level to level. FillAccount sets XP without regard to the level, so this moves it
    // to the nearest value the level allows.
    hero->currentXP = hero->level < Constants::CURRENT_HERO_MAX_LEVEL
                          ? std::clamp(hero->currentXP, start, hero->nextLevelXP - 1)
                          : hero->nextLevelXP;
  }
  // The hero level cap the account was last loaded with is the current one: no XP bars to recompute.
  p.previousMaxHeroLevel = Constants::CURRENT_HERO_MAX_LEVEL;
  // The thank-you gifts every account gets queued once.
  const std::string thanks = "Thank you for helping us get 1000 downloads!";
  // Nothing looks for these gifts first, so running this function twice would queue them twice.
  p.internalInboxToDeliverList.push_back(
      std::make_shared<InboxItem>("1000 Downloads thank you", "Gems", 5000, thanks, "February 28, 2022"));
  p.internalInboxToDeliverList.push_back(
      std::make_shared<InboxItem>("1000 Downloads thank you stamina", "Stamina", 2000, thanks, "February 28, 2022"));
  // Every campaign mission the game knows is on the list.
  for (auto& mission : MissionScript::GetCampaignMissions()) {
    // Missions are matched by name, so one already listed keeps its progress. The growing list is
    // searched each time, so a name that comes twice is added once.
    const bool known = std::any_of(p.campaignMissionList.begin(), p.campaignMissionList.end(),
                                   [&](const auto& m) { return m->missionName == mission->missionName; });
    if (!known) p.campaignMissionList.push_back(std::move(mission));
  }
}

}  // namespace save_testing
