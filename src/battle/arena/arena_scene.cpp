/*
 * Builds the arena screen as a tree of named objects and hands the parts that change to an
 * ArenaMenuManager. BuildArenaScene first sees to the services and the battle carrier, then adds
 * the screen component; the builders that take it write their texts, images and popups into its
 * fields, so it has to exist before they run. Texts filled from player data start empty or with
 * placeholders, and the buttons only call methods of the screen or of an opponent row. Object
 * names given here must match the paths in arena_paths, some of which are put together at the top.
 */
#include "battle/arena/arena_scene.h"

#include "battle/arena/arena_menu_manager.h"
#include "battle/battle_info_script.h"
#include "battle/modes/arena_rules.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/back.h"
#include "engine/resources.h"
#include "engine/style.h"

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace arena_paths {

// Rows count from 1, so OpponentRow(1) is "Canvas/Opponents/List/Opponent1". MakeOpponentRow names
// its object plain "Opponent", so the path finds a row only once that object bears its number. The
// five helpers below hang a child's name on this path.
std::string OpponentRow(int i) { return std::string(kOpponentList) + "/Opponent" + std::to_string(i); }
std::string OpponentRank(int i) { return OpponentRow(i) + "/Rank"; }
std::string OpponentName(int i) { return OpponentRow(i) + "/Name"; }
std::string OpponentPoints(int i) { return OpponentRow(i) + "/Points"; }
// One level deeper than the other texts, because the icon and the count share the Tokens node that
// the row keeps as tokenRewardGO.
std::string OpponentTokens(int i) { return OpponentRow(i) + "/Tokens/Count"; }
std::string OpponentFight(int i) { return OpponentRow(i) + "/Fight"; }
// Leagues count from 0, unlike the opponent rows: k is the index into arena::LeagueNames() that
// BuildRewardsPopup puts in the row's name.
std::string RewardRow(int k) {
  return std::string(kRewardsPopup) + "/Panel/Table/Viewport/Content/League" + std::to_string(k);
}

}  // namespace arena_paths

