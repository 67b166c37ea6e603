/*
 * Runs the arena menu: it settles a finished week, shows the player's standing, lists five
 * opponents and starts the chosen battle. Clicking a row gives the battle carrier an opponent
 * number, and the lookup registered in Start turns that number back into a battle using the data
 * kept in the rows. The fight button then lets arena::StartBattle decide between a scene change, a
 * popup and nothing. Rank, league text and weekly reward are cached in fields that later steps
 * read, so the refresh methods must run before the steps that show or pay them.
 */
#include "battle/arena/arena_menu_manager.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/world.h"

engine::Ref<ArenaMenuManager> ArenaMenuManager::Instance;
// The constructor reads this once, so a replacement must be set before the screen is created.
// While it is empty, the screen uses arena::ClockSeededDraws.
std::function<std::unique_ptr<arena::Draws>()> ArenaMenuManager::makeRandom;

namespace {

PlayerScript* Player() { return PlayerScript::Instance.get(); }
int Points() { return Player() ? Player()->currentArenaPoints : 0; }

void ClearChildren(engine::GameObject* panel) {
  // The loop ends only because DestroyImmediate takes the child out of the list at once. A removal
  // put off until later would leave the same front child there forever.
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

using engine::SetShown;
using engine::SetText;


// The carrier asks the arena screen now loaded, if any, for the battle against an opponent.
StageInfoPtr LookUpOpponent(int opponentNumber) {
  // OnDestroy does not unregister this function, so it looks the screen up on each call and
  // returns null once none is left.
  ArenaMenuManager* screen = ArenaMenuManager::Instance.get();
  return screen ? screen->GetDataAboutArenaOpponent(opponentNumber) : nullptr;
}

}  // namespace

// ---- rows ----

void ArenaWeeklyRewardScript::IsCurrentWeeklyStanding(const std::string& bracket) {
  ArenaMenuManager* screen = ArenaMenuManager::Instance.get();
  // The row is recognised by its own label, so that text must equal the league text exactly,
  // character for character.
  if (screen && backgroundImage && weeklyStadingRewardText && weeklyStadingRewardText->text == bracket)
    backgroundImage->color = screen->lightBlue;
}

void ArenaOpponentInfoScript::InitializeInfo() {
  // The data must be attached before this call, as GenerateOpponents does; without it the row's
  // texts stay as they are.
  if (!arenaOpponentDataScript) return;
  const arena::ArenaOpponentDataScript& o = *arenaOpponentDataScript;
  SetText(opponentRank, std::to_string(arena::ShownRank(o, Points())) + ".");
  SetText(opponentName, o.opponentName);
  SetText(opponentPoints, std::to_string(o.points));
  tokenRewardAmount = arena::GetTokenRewardAmount(o.points, Points());
  SetText(tokenRewardText, std::to_string(tokenRewardAmount));
}

void ArenaOpponentInfoScript::OpponentClicked() {
  ArenaMenuManager* screen = ArenaMenuManager::Instance.get();
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  if (!screen || !carrier) return;
  // The carrier must hold the battle before the popup is filled, because the fill call is given no
  // opponent. The row's name passed below does not select one.
  carrier->SetBattleTo(opponentNumber, "none", Constants::ArenaBattleStage, nullptr);
  screen->UpdateAndShowStageDetails(gameObject()->name());
}

void ArenaOpponentInfoScript::HideFightButton() {
  SetShown(tokenRewardGO, false);
  SetShown(fightButton, false);
}

// ---- screen ----

ArenaMenuManager::ArenaMenuManager()
    : random(makeRandom ? makeRandom() : std::make_unique<arena::ClockSeededDraws>()) {}

void ArenaMenuManager::Start() {
  PlayerScript* player = Player();
  // Without the online time nothing below happens: this screen does not become Instance, the
  // offline notice is not hidden and no week is settled.
  if (!player || !player->onlineTimeAcquired) return;
  if (Instance && Instance.get() != this) {
    // Fetched before Destroy(this), so that no member is read after the screen has been given up.
    engine::GameObject* popup = RewardsInfoPopup.get();
    engine::GameObject::Destroy(this);
    if (popup) popup->SetActive(false);
    return;
  }
  // Set before any refresh, since the weekly reward rows take their highlight colour through
  // Instance.
  Instance = this;
  BattleInfoScript::arenaOpponentLookup = LookUpOpponent;
  SetShown(offlineNotice, false);
  // With 0 points the week closes without popup or reward, but the flag is still cleared and
  // saved.
  if (player->arenaWeekFinished) {
    if (player->currentArenaPoints >= 1) {
      // The popup shows the standing the week ended with, before the close lowers it.
      playerRank = GetPlayerRank();
      // Fills weeklyRewardCount, which the popup text and AwardWeeklyRewards both read. Paying
      // first would use a stale amount.
      RefreshWeeklyStanding();
      SetText(playerFinalRewardText, std::to_string(weeklyRewardCount));
      RefreshFinalRankings();
      SetShown(weeklyRankingsPopup, true);
      AwardWeeklyRewards();
    }
    player->arenaWeekFinished = false;
    // Computed again because the close changes the points; the opponents must be drawn for the new
    // rank. The save comes last, so the reward and the cleared flag are stored together and a
    // reload does not pay twice.
    RefreshArenaData();
    GenerateOpponents(playerRank);
    PlayerScript::SavePlayer();
  } else {
    RefreshArenaData();
    GenerateOpponents(playerRank);
  }
  HideStageDetails();
  SetShown(RewardsInfoPopup, false);
}

void ArenaMenuManager::OnDestroy() {
  // A duplicate destroyed by Start also ends up here, and must not clear the reference to the
  // screen that stays.
  if (Instance.get() == this) Instance.reset();
}

int ArenaMenuManager::GetPlayerRank() const { return arena::GetPlayerRank(Points()); }
std::string ArenaMenuManager::GetPlayerLeagueText() const { return arena::GetPlayerLeagueText(Points()); }
int ArenaMenuManager::GetPlayerWeeklyRankReward() const { return arena::GetWeeklyRankReward(weeklyStandingText); }

std::shared_ptr<const engine::Sprite> ArenaMenuManager::GetBadgeSprite() const {
  switch (arena::GetBadge(Points())) {
    case arena::Badge::Bronze: return bronzeBadgeSprite;
    case arena::Badge::Silver: return silverBadgeSprite;
    case arena::Badge::Gold: return goldBadgeSprite;
    case arena::Badge::Platinum: return platinumBadgeSprite;
    case arena::Badge::Diamond: break;
  }
  // Diamond leaves the switch to reach this line, which also serves a value outside the enum.
  return diamondBadgeSprite;
}

void ArenaMenuManager::RefreshWeeklyStanding() {
  // The text comes first, because the reward on the next line is looked up from
  // weeklyStandingText.
  weeklyStandingText = GetPlayerLeagueText();
  weeklyRewardCount = GetPlayerWeeklyRankReward();
  if (badgeWeeklyImage) badgeWeeklyImage->sprite = GetBadgeSprite();
}

void ArenaMenuManager::RefreshArenaData() {
  PlayerScript* player = Player();
  if (!player) return;
  playerRank = GetPlayerRank();
  SetText(playerRankText, "Rank: " + std::to_string(playerRank));
  SetText(playerPointsText, "Points: " + std::to_string(player->currentArenaPoints));
  SetText(victoriesText, "Victories: " + std::to_string(player->arenaWins));
  SetText(consecutiveVictoriesText, "Consecutive Victories: " + std::to_string(player->arenaConsecutiveWins));
  if (badgeImage) badgeImage->sprite = GetBadgeSprite();
  RefreshWeeklyStanding();
  const std::string league = GetPlayerLeagueText();
  SetText(leagueText, league);
  for (const auto& row : arenaWeeklyRewardScriptList)
    if (row) row->IsCurrentWeeklyStanding(league);
  SetText(weeklyStandingTextObject, league);
  SetText(weeklyStadingRewardText, std::to_string(weeklyRewardCount));
}

void ArenaMenuManager::RefreshFinalRankings() {
  PlayerScript* player = Player();
  if (!player) return;
  SetShown(rankingBadgeParticleSystem, true);
  if (finalBadgeImage) finalBadgeImage->sprite = GetBadgeSprite();
  // Shows the cached rank, so Start sets playerRank before calling this.
  SetText(playerFinalRankText, "Rank: " + std::to_string(playerRank));
  SetText(playerFinalNameText, player->playerName);
  SetText(playerFinalStandingText, GetPlayerLeagueText());
  SetText(playerFinalPointsText, "Points: " + std::to_string(player->currentArenaPoints));
  SetText(victoriesFinalText, "Victories: " + std::to_string(player->arenaWins));
  SetText(consecutiveVictoriesFinalText, "Consecutive Victories: " + std::to_string(player->arenaConsecutiveWins));
}

void ArenaMenuManager::AwardWeeklyRewards() {
  if (PlayerScript* player = Player()) arena::AwardWeeklyRewards(*player, weeklyRewardCount);
}

// ---- opponents ----

void ArenaMenuManager::GenerateOpponents(int rank) {
  // The references are dropped before the rows they point to are destroyed. If the prefab or panel
  // is missing, the list stays empty.
  temporaryOpponents = {};
  ClearChildren(opponentsListPanel.get());
  for (int i = 1; i <= 5; ++i) {
    if (!opponentPrefab || !opponentsListPanel) return;
    engine::GameObject* g = engine::Instantiate(opponentPrefab, opponentsListPanel.get());
    auto* row = g ? g->GetComponent<ArenaOpponentInfoScript>() : nullptr;
    if (!row) continue;
    g->SetName("Opponent" + std::to_string(i));
    const int n = arena::GetOpponentNumber(i, rank, *random);
    row->opponentNumber = n;
    row->arenaOpponentDataScript = GenerateOpponentDataScript(n);
    row->InitializeInfo();
    temporaryOpponents.emplace_back(row);
  }
}

std::shared_ptr<arena::ArenaOpponentDataScript> ArenaMenuManager::GenerateOpponentDataScript(int index) {
  // The screen's random source goes into the data, so building the same number again could give a
  // different opponent. Each row therefore keeps its object, and popup and battle both use that
  // one.
  return std::make_shared<arena::ArenaOpponentDataScript>(arena::GetArenaOpponentName(index, ArenaOpponentNameList),
                                                          index, arena::OpponentPoints(index), *random);
}

// Matches the opponent number, not the rank shown on the row. With rows numbered 40, 38 and 35,
// asking for 38 gives the second, while 12 matches none and falls back to the first. Null comes
// back only when no row has data.
std::shared_ptr<arena::ArenaOpponentDataScript> ArenaMenuManager::GetArenaOpponentByRank(int opponentRank) {
  std::shared_ptr<arena::ArenaOpponentDataScript> first;
  for (const auto& row : temporaryOpponents) {
    if (!row) continue;
    if (!first) first = row->arenaOpponentDataScript;
    if (row->opponentNumber == opponentRank) return row->arenaOpponentDataScript;
  }
  return first;
}

StageInfoPtr ArenaMenuManager::GetDataAboutArenaOpponent(int opponentNumber) {
  const auto opponent = GetArenaOpponentByRank(opponentNumber);
  return opponent ? arena::BattleDefinition(*opponent, Points()) : nullptr;
}

// ---- details popup ----

void ArenaMenuManager::UpdateAndShowStageDetails(const std::string& name) {
  // One row per member: a party may field the same hero twice.
  FillStageDetailsRows(EnemiesListPanel.get(), EnemyStageInfoPrefab, RewardsListPanel.get(), RewardItemPrefab, false);
  ShowStageDetails(name);
}

void ArenaMenuManager::ShowStageDetails(const std::string&) {
  if (stageDetailsPopupScript) stageDetailsPopupScript->RefreshUI();
  SetShown(stageDetailsObject, true);
}

void ArenaMenuManager::HideStageDetails() { SetShown(stageDetailsObject, false); }

// ---- buttons ----

void ArenaMenuManager::StartBattleClicked() {
  PlayerScript* player = Player();
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  if (!player || !carrier) return;
  const arena::Entry entry =
      arena::StartBattle(*player, &GameManagerScript::HasMoreThanMaxItems, &GameManagerScript::HasMoreThanMaxHeroes);
  if (entry == arena::Entry::OpenFormation) {
    carrier->showStageDetails = true;
    GameManagerScript::LoadScene(Constants::FormationScene);
    return;
  }
  // Stopped needs no message from here and leaves the carrier's repeat count untouched.
  if (entry == arena::Entry::Stopped) return;
  carrier->autoRepeatTimes = 0;  // arena battles never repeat
  if (entry == arena::Entry::Entered) {
    engine::LoadScene(Constants::ArenaBattleScene);
    return;
  }
  // Only the popups need the manager, so entering a battle or opening the formation works without
  // it.
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  if (entry == arena::Entry::NoEntry) {
    gm->OpenConfirmBasicPopup("Not Enough Arena Tickets",
                              "You are out of Arena Entries, 10 recharge every day or you can get arena tickets in "
                              "event shop or battle pass.");
    return;
  }
  const int tickets = PlayerScript::GetConsumableCount(Constants::ArenaTicket, "");
  // The popup can outlive this screen, so the callback holds a checked reference instead of a bare
  // this.
  engine::Ref<ArenaMenuManager> self(this);
  gm->OpenConfirmBasicGoToPopup(
      "Not Enough Arena Entries",
      "You are out of Arena Entries, however you have arena tickets! (currently owned: " + std::to_string(tickets) +
          ")\n Would you like to use one to recharge entry and enter?",
      [self] {
        if (self) self->RechargeArenaEntryWithTicket();
      },
      "Use ticket");
}

void ArenaMenuManager::RechargeArenaEntryWithTicket() {
  // The ticket is spent only here, once the player confirms. If the payment fails, the scene does
  // not change.
  if (arena::PayEntryWithTicket()) engine::LoadScene(Constants::ArenaBattleScene);
}

void ArenaMenuManager::BackButtonClicked() { engine::LoadScene(Constants::SelectBattleTypeScene); }

void ArenaMenuManager::ToggleRewardInfoPopup() {
  // Start hides the popup, so the first click opens it and the next one closes it.
  if (RewardsInfoPopup) RewardsInfoPopup->SetActive(!RewardsInfoPopup->activeSelf());
}

void ArenaMenuManager::HideWeeklyRewardsPopup() { SetShown(weeklyRankingsPopup, false); }
