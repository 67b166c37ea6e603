/*
 * Keeps the chosen battle and carries it from the scene where it was picked into the next ones.
 * SetBattleTo stores the kind of stage, lets Lookup find the matching definition and copies its
 * enemies, rewards and experience into the carrier's fields. One instance serves the whole game
 * through Instance, and the player state reads the selection through a hook that Awake installs.
 * The auto-repeat widget at the end reads its counters from the same carrier.
 */
#include "battle/battle_info_script.h"

#include "battle/enemy_card_instance.h"
#include "battle/modes/event_info_class.h"
#include "content/battle_info_data.h"
#include "content/reward_item.h"
#include "base/constants.h"
#include "core/player_script.h"
#include "engine/world.h"

engine::Ref<BattleInfoScript> BattleInfoScript::Instance;
std::function<StageInfoPtr(int)> BattleInfoScript::arenaOpponentLookup;

void BattleInfoScript::Awake() {
  // The first carrier wins: a second one stops here, with no defaults set and no hook installed.
  if (Instance) return;
  Instance = this;
  selectedStoryChapter = 0;
  // A default battle for when nothing has been selected: one enemy of level 1, with no stars, zero
  // set attack and health, and difficulty 1.
  EnemyCards = {std::make_shared<EnemyCardInstance>("FeebleGuy", 1, 0, 0, 0, 1.0f)};
  Rewards.clear();
  cardXP = 10;
  playerXP = 1;
  // Climbs to the topmost ancestor so that the whole tree the carrier belongs to survives a scene
  // load.
  engine::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  engine::GameObject::DontDestroyOnLoad(root);
  // The entry rule of the player state reads the star-shard key and the tower floor from here.
  PlayerScript::SelectedBattleForEntry = [] {
    // Reads Instance at the time of the call, so the answer follows the current selection; without
    // a carrier it is an empty key and floor 0.
    if (!Instance) return std::pair<std::string, int>{};
    return std::pair<std::string, int>{GetStarShardClearName(), Instance->stage};
  };
}

void BattleInfoScript::OnDestroy() {
  // Only the carrier in use removes the hook, so destroying a duplicate leaves it working.
  if (Instance.get() == this) PlayerScript::SelectedBattleForEntry = nullptr;
}

StageInfoPtr BattleInfoScript::Lookup(int stageNumber, const std::shared_ptr<EventInfoClass>& event) const {
  if (stageType == Constants::StoryStage) return BattleInfoDataClass::GetDataAboutStage(stageNumber);
  if (stageType == Constants::EventStage)
    return event ? BattleInfoDataClass::GetDataAboutEventStage(eventName, stageNumber, event->beginnerVersion)
                 : nullptr;
  if (stageType == Constants::StarShardStage)
    return BattleInfoDataClass::GetDataAboutStarShardStage(eventName, stageNumber, elementType);
  if (stageType == Constants::GoldStage) return BattleInfoDataClass::GetDataAboutGoldStage(stageNumber);
  if (stageType == Constants::XPStage) return BattleInfoDataClass::GetDataAboutXPStage(stageNumber);
  // Here the stage number is an opponent's rank, resolved by a function set from outside; while
  // none is set there is no battle.
  if (stageType == Constants::ArenaBattleStage)
    return arenaOpponentLookup ? arenaOpponentLookup(stageNumber) : nullptr;
  if (stageType == Constants::MagicMineStage)
    return BattleInfoDataClass::GetDataAboutMagicMineStage(stageNumber, eventName);
  if (stageType == Constants::BattleTowerStage) return BattleInfoDataClass::GetDataAboutBattleTowerStage(stageNumber);
  // An unknown stage type is looked up like a story stage.
  return BattleInfoDataClass::GetDataAboutStage(stageNumber);
}

void BattleInfoScript::SetBattleTo(int newStage, const std::string& newEventName, const std::string& newStageType,
                                   std::shared_ptr<EventInfoClass> event) {
  // Type and event name must be stored before Lookup, which reads both to choose the table.
  stageType = newStageType;
  eventName = newEventName;
  if (stageType == Constants::EventStage) selectedEvent = event;
  const StageInfoPtr definition = Lookup(newStage, event);
  EnemyCards = {};
  if (!definition) return;
  for (const EnemyInfoClass& row : definition->enemies)
    EnemyCards.push_back(std::make_shared<EnemyCardInstance>(row.name, row.level, row.stars, row.setAttack,
                                                             row.setHealth, row.difficulty));
  Rewards = {};
  for (const RewardInfoClass& row : definition->rewards) {
    auto reward = std::make_shared<RewardItemInstance>(RewardItem::ForReward(row.name, row.secondaryRewardName),
                                                       row.count, row.chance, row.secondaryRewardName);
    // Event tokens differ from event to event, so this reward also takes the currency of the event
    // passed in.
    if (row.name == "EventToken" && event) reward->eventCurrency = event->eventCurrency;
    Rewards.push_back(std::move(reward));
  }
  cardXP = definition->cardXP;
  playerXP = definition->playerXP;
  stage = newStage;
  sceneStartName = engine::World::Get().activeSceneName();
}

std::string BattleInfoScript::GetStarShardClearName() {
  return Instance ? Instance->stageType + Instance->eventName : std::string();
}

// Adds the stage number to the clear name with no separator, so stages of one event get different
// names.
std::string BattleInfoScript::GetStarShardStageName() {
  return Instance ? GetStarShardClearName() + std::to_string(Instance->stage) : std::string();
}

// ---- auto-repeat counter ----

void AutoRepeatBattleScript::Start() {
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  const bool running = carrier && carrier->autoRepeatTimes > 0;
  // The remaining count includes the current battle, hence the + 1: with 10 in total, 10 left
  // shows "1/10" and 3 left shows "8/10".
  if (running && autoRepeatCountText)
    autoRepeatCountText->text = std::to_string(carrier->totalRepeatTimes - carrier->autoRepeatTimes + 1) + "/" +
                                std::to_string(carrier->totalRepeatTimes);
  if (widget) widget->SetActive(running);
}

void AutoRepeatBattleScript::CancelButtonClicked() {
  // Zero is the counter's stopped state, the same one Start tests for.
  if (BattleInfoScript::Instance) BattleInfoScript::Instance->autoRepeatTimes = 0;
  if (widget) widget->SetActive(false);
}
