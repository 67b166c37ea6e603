#pragma once
// An account far from a new one on every count a delete must put back: level 7 with its XP bar at 98 %, a named
// player past the tutorial, FireWarrior first in the party and wearing an item, heroes, items, consumables,
// finished missions, an inbox entry, arena and pass progress, flags and queued records. It saves at the end.
#include <gtest/gtest.h>

#include <memory>

#include "base/constants.h"
#include "core/player_script.h"
#include "economy/battle_pass.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "heroes/character_card_instance.h"
#include "heroes/inventory_item_instance.h"

namespace rich_account {

inline void MakeRich(PlayerScript& p) {
  p.playerName = "Ada";
  p.EulaAccepted = p.ScuffedWarningAccepted = p.tutorialFinished = true;
  p.tutorialLevel = 9;
  while (p.level < 7) p.AddXP(1);
  while (p.displaycurrentXPForBar + 1 < p.displayXPNextForBar) p.AddXP(1);
  ASSERT_EQ(p.displayXPpercentage, 98);

  ASSERT_TRUE(p.ReceiveItem("Character", 1, "Test", "Varnok"));
  ASSERT_GE(p.CharacterCards.size(), 3u);
  const auto fireWarrior = p.CharacterCards[1];
  ASSERT_EQ(fireWarrior->cardName, "FireWarrior");
  for (const auto& hero : p.PartyCards) hero->isInStoryParty = false;
  p.PartyCards = {fireWarrior, p.CharacterCards[2]};
  for (const auto& hero : p.PartyCards) hero->isInStoryParty = true;
  ASSERT_FALSE(p.InventoryItems.empty());
  fireWarrior->EquipItem(p.InventoryItems.front());
  fireWarrior->AddXP(5000);
  ASSERT_GT(fireWarrior->attackFromGear + fireWarrior->healthFromGear, 0);

  PlayerScript::AddConsumableItem("DarkLightToken", 3, "");
  ASSERT_TRUE(p.ReceiveItem("Gold", 12'000, "Test"));
  ASSERT_TRUE(p.ReceiveItem("Gems", 4'000, "Test"));
  p.stamina = 40;
  for (const auto& missions : {&p.dailyMissionList, &p.weeklyMissionList, &p.campaignMissionList})
    if (!missions->empty()) {
      missions->front()->currentAmount = missions->front()->requiredAmount;
      missions->front()->missionCompleted = true;
    }
  auto gift = std::make_shared<InboxItem>("Gift", Constants::GEMS, 3500, "A present", "January 1, 2099");
  gift->itemDeliveredToInbox = true;
  p.inboxItemList.push_back(gift);
  p.currentArenaPoints = 900;
  p.arenaTokens = 300;
  p.arenaWins = 12;
  if (p.currentlyActiveBattlePass) p.currentlyActiveBattlePass->collectedStars = 120;
  p.highestClearedStage = 10;
  p.stageStarsList.assign(71, 3);
  p.newStuffInHeroAlbum = false;
  p.autoBattleOn = true;
  p.mainVolume = 0.25f;
  p.heroSorting = "rarity";
  PlayerScript::SetVariousBool("UpdatedBattlePassSeason1Shown", true);
  p.shoppingDataList.push_back("a record");
  p.currentTowerStage = 7;
  ASSERT_TRUE(PlayerScript::SavePlayer());
}

}  // namespace rich_account
