#pragma once
// The selected battle: which stage the player chose, its enemies and offered rewards, the XP of a victory and
// the scene to return to, plus the counters of an auto-repeat series and the chapter the story map shows. The
// first carrier to wake is kept for the whole run; later copies in other scenes stay inert. Never saved.
// AutoRepeatBattleScript is the battle scene's counter of a running series, with its cancel button.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/combat_types.h"
#include "content/stage_info.h"
#include "engine/object.h"
#include "engine/widgets.h"

class EnemyCardInstance;
class EventInfoClass;
class RewardItemInstance;

class BattleInfoScript : public engine::Component {
 public:
  static engine::Ref<BattleInfoScript> Instance;

  std::string stageType;
  std::string eventName;  // the event, mine or star-shard hero of the selection; "none" otherwise
  int selectedStoryChapter = 0;
  int stage = 1;
  int cardXP = 10;
  int playerXP = 1;
  std::string sceneStartName;  // the scene the stage was chosen on
  std::vector<std::shared_ptr<EnemyCardInstance>> EnemyCards;
  std::vector<std::shared_ptr<RewardItemInstance>> Rewards;
  std::shared_ptr<EventInfoClass> selectedEvent;  // shared with the player's active events
  bool showStageDetails = false;
  int autoRepeatTimes = 0;  // battles left in the series, the current one included
  int totalRepeatTimes = 0;
  ElementType elementType = ElementType::None;  // the selected star-shard hero's element

  // The arena screen's opponent lookup, installed while that screen exists.
  static std::function<StageInfoPtr(int)> arenaOpponentLookup;

  void Awake() override;
  void OnDestroy() override;

  // Chooses a stage. Without a definition (an unknown key, an event selection without its event, the arena
  // without its screen) only the enemy list is emptied: rewards, XP, stage and way back stay as they were.
  void SetBattleTo(int stage, const std::string& eventName, const std::string& stageType,
                   std::shared_ptr<EventInfoClass> selectedEvent);

  // "starShard" + hero: the key of that hero's clears today.
  static std::string GetStarShardClearName();
  // The clear key + stage number: the key of the stage's stars.
  static std::string GetStarShardStageName();

 private:
  StageInfoPtr Lookup(int stage, const std::shared_ptr<EventInfoClass>& event) const;
};

class AutoRepeatBattleScript : public engine::Component {
 public:
  engine::Ref<engine::Text> autoRepeatCountText;
  engine::Ref<engine::GameObject> widget;

  void Start() override;
  void CancelButtonClicked();
};
