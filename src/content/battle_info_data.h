#pragma once
// The stage catalogue: every battle of the game, written as code, one case per stage. Each lookup builds a new
// StageInfoClass (the caller owns it); nothing is cached or shared. Which lookups may give null is part of the
// contract: story and tower never do; events give null only for an unknown event; the four side modes give
// null whenever they have no enemies for the key.
#include <string>

#include "base/combat_types.h"
#include "content/stage_info.h"

class BattleInfoDataClass {
 public:
  BattleInfoDataClass() = delete;

  // Story stages 1-50 and the tutorial's guided battles 997-999; any other number gives a battle without
  // enemies that still lists the "HeroXP" row.
  static StageInfoPtr GetDataAboutStage(int stage);

  // Tower floors 1-20 have their own battles, 41-50 repeat the story stage of the same number.
  static StageInfoPtr GetDataAboutBattleTowerStage(int stage);

  // Event stages 1-10 of the stage set chosen by the event's name. beginnerVersion is not read.
  static StageInfoPtr GetDataAboutEventStage(const std::string& eventName, int stage, bool beginnerVersion);
  static StageInfoPtr GetEarthEventStageData(int stage);
  static StageInfoPtr GetFireEventStageData(int stage);
  static StageInfoPtr GetWaterEventStageData(int stage);
  static StageInfoPtr GetQueenIlseEventStageData(int stage);
  static StageInfoPtr GetTamsinEventStageData(int stage, const std::string& eventName);
  // Easier stage sets kept in the catalogue; no event uses them at present.
  static StageInfoPtr GetHollinBeginnerEventStageData(int stage);
  static StageInfoPtr GetQueenIlseBeginnerEventStageData(int stage);
  static StageInfoPtr GetTamsinBeginnerEventStageData(int stage);

  // Side modes.
  static StageInfoPtr GetDataAboutStarShardStage(const std::string& characterName, int stage, ElementType elementType);
  static StageInfoPtr GetDataAboutGoldStage(int stage);
  static StageInfoPtr GetDataAboutXPStage(int stage);
  static StageInfoPtr GetDataAboutMagicMineStage(int stage, const std::string& magicMineType);

  // Story nodes drawn with the boss icon (its own set: not every stage with a named boss has one).
  static bool IsStageBossStage(int stage);
};
