// The end of a battle: victory with its rewards and stars, defeat, continue for gems, running away, play again
// and the way back to the map. The rules themselves are in battle/battle_result_rules.
#include <string>

#include "base/constants.h"
#include "base/saturating.h"
#include "battle/battle_info_script.h"
#include "battle/battle_result_rules.h"
#include "battle/battle_scene/battle_manager_script.h"
#include "battle/modes/event_info_class.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "content/reward_item.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/mission_script.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "heroes/character_card_instance.h"
#include "heroes/item_manager.h"

namespace {

PlayerScript* Player() { return PlayerScript::Instance.get(); }
BattleInfoScript* Carrier() { return BattleInfoScript::Instance.get(); }

std::string StageTypeOf(const BattleInfoScript* carrier) { return carrier ? carrier->stageType : std::string(); }

// Null when the prefab, the panel or the tile's script is absent. Callers then skip the tile but
// still hand out the reward.
StageRewardInfoScript* NewTile(const engine::Prefab& prefab, engine::GameObject* panel) {
  if (!prefab || !panel) return nullptr;
  engine::GameObject* tile = engine::Instantiate(prefab, panel);
  return tile ? tile->GetComponent<StageRewardInfoScript>() : nullptr;
}

// When no template is known for the name, one is made from the name itself, so the instance has a
// template either way.
std::shared_ptr<RewardItemInstance> MakeReward(const std::string& name, int count, const std::string& secondary) {
  auto rewardTemplate = RewardItem::ForReward(name, secondary);
  if (!rewardTemplate) rewardTemplate = std::make_shared<RewardItem>(name, nullptr, secondary);
  return std::make_shared<RewardItemInstance>(rewardTemplate, count, 100, secondary);
}

}  // namespace

void BattleManagerScript::Victory() {
  // Rewards are paid once per battle: the check after a turn and an attack without a target can
  // both lead here, and the later call stops at this line.
  if (battleResult_ != kNone) return;
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  // Without the stage or the player there is nothing to pay, but the popup still opens so that the
  // screen can be left.
  if (!carrier || !player) {
    battleResult_ = kVictory;
    NameExits();
    if (VictoryPopup) VictoryPopup->SetActive(true);
    return;
  }
  const std::string type = carrier->stageType;
  UpdateVictoryRewardItems();
  CheckMissionCompletion();
  battleResult_ = kVictory;
  player->AddXP(carrier->playerXP);
  for (const auto& hero : player->PartyCards)
    if (hero) hero->AddXP(carrier->cardXP);
  // The mark only rises: with stage 7 cleared, winning stage 5 again leaves it at 7. Wins before
  // the end of the tutorial do not count.
  if (type == Constants::StoryStage && carrier->stage > player->highestClearedStage && player->tutorialFinished)
    player->highestClearedStage = carrier->stage;
  // Equality matters here: a win on a stage other than the current one must not move the tower
  // forward.
  if (type == Constants::BattleTowerStage && carrier->stage == player->currentTowerStage) ++player->currentTowerStage;
  const bool playAgain =
      battle_result::TakeVictoryCost(*player, type, BattleInfoScript::GetStarShardClearName(), carrier->stage);
  if (VictoryPopupPlayAgainButton) VictoryPopupPlayAgainButton->interactable = playAgain;
  // After the stars: a chapter's first clear leads elsewhere than its replay.
  NameExits();
  if (VictoryPopup) VictoryPopup->SetActive(true);
  // Comes after the XP, progress, stars and costs above, so one save holds them all, and before
  // the tower's early return, so tower progress is saved too.
  PlayerScript::SavePlayer();
  if (type == Constants::BattleTowerStage) return;
  if (type == Constants::ArenaBattleStage && player->onlineTimeAcquired) GameManagerScript::PostPlayerParty();
  // Counts the battle just won. From 3 it drops to 2 and a repeat is scheduled; from 1 it drops to
  // 0 and the series ends; a 0 is left alone instead of going negative.
  if (carrier->autoRepeatTimes > 0 && --carrier->autoRepeatTimes > 0) Invoke([this] { StartRepeatBattle(); }, 3.0f);
}

// Shows the reward and nothing more; crediting the player is the caller's job.
void BattleManagerScript::AddRewardTile(std::shared_ptr<RewardItemInstance> reward) {
  if (StageRewardInfoScript* tile = NewTile(rewardPrefab, VictoryRewardsPanel.get())) tile->ShowReward(std::move(reward));
}

