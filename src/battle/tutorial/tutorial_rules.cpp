/*
 * Maps tutorial levels to their battle scene and story stage, and writes the tutorial's progress
 * to the player. Finish and Skip both go through End and EmptyParty and save once, after the last
 * change, so no half-ended tutorial is stored.
 */
#include "battle/tutorial/tutorial_rules.h"

#include <memory>

#include "core/player_script.h"
#include "economy/inbox_item.h"
#include "heroes/character_card_instance.h"

namespace tutorial {

namespace {

void End(PlayerScript& player) {
  player.tutorialFinished = true;
  player.tutorialLevel = kFinishedLevel;
}

// The tutorial's heroes were never owned: nothing may still think it stands in a party.
void EmptyParty(PlayerScript& player) {
  for (const auto& hero : player.PartyCards)
    if (hero) hero->isInStoryParty = false;
  player.PartyCards = CharacterCardList();
}

}  // namespace

std::optional<std::string> BattleSceneForLevel(int level) {
  switch (level) {
    case 2: return kBattle5;
    case 6: return kBattle7;
    case 8: return kBattle9;
    default: return std::nullopt;
  }
}

std::optional<int> DueStageForLevel(int level) {
  switch (level) {
    case 2: return 997;
    case 6: return 998;
    case 8: return 999;
    default: return std::nullopt;
  }
}

std::optional<std::string> StartBattle(PlayerScript& player) {
  auto scene = BattleSceneForLevel(player.tutorialLevel);
  // The scene is tested first, so at a level without a battle the stamina call is not reached.
  if (!scene || !player.RemoveStamina(kStartStamina)) return std::nullopt;
  return scene;
}

void ReachLevel(PlayerScript& player, int level) {
  player.tutorialLevel = level;
  PlayerScript::SavePlayer();
}

void Finish(PlayerScript& player) {
  End(player);
  // Added before the save below, so the reward and the finished flag are stored together.
  player.inboxItemList.push_back(
      std::make_shared<InboxItem>(kRewardName, "Gems", kRewardGems, kRewardDescription, kRewardExpiry));
  EmptyParty(player);
  PlayerScript::SavePlayer();
}

void Skip(PlayerScript& player) {
  End(player);
  EmptyParty(player);
  PlayerScript::SavePlayer();
}

}  // namespace tutorial
