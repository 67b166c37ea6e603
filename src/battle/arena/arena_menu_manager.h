#pragma once
// The arena screen ("ArenaScene"): the player's standing (rank, points, wins, streak, league, badge, weekly gems),
// the weekly reward table with the current league marked, the end-of-week popup that closes a finished week, the
// five opponents drawn at every visit, their details popup and the paid entry into an arena battle. The whole
// screen waits for network time: without it the scene stays as built and nothing runs. Instance is the screen of
// the scene now loaded (null once that scene is gone, so the carrier then finds no opponent).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/modes/arena_rules.h"
#include "engine/object.h"
#include "engine/widgets.h"

class StageDetailsPopupScript;

// One row of the weekly reward table; its text is a league name.
class ArenaWeeklyRewardScript : public engine::Component {
 public:
  engine::Ref<engine::Text> weeklyStadingRewardText;
  engine::Ref<engine::Image> backgroundImage;

  // Marks the row when its text is the bracket; other rows keep their look.
  void IsCurrentWeeklyStanding(const std::string& weeklyStandingBracket);
};

// One opponent row: rank, name, points and the tokens a win pays, with its fight button.
class ArenaOpponentInfoScript : public engine::Component {
 public:
  int opponentNumber = 0;  // the opponent's rank, the key the battle definition is found by
  std::shared_ptr<arena::ArenaOpponentDataScript> arenaOpponentDataScript;
  engine::Ref<engine::Text> opponentRank, opponentName, opponentPoints, tokenRewardText;
  int tokenRewardAmount = 0;
  engine::Ref<engine::GameObject> fightButton, tokenRewardGO;

  void InitializeInfo();
  // Selects this opponent as the battle and opens its details.
  void OpponentClicked();
  void HideFightButton();
};

class ArenaMenuManager : public engine::Component {
 public:
  static engine::Ref<ArenaMenuManager> Instance;
  // Makes the screen's own generator when a screen is made; tests put a scripted one in its place.
  static std::function<std::unique_ptr<arena::Draws>()> makeRandom;

  ArenaMenuManager();

  std::unique_ptr<arena::Draws> random;
  int playerRank = 0;
  std::string weeklyStandingText;
  int weeklyRewardCount = 0;

  engine::Ref<engine::Text> playerRankText, playerPointsText, victoriesText, consecutiveVictoriesText, leagueText,
      weeklyStandingTextObject, weeklyStadingRewardText;
  engine::Ref<engine::Image> badgeImage, badgeWeeklyImage;
  // The five badges' pictures, best last, and the mark of the current league's reward row.
  std::shared_ptr<const engine::Sprite> bronzeBadgeSprite, silverBadgeSprite, goldBadgeSprite, platinumBadgeSprite,
      diamondBadgeSprite;
  engine::Color lightBlue;
  std::vector<engine::Ref<ArenaWeeklyRewardScript>> arenaWeeklyRewardScriptList;
  engine::Ref<engine::GameObject> weeklyRankingsPopup, rankingBadgeParticleSystem;
  engine::Ref<engine::Image> finalBadgeImage;  // the end-of-week popup's badge, inside its effect
  engine::Ref<engine::Text> playerFinalRankText, playerFinalNameText, playerFinalStandingText, playerFinalPointsText,
      playerFinalRewardText, victoriesFinalText, consecutiveVictoriesFinalText;
  engine::Ref<engine::GameObject> RewardsInfoPopup;

  std::vector<engine::Ref<ArenaOpponentInfoScript>> temporaryOpponents;
  std::vector<std::string> ArenaOpponentNameList = arena::ArenaOpponentNames();
  engine::Ref<engine::GameObject> opponentsListPanel;
  engine::Prefab opponentPrefab;
  engine::Ref<engine::GameObject> offlineNotice;  // says why the list is empty; hidden once the screen runs

  engine::Ref<StageDetailsPopupScript> stageDetailsPopupScript;
  engine::Ref<engine::GameObject> stageDetailsObject, EnemiesListPanel, RewardsListPanel;
  engine::Prefab EnemyStageInfoPrefab, RewardItemPrefab;

  void Start() override;
  void OnDestroy() override;

  int GetPlayerRank() const;
  std::string GetPlayerLeagueText() const;
  int GetPlayerWeeklyRankReward() const;
  std::shared_ptr<const engine::Sprite> GetBadgeSprite() const;

  void RefreshWeeklyStanding();
  void RefreshArenaData();
  void RefreshFinalRankings();
  void AwardWeeklyRewards();

  void GenerateOpponents(int rank);
  std::shared_ptr<arena::ArenaOpponentDataScript> GenerateOpponentDataScript(int index);
  // The battle against the opponent of that rank; none when there are no rows at all.
  StageInfoPtr GetDataAboutArenaOpponent(int opponentNumber);
  // The row of that rank, else the first row; none when there are no rows.
  std::shared_ptr<arena::ArenaOpponentDataScript> GetArenaOpponentByRank(int opponentRank);

  void UpdateAndShowStageDetails(const std::string& name);
  void ShowStageDetails(const std::string& name);
  void HideStageDetails();

  void StartBattleClicked();
  void RechargeArenaEntryWithTicket();
  void BackButtonClicked();
  void ToggleRewardInfoPopup();
  void HideWeeklyRewardsPopup();
};