void BattleManagerScript::UpdateVictoryRewardItems() {
  // The children must be gone at once, because the loop ends only when the list is empty.
  if (VictoryRewardsPanel)
    while (!VictoryRewardsPanel->children().empty())
      engine::GameObject::DestroyImmediate(VictoryRewardsPanel->children().front().get());
  // Runs before the stage rewards, so the tiles for stars come first in the panel.
  CheckAndAwardStars();
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  if (!carrier || !player) return;
  for (const auto& reward : carrier->Rewards) {
    if (!reward || !reward->RollChance()) continue;
    // The item is generated once and the same one is shown and given, so the tile matches what the
    // player receives.
    if (reward->RandomItemReward()) {
      auto item = ItemManager::GenerateRandomItem(reward->GetItemRarity());
      if (StageRewardInfoScript* tile = NewTile(rewardPrefab, VictoryRewardsPanel.get())) tile->ShowItem(item);
      player->ReceiveItem(item);
    } else if (reward->itemName == "EventToken") {
      AddRewardTile(reward);
      // Tokens go to the first active event with the stage's event name; the break keeps a second
      // entry of that name from being credited too.
      for (const auto& event : player->currentlyActiveEventList)
        if (event && event->name == carrier->eventName) {
          saturating::AddTo(event->eventTokens, reward->count);
          break;
        }
    } else {
      AddRewardTile(reward);
      player->ReceiveItem(reward.get());
    }
  }
}

// Reads the stored stars, counts the fallen heroes and lets DecideStars judge. The outcome has
// three independent parts: whether this is a first clear, how many stars to show (a negative
// number leaves the display as it is) and whether to store the new count.
void BattleManagerScript::CheckAndAwardStars() {
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  if (!carrier || !player) return;
  const std::string& type = carrier->stageType;
  const std::string shardStage =
      type == Constants::StarShardStage ? BattleInfoScript::GetStarShardStageName() : std::string();
  const int old = battle_result::ReadStars(*player, type, carrier->stage, carrier->eventName,
                                           carrier->selectedEvent.get(), shardStage);
  int dead = 0;
  // Heroes() leaves out empty slots, so a small party is not counted as having losses.
  for (CharacterIconBattleScript* hero : Heroes())
    if (hero->IsDead()) ++dead;
  const battle_result::StarOutcome outcome = battle_result::DecideStars(type, old, dead, player->tutorialFinished);
  if (outcome.firstClear) firstClear = true;
  if (outcome.shownStars >= 0) engine::style::ShowMarks(VictoryStarsList, outcome.shownStars);
  if (!outcome.store) return;
  battle_result::WriteStars(*player, type, carrier->stage, carrier->eventName, carrier->selectedEvent.get(),
                            shardStage, outcome.newStars);
  // Uses the count read before WriteStars; reading it again here would show no gain and pay
  // nothing.
  EligibleForStarRewards(old, outcome.newStars);
}

void BattleManagerScript::EligibleForStarRewards(int oldStars, int newStars) {
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  // Pays for a gain only. Going from 1 to 3 stars passes, while repeating a 3-star result stops
  // here.
  if (!carrier || !player || newStars <= oldStars) return;
  if (newStars == 3 && carrier->stageType == Constants::StarShardStage) {
    // Only a stage that offers a hero's shards can give the bonus; without one there is no hero to give it to.
    for (const auto& reward : carrier->Rewards) {
      if (!reward || reward->itemName != "HeroStarShard") continue;
      // The bonus takes its template and secondary name from the stage's own shard reward, so it
      // goes to the same hero. The break limits it to one bonus even if several shard rewards are
      // listed.
      auto bonus = std::make_shared<RewardItemInstance>(reward->rewardTemplate, 5, 100, reward->secondaryRewardName);
      AddRewardTile(bonus);
      player->ReceiveItem(bonus.get());
      break;
    }
  }
  const int gems = battle_result::GemsForStars(oldStars, newStars);
  AddRewardTile(MakeReward("Gems", gems, ""));
  saturating::AddTo(player->diamonds, gems);
}

// A story win moves two missions, a general one and one tied to the stage number. Stage types not
// named here, such as the battle tower, add no progress.
void BattleManagerScript::CheckMissionCompletion() {
  BattleInfoScript* carrier = Carrier();
  if (!carrier) return;
  const std::string& type = carrier->stageType;
  if (type == Constants::StoryStage) {
    MissionScript::AddMissionProgress("storyStageBeaten", 1, 0);
    MissionScript::AddMissionProgress("specificStoryStageBeaten", 1, carrier->stage);
  } else if (type == Constants::EventStage) {
    MissionScript::AddMissionProgress("eventStageBeaten", 1, 0);
  } else if (type == Constants::GoldStage) {
    MissionScript::AddMissionProgress("goldStageBeaten", 1, 0);
  } else if (type == Constants::XPStage) {
    MissionScript::AddMissionProgress("xpStageBeaten", 1, 0);
  } else if (type == Constants::ArenaBattleStage) {
    MissionScript::AddMissionProgress("arenaStageBeaten", 1, 0);
  }
}

