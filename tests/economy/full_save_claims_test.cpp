// Claims of heroes and items against what one save holds: the reward grant refuses heroes or items the save could
// not load again, before anything is granted or spent, so each claim path keeps its claim (the mission unclaimed,
// the inbox entry, the price, the season's reward) and the account still saves.
#include <cstddef>
#include <memory>
#include <string>

#include "economy/battle_pass.h"
#include "economy/battle_pass/battle_pass_rules.h"
#include "economy/economy_fixture.h"
#include "economy/inbox_item.h"
#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/shop_item_instance.h"
#include "engine/log.h"
#include "heroes/item_manager.h"

namespace {

using FullSaveClaimsTest = EconomyTest;

// Past what the save's reader takes: it refuses a save of some 140,000 heroes or 60,000 items.
constexpr int kPastTheSave = 150'000;

std::size_t Held(const PlayerScript& p) { return p.CharacterCards.size() + p.InventoryItems.size(); }

TEST_F(FullSaveClaimsTest, AGrantOfMoreHeroesOrItemsThanASaveHoldsIsRefusedWhole) {
  const struct {
    const char* reward;
    const char* secondary;
  } cases[] = {{"SilverCharacter", ""},  {"GoldCharacter", ""},    {"RainbowCharacter", ""},
               {"Character", "Fenko"},   {"RandomGreenItem", ""},  {"RandomPurpleItem", ""},
               {"RandomOrangeItem", ""}, {"SpecificItem", "Doomblade"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reward);
    player->SetUpNewAccount();
    const std::size_t heroes = player->CharacterCards.size(), items = player->InventoryItems.size();
    engine::LogCapture log;
    EXPECT_FALSE(player->ReceiveItem(c.reward, kPastTheSave, "Inbox", c.secondary));
    EXPECT_TRUE(log.HasError("Not granted: 150000 " + std::string(c.reward) + " from Inbox"));
    EXPECT_EQ(player->CharacterCards.size(), heroes);
    EXPECT_EQ(player->InventoryItems.size(), items);
  }
  // Other rewards are no saved record a unit: a million of them is granted.
  EXPECT_TRUE(player->ReceiveItem("Gems", 1'000'000, "Inbox"));
  EXPECT_TRUE(player->ReceiveItem("ArenaTicket", 1'000'000, "Inbox"));
}

// The roster (or the inventory) filled by claims until the grant refuses even one more: what it took still saves
// and loads back, and every claim path keeps the claim that would not fit.
TEST_F(FullSaveClaimsTest, AtTheSavesBoundEveryClaimPathKeepsItsClaim) {
  for (const char* reward : {"SilverCharacter", "RandomGreenItem"}) {
    SCOPED_TRACE(reward);
    player->SetUpNewAccount();
    player->tutorialFinished = true;
    // Claims of 200, then of fewer and fewer, until not one more fits.
    for (int step = 200; step >= 1; step /= 2)
      while (Held(*player) < kPastTheSave && player->ReceiveItem(reward, step, "Mission")) continue;
    ASSERT_LT(Held(*player), kPastTheSave) << "the grant never refused";
    const std::size_t heroes = player->CharacterCards.size(), items = player->InventoryItems.size();
    // Far past what play collects: a full roster is 130 heroes.
    EXPECT_GT(heroes + items, 10'000u);
    ASSERT_TRUE(PlayerScript::SavePlayer()) << "what the grant took must save";
    {
      auto saved = Saved();
      ASSERT_TRUE(saved);
      EXPECT_EQ(saved->characterCards->size(), heroes);
      EXPECT_EQ(saved->inventoryItems->size(), items);
    }

    constexpr int kStep = 200;
    auto mission = std::make_shared<Mission>("Daily hoard", Constants::heroLeveledUp, 1, reward, kStep,
                                             "Level up  {0}  heroes", 0, 1);
    mission->currentAmount = 1;
    mission->missionCompleted = true;
    player->dailyMissionList = {mission};
    auto gift = std::make_shared<InboxItem>("Hoard", reward, kStep, "", "January 1, 2099");
    gift->itemDeliveredToInbox = true;
    player->inboxItemList = {gift};
    auto offer = std::make_shared<ShopItemInstance>(reward, 1, 1, kStep, Currency::Gold, "", "");
    player->GoldShopItems = {offer};
    player->gold = 1000;
    auto pass = player->battlePassList.front();
    pass->freeRewardTrackItems[0] = std::make_shared<BattlePassRewardItem>(reward, kStep, false, false, "");
    player->currentlyActiveBattlePass = pass;
    ASSERT_TRUE(PlayerScript::SavePlayer());

    engine::LogCapture log;
    MissionScript::AwardMissionReward(*mission);
    EXPECT_FALSE(mission->missionRewardClaimed);
    EXPECT_FALSE(gift->ClaimItem(true));
    EXPECT_FALSE(gift->itemClaimed);
    ASSERT_EQ(player->inboxItemList.size(), 1u);
    EXPECT_FALSE(offer->BuyItem(kStep));
    EXPECT_EQ(player->gold, 1000);
    EXPECT_EQ(offer->currentlyAvailable, kStep);
    EXPECT_FALSE(battle_pass_rules::ClaimBattlePassReward(*pass, 1, false, false, pass->freeRewardTrackItems[0].get()));
    EXPECT_FALSE(pass->freeRewardTrackItems[0]->claimed);
    // An item won in battle is the same record.
    player->ReceiveItem(ItemManager::GenerateRandomItem(ItemRarity::Rare));
    EXPECT_EQ(player->CharacterCards.size(), heroes);
    EXPECT_EQ(player->InventoryItems.size(), items);
    EXPECT_TRUE(log.HasError("Not granted"));

    // The account as it stands saves and loads back with every claim still open.
    ASSERT_TRUE(PlayerScript::SavePlayer());
    auto saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FALSE(saved->dailyMissionList->at(0)->missionRewardClaimed);
    EXPECT_EQ(saved->inboxItemList->size(), 1u);
    EXPECT_EQ(saved->gold, 1000);
    EXPECT_FALSE(saved->currentlyActiveBattlePass->freeRewardTrackItems.at(0)->claimed);
  }
}

}  // namespace