namespace {

constexpr float kTop = style::kResourceBarHeight + 16;
// The 40-high title starts at kTop, so an offset of 52 leaves a gap of 12 between it and the two
// panels.
constexpr float kPanelY = kTop + 52;
constexpr float kPanelH = 440;
constexpr float kStandingW = 400;
// The list panel starts 24 after the standing panel and takes what is left up to the right margin,
// so widening kStandingW narrows the opponent rows by the same amount.
constexpr float kListX = style::kMargin + kStandingW + 24;
constexpr float kListW = style::kCanvasWidth - style::kMargin - kListX;
// Rows keep 16 free on each side of the panel. Five rows with the list's gaps of 6 need 5 x 68 + 4
// x 6 = 364, so from y 70 they end at 434, just inside the 440-high panel; a sixth row or a taller
// one would run out of it.
constexpr float kRowW = kListW - 32, kRowH = 68;

// The deep blue that marks the current league's reward row (white reads on it).
constexpr engine::Color kCurrentRow = engine::Color::Hex(0x2F5BC0);

using engine::Bind;

// Takes bold before align, the reverse of MakeText, so a bold label can leave the alignment at its
// default.
engine::Text* Label(GameObject* parent, std::string name, Rect r, std::string text, int size = style::kBodySize,
                    engine::Color color = style::kTextPrimary, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Left) {
  return style::MakeText(parent, std::move(name), r, std::move(text), size, color, align, bold);
}

// A league badge, the lowest league's until the screen sets the player's.
engine::Image* Badge(GameObject* parent, std::string name, Rect r) {
  engine::Image* image = style::MakeImage(parent, std::move(name), r, arena_paths::kBadgeSprites[0]);
  image->preserveAspect = true;
  return image;
}

// A popup's close button, also pressed by Esc while the popup is on top.
engine::Button* CloseButton(GameObject* panel, Rect r, const char* label = "Close") {
  engine::Button* close = style::MakeButton(panel, "Close", r, label, style::ButtonKind::Secondary);
  // The control sits on the panel's parent, the object that is switched on and off for the whole
  // popup, and not on the panel itself.
  panel->parent()->AddComponent<engine::BackControl>()->control = close;
  return close;
}

// Serves as the opponent prefab: builds one row under the given parent, with empty texts, and
// stores its parts in the row's ArenaOpponentInfoScript, which fills them later. The position is
// 0, 0 because the list's layout group places the rows.
GameObject* MakeOpponentRow(GameObject* parent) {
  engine::Image* frame = style::MakePanel(parent, "Opponent", {0, 0, kRowW, kRowH});
  GameObject* g = frame->gameObject();
  auto* row = g->AddComponent<ArenaOpponentInfoScript>();
  row->opponentRank = Label(g, "Rank", {16, 20, 70, 28}, "", style::kBodySize, style::kTextPrimary, true);
  row->opponentName = Label(g, "Name", {96, 20, 250, 28}, "");
  // The name's box ends at 96 + 250 = 346, ten short of the points column, and is one line high,
  // so a long name must not wrap.
  style::KeepOnOneLine(row->opponentName.get());
  row->opponentPoints = Label(g, "Points", {356, 20, 120, 28}, "", style::kBodySize, style::kTextSecondary);
  GameObject* tokens = style::MakeNode(g, "Tokens", {486, 14, 130, 40});
  style::MakeImage(tokens, "Icon", {0, 8, 24, 24}, "currencies/ArenaToken")->preserveAspect = true;
  row->tokenRewardText = Label(tokens, "Count", {32, 6, 90, 28}, "", style::kBodySize, style::kArenaTokens, true);
  row->tokenRewardGO = tokens;
  engine::Button* fight = style::MakeButton(g, "Fight", {kRowW - 16 - 130, 12, 130, style::kButtonHeight}, "Fight");
  // The handler gets the row itself, so each Fight button acts on the opponent of its own row.
  Bind(fight, row, [](ArenaOpponentInfoScript& r) { r.OpponentClicked(); });
  row->fightButton = fight->gameObject();
  return g;
}

// Fills the left panel. The dashes and the "League" texts stay visible until the screen writes the
// player's values, which is also what a player sees while the screen cannot run.
void BuildStanding(GameObject* canvas, ArenaMenuManager* screen) {
  GameObject* p = style::MakePanel(canvas, "Standing", {style::kMargin, kPanelY, kStandingW, kPanelH})->gameObject();
  const float w = kStandingW - 48;
  screen->badgeImage = Badge(p, "Badge", {24, 24, 88, 88});
  screen->leagueText = Label(p, "League", {128, 30, 248, 32}, "League", style::kHeadingSize, style::kTextPrimary, true);
  screen->playerRankText = Label(p, "Rank", {128, 72, 248, 28}, "Rank: -", style::kBodySize, style::kTextSecondary);
  screen->playerPointsText = Label(p, "Points", {24, 132, w, 28}, "Points: -");
  screen->victoriesText = Label(p, "Victories", {24, 166, w, 28}, "Victories: -");
  screen->consecutiveVictoriesText = Label(p, "ConsecutiveVictories", {24, 200, w, 28}, "Consecutive Victories: -");
  Label(p, "WeeklyTitle", {24, 250, w, 24}, "Pays at the end of the week", style::kSmallSize, style::kTextSecondary);
  screen->badgeWeeklyImage = Badge(p, "WeeklyBadge", {24, 282, 36, 36});
  screen->weeklyStandingTextObject = Label(p, "WeeklyLeague", {72, 286, 170, 28}, "League");
  // With w = 352 this label ends at 242 + 50 = 292 and the number's box runs from 296 to 376, the
  // right edge of the content. Both are right-aligned, so a longer amount grows to the left,
  // towards the label.
  Label(p, "GemsLabel", {w - 110, 288, 50, 24}, "Gems", style::kSmallSize, style::kTextSecondary, false,
        engine::TextAlign::Right);
  screen->weeklyStadingRewardText =
      Label(p, "WeeklyGems", {w - 56, 286, 80, 28}, "0", style::kBodySize, style::kGems, true, engine::TextAlign::Right);
  engine::Button* rewards = style::MakeButton(p, "RewardsButton", {24, kPanelH - 24 - style::kButtonHeight, w,
                                                                   style::kButtonHeight},
                                              "Weekly rewards", style::ButtonKind::Secondary);
  Bind(rewards, screen, [](ArenaMenuManager& s) { s.ToggleRewardInfoPopup(); });
}

// Builds the right panel with its column heads and an empty list. The rows are not made here; the
// screen gets the list node and the row prefab to make them with.
void BuildOpponents(GameObject* canvas, ArenaMenuManager* screen) {
  GameObject* p = style::MakePanel(canvas, "Opponents", {kListX, kPanelY, kListW, kPanelH})->gameObject();
  Label(p, "Title", {16, 12, 300, 32}, "Opponents", style::kHeadingSize, style::kTextPrimary, true);
  // Heads belong to the panel and row texts to a row that starts 16 further in, so each x is the
  // row's own offset plus 16: 16 gives 32, 96 gives 112, 356 gives 372 and 486 gives 502. Moving a
  // column in MakeOpponentRow means moving its head here too.
  struct Column {
    const char* name;
    const char* text;
    float x, w;
  } const columns[] = {{"RankHead", "Rank", 32, 70}, {"NameHead", "Name", 112, 250},
                       {"PointsHead", "Points", 372, 120}, {"TokensHead", "Tokens", 502, 130}};
  for (const Column& c : columns) Label(p, c.name, {c.x, 48, c.w, 20}, c.text, style::kSmallSize, style::kTextSecondary);
  GameObject* list = style::MakeNode(p, "List", {16, 70, kRowW, kPanelH - 70 - 8});
  list->AddComponent<engine::VerticalLayoutGroup>()->spacing = 6;
  screen->opponentsListPanel = list;
  screen->opponentPrefab = MakeOpponentRow;
  // Beside the list, not in it: the rows replace it once the screen runs.
  engine::Text* offline = Label(p, "Offline", {16, 180, kRowW, 56},
                                "Opponents appear once the game's clock is set from the network.", style::kBodySize,
                                style::kTextSecondary, false, engine::TextAlign::Center);
  // The notice starts visible, so it needs no code to appear when the screen never gets to run;
  // hiding it is the screen's task.
  screen->offlineNotice = offline->gameObject();
}

// Builds the details popup as a frame: the enemy and reward panels start empty, and the screen
// receives them together with the prefabs for their entries.
void BuildDetails(GameObject* canvas, ArenaMenuManager* screen) {
  constexpr float w = 720, h = 470;
  GameObject* p = style::MakePopup(canvas, "OpponentDetails", {(style::kCanvasWidth - w) / 2, 110, w, h})->gameObject();
  auto* details = p->AddComponent<StageDetailsPopupScript>();
  details->stageNameText = Label(p, "Title", {style::kMargin, 16, w - 2 * style::kMargin, 40}, "Arena Battle",
                                 style::kHeadingSize, style::kTextPrimary, true, engine::TextAlign::Center);
  Label(p, "EnemiesLabel", {style::kMargin, 64, 200, 24}, "Opponent's party", style::kBodySize, style::kTextSecondary);
  GameObject* enemies = style::MakeNode(p, "Enemies", {style::kMargin, 92, w - 2 * style::kMargin, 110});
  enemies->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 8;
  Label(p, "RewardsLabel", {style::kMargin, 214, 200, 24}, "Rewards", style::kBodySize, style::kTextSecondary);
  GameObject* rewards = style::MakeNode(p, "Rewards", {style::kMargin, 242, w - 2 * style::kMargin, 100});
  rewards->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 8;
  const float by = h - style::kMargin - style::kButtonHeight;
  engine::Button* close = CloseButton(p, {style::kMargin, by, 160, style::kButtonHeight});
  Bind(close, screen, [](ArenaMenuManager& s) { s.HideStageDetails(); });
  engine::Button* start = style::MakeButton(p, "Start", {w - style::kMargin - 180, by, 180, style::kButtonHeight},
                                            "Start");
  Bind(start, screen, [](ArenaMenuManager& s) { s.StartBattleClicked(); });
  // The popup's outer object is kept for showing and hiding, while the details script sits on the
  // panel inside it.
  screen->stageDetailsObject = p->parent();
  screen->stageDetailsPopupScript = details;
  screen->EnemiesListPanel = enemies;
  screen->RewardsListPanel = rewards;
  screen->EnemyStageInfoPrefab = MakeStageEnemyRow;
  screen->RewardItemPrefab = [](GameObject* parent) { return MakeRewardTile(parent); };
  p->parent()->SetActive(false);
  // A party member's row opens its stats over the details.
  stats_popups::BuildEnemyStatsPopup(canvas);
}

// Builds the end-of-week popup, hidden and with its result lines empty, so the screen has to fill
// the fields before it shows the popup.
void BuildWeekPopup(GameObject* canvas, ArenaMenuManager* screen) {
  constexpr float w = 560, h = 500;
  GameObject* p = style::MakePopup(canvas, "WeeklyRankings", {(style::kCanvasWidth - w) / 2, 90, w, h})->gameObject();
  const float tw = w - 2 * style::kMargin;
  Label(p, "Title", {style::kMargin, 16, tw, 40}, "The arena week is over", style::kHeadingSize, style::kTextPrimary,
        true, engine::TextAlign::Center);
  // A radius of 40 on an 80 x 80 shape makes a circle, and the clear fill leaves only the ring of
  // the border. The 60 x 60 badge sits 10 in from each side.
  engine::Image* glow = style::MakeShape(p, "BadgeGlow", {w / 2 - 40, 64, 80, 80}, engine::kClear);
  glow->cornerRadius = 40;
  glow->borderColor = style::kWarning;
  glow->borderWidth = 4;
  screen->finalBadgeImage = Badge(glow->gameObject(), "Badge", {10, 10, 60, 60});
  // The badge is a child of the glow, so it stays hidden too until the glow is switched on, even
  // when the popup is already open.
  glow->gameObject()->SetActive(false);
  screen->rankingBadgeParticleSystem = glow->gameObject();
  auto line = [&](const char* name, float y, int size, engine::Color c, bool bold) {
    return Label(p, name, {style::kMargin, y, tw, 30}, "", size, c, bold, engine::TextAlign::Center);
  };
  screen->playerFinalNameText = line("Name", 156, style::kHeadingSize, style::kTextPrimary, true);
  style::KeepOnOneLine(screen->playerFinalNameText.get());  // a player's name has no set length
  screen->playerFinalStandingText = line("Standing", 192, style::kBodySize, style::kWarning, true);
  screen->playerFinalRankText = line("Rank", 226, style::kBodySize, style::kTextPrimary, false);
  screen->playerFinalPointsText = line("Points", 258, style::kBodySize, style::kTextPrimary, false);
  screen->victoriesFinalText = line("Victories", 290, style::kBodySize, style::kTextSecondary, false);
  screen->consecutiveVictoriesFinalText = line("ConsecutiveVictories", 322, style::kBodySize, style::kTextSecondary,
                                               false);
  // Label and amount meet around the popup's centre: the label ends at w / 2 - 8 = 272 and the
  // amount starts at w / 2 + 8 = 288.
  Label(p, "RewardLabel", {style::kMargin, 366, tw / 2 - 8, 30}, "Gems earned", style::kBodySize,
        style::kTextSecondary, false, engine::TextAlign::Right);
  screen->playerFinalRewardText = Label(p, "Reward", {w / 2 + 8, 366, tw / 2 - 8, 30}, "0", style::kBodySize,
                                        style::kGems, true);
  engine::Button* close = CloseButton(p, {w / 2 - 80, h - style::kMargin - style::kButtonHeight, 160,
                                          style::kButtonHeight});
  Bind(close, screen, [](ArenaMenuManager& s) { s.HideWeeklyRewardsPopup(); });
  screen->weeklyRankingsPopup = p->parent();
  p->parent()->SetActive(false);
}

// Builds the reward table from the arena rules, one row per league in the order of LeagueNames(),
// so a league added there gets its row without a change here.
void BuildRewardsPopup(GameObject* canvas, ArenaMenuManager* screen) {
  constexpr float w = 560, h = 540;
  GameObject* p = style::MakePopup(canvas, "RewardsInfo", {(style::kCanvasWidth - w) / 2, 80, w, h})->gameObject();
  const float tw = w - 2 * style::kMargin;
  Label(p, "Title", {style::kMargin, 16, tw, 40}, "Weekly rewards", style::kHeadingSize, style::kTextPrimary, true,
        engine::TextAlign::Center);
  engine::ScrollView* table = style::MakeScrollView(p, "Table", {style::kMargin, 64, tw, h - 64 - 88}, true, 4);
  const auto& leagues = arena::LeagueNames();
  for (std::size_t k = 0; k < leagues.size(); ++k) {
    engine::Image* bg = style::MakePanel(table->content.get(), "League" + std::to_string(k), {0, 0, tw - 16, 36});
    GameObject* g = bg->gameObject();
    auto* row = g->AddComponent<ArenaWeeklyRewardScript>();
    row->backgroundImage = bg;
    // The text must stay the bare league name: the row is marked as current by comparing this text
    // with the player's bracket.
    row->weeklyStadingRewardText = Label(g, "League", {12, 4, 240, 28}, leagues[k]);
    // The amount comes from GetWeeklyRankReward for the same name as the row, so the table shows
    // the rule's own numbers and holds no copy of them. The box ends 12 before the row's right
    // edge, matching the 12 on the left.
    Label(g, "Gems", {tw - 16 - 212, 4, 200, 28}, std::to_string(arena::GetWeeklyRankReward(leagues[k])) + " gems",
          style::kBodySize, style::kTextPrimary, true, engine::TextAlign::Right);
    screen->arenaWeeklyRewardScriptList.emplace_back(row);
  }
  engine::Button* close = CloseButton(p, {w / 2 - 80, h - style::kMargin - style::kButtonHeight, 160,
                                          style::kButtonHeight});
  // Calls the same method as the "Weekly rewards" button, so opening and closing go through one
  // place.
  Bind(close, screen, [](ArenaMenuManager& s) { s.ToggleRewardInfoPopup(); });
  screen->RewardsInfoPopup = p->parent();
  p->parent()->SetActive(false);
}

}  // namespace