void BattleManagerScript::Defeat() {
  // A battle already decided stays decided, so the arena loss below is counted once.
  if (battleResult_ != kNone) return;
  battleResult_ = kDefeat;
  const std::string type = StageTypeOf(Carrier());
  // The battle tower offers no continue, whatever continueOffered says.
  if (DefeatContinueButtonGO)
    DefeatContinueButtonGO->SetActive(continueOffered && type != Constants::BattleTowerStage);
  if (PlayerScript* player = Player(); player && type == Constants::ArenaBattleStage) {
    player->arenaConsecutiveWins = 0;
    ++player->arenaDefeats;
  }
  NameExits();
  if (DefeatPopup) DefeatPopup->SetActive(true);
}

// ---- continue, leaving and repeat ----

void BattleManagerScript::ContinueClicked() {
  // The result must still be a defeat. As it is reset below, a second click finds kNone and is not
  // charged again. Having exactly kContinueGems is enough.
  PlayerScript* player = Player();
  if (!player || !continueOffered || battleResult_ != kDefeat || player->diamonds < kContinueGems) return;
  player->RemoveCurrency(Currency::Gem, kContinueGems, "Continue battle");
  // Only the heroes are set up again; the enemies keep the health they had at the defeat.
  for (CharacterIconBattleScript* hero : Heroes()) hero->InitializeForBattle(true);
  if (!Heroes().empty()) SetSelectedCharacter(Heroes().front());
  battleResult_ = kNone;
  if (DefeatPopup) DefeatPopup->SetActive(false);
  // The heroes move first after a continue. By hand the player simply picks a skill; auto battle
  // needs the check below to get going again.
  playerTurn_ = true;
  if (autoBattle_) CheckBattleState();
}

void BattleManagerScript::RunFromBattleButtonClicked() {
  // Stops the heroes from fighting on by themselves while the question is open. Auto battle stays
  // off if the player decides to stay.
  StopAutoBattle();
  GameManagerScript* manager = GameManagerScript::Instance.get();
  if (!manager) return;
  // The popup may outlive this controller, so the callback holds a checked reference instead of
  // this.
  engine::Ref<BattleManagerScript> self(this);
  manager->OpenConfirmBasicGoToPopup(
      "Leave Battle?", "Are you sure you want to leave this battle? Stamina will not be refunded.",
      [self] {
        if (self) self->GoToMap();
      },
      "Leave");
}

void BattleManagerScript::VictoryScreenClicked() {
  BattleInfoScript* carrier = Carrier();
  if (carrier)
    GameManagerScript::LogMessage("Victory in battle type: " + carrier->stageType +
                                  " stage: " + std::to_string(carrier->stage) + " - " + carrier->eventName);
  GoToMap();
}

void BattleManagerScript::DefeatScreenClicked() {
  BattleInfoScript* carrier = Carrier();
  if (carrier)
    GameManagerScript::LogMessage("Defeat in battle type: " + carrier->stageType +
                                  " stage: " + std::to_string(carrier->stage));
  GoToMap();
}

// NameExits and GoToMap both ask here, so the caption and the scene that opens agree as long as
// firstClear does not change in between. Without a carrier the way out is the battle type
// selection.
std::string BattleManagerScript::ExitSceneName() const {
  const BattleInfoScript* carrier = Carrier();
  return carrier ? battle_result::ExitScene(carrier->stageType, firstClear, carrier->stage, carrier->sceneStartName)
                 : Constants::SelectBattleTypeScene;
}

void BattleManagerScript::NameExits() {
  const std::string caption = battle_result::ExitCaption(ExitSceneName());
  engine::SetText(VictoryExitCaption, caption);
  engine::SetText(DefeatExitCaption, caption);
}

void BattleManagerScript::GoToMap() { engine::LoadScene(ExitSceneName()); }

void BattleManagerScript::RepeatBattle() {
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  if (!carrier || !player || !battle_result::CanRepeat(carrier->stageType)) return;
  GameManagerScript::LogMessage("Repeat battle clicked in battle type: " + carrier->stageType +
                                " stage: " + std::to_string(carrier->stage) +
                                " autorepeat number is: " + std::to_string(carrier->autoRepeatTimes));
  // Repeating loads the battle scene anew, and its Start sets everything up from the carrier
  // again. If entry is refused the player is offered the store and this scene stays.
  if (player->CanEnterBattle(carrier->stageType)) {
    engine::LoadScene(Constants::BattleStoryScene);
    return;
  }
  if (GameManagerScript* manager = GameManagerScript::Instance.get())
    manager->OpenGoToStoreInsufficientResourcesPopup(
        "Not Enough Stamina", "You are out of Stamina, would you like to go and buy some at the store?",
        Currency::Stamina, [] { GameManagerScript::OpenShopOnTab("ShopSceneGemShop"); });
}

void BattleManagerScript::StartRepeatBattle() {
  // Tested again because the call comes 3 seconds after the victory and the count may have been
  // set to 0 meanwhile.
  BattleInfoScript* carrier = Carrier();
  if (carrier && carrier->autoRepeatTimes > 0) RepeatBattle();
}