void BuildArenaScene() {
  BuildSceneServices();
  // The carrier outlives scene loads, so one is made only when none exists yet, as when the arena
  // is the first scene to need it.
  if (!BattleInfoScript::Instance) GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);
  // This node holds the screen component and the back handler only. The panels hang directly on
  // the canvas, which is why their paths start with "Canvas/Standing" and not "Canvas/Arena".
  GameObject* root = style::MakeNode(canvas, "Arena", style::kFullScreen);
  auto* screen = root->AddComponent<ArenaMenuManager>();
  // The five fields rely on the order of kBadgeSprites, bronze at 0 to diamond at 4; reordering
  // that array would give leagues the wrong badge.
  screen->bronzeBadgeSprite = engine::Resources::LoadSprite(arena_paths::kBadgeSprites[0]);
  screen->silverBadgeSprite = engine::Resources::LoadSprite(arena_paths::kBadgeSprites[1]);
  screen->goldBadgeSprite = engine::Resources::LoadSprite(arena_paths::kBadgeSprites[2]);
  screen->platinumBadgeSprite = engine::Resources::LoadSprite(arena_paths::kBadgeSprites[3]);
  screen->diamondBadgeSprite = engine::Resources::LoadSprite(arena_paths::kBadgeSprites[4]);
  screen->lightBlue = kCurrentRow;

  Label(canvas, "Title", {style::kMargin, kTop, 400, 40}, "Arena", style::kTitleSize, style::kTextPrimary, true);
  BuildStanding(canvas, screen);
  BuildOpponents(canvas, screen);
  const float rowY = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 16;
  engine::Button* back = style::MakeButton(canvas, "Back", {style::kMargin, rowY, 160, style::kButtonHeight}, "Back",
                                           style::ButtonKind::Secondary);
  Bind(back, screen, [](ArenaMenuManager& s) { s.BackButtonClicked(); });
  // The callback holds a Ref and tests it, so a back press after the screen is gone does nothing.
  root->AddComponent<engine::ScreenBack>()->onBack = [self = engine::Ref<ArenaMenuManager>(screen)] {
    if (self) self->BackButtonClicked();
  };
  BuildDetails(canvas, screen);
  BuildWeekPopup(canvas, screen);
  BuildRewardsPopup(canvas, screen);
  BuildBottomMenu();
}
