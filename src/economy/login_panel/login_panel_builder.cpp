/*
 * Lays out the monthly login calendar and wires it to LoginRewardsManagerScript. The panel is
 * refitted first, then the manager is added to the popup root, because the later steps bind
 * buttons to it and push the days' objects into its lists. RewardedDays supplies the rewards and
 * BuildDay makes a tile for each with its claimed mark hidden; the manager's refresh then shows
 * the marks and moves the focus frame.
 */
#include "economy/login_panel/login_panel_builder.h"

#include <utility>
#include <vector>

#include "core/content_tables.h"
#include "core/pieces/shell/shell_widgets.h"
#include "core/player_script.h"
#include "economy/login_panel/login_rewards_manager_script.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;
namespace paths = login_panel_paths;

namespace login_panel_paths {
std::string Day(int day) { return std::string(kDays) + "/Day" + std::to_string(day); }
}  // namespace login_panel_paths

namespace {

constexpr Rect kPanelRect{140, 40, 1000, 640};
constexpr int kColumns = 7;
constexpr engine::Vec2 kDaySize{128, 100};
constexpr float kGap = 8;
constexpr float kDaysY = 120;
constexpr Rect kHelpRect{290, 210, 700, 300};

struct RewardLook {
  const char* key;
  const char* name;
  const char* sprite;
};
// Looked up by exact key in LookOf. A new kind of reward needs a row here to get a readable name
// and a picture.
constexpr RewardLook kLooks[] = {
    {"Gems", "Gems", "currencies/Gems"},
    {"Gold", "Gold", "currencies/Gold"},
    {"Stamina", "Stamina", "currencies/Stamina"},
    {"SilverCharacter", "Silver Character", "heroesUI/SilverCharacter"},
    {"GoldCharacter", "Gold Character", "heroesUI/GoldCharacter"},
    {"RainbowCharacter", "Rainbow Character", "heroesUI/RainbowCharacter"},
};

struct DayLook {
  std::string name;
  std::string sprite;  // empty: a plain tile
};

// How a reward key is named and drawn; any other key is shown as it stands.
DayLook LookOf(const std::string& key) {
  for (const RewardLook& look : kLooks)
    if (key == look.key) return {look.name, look.sprite};
  return {key, ""};
}

// The days the month rewards, in order: the list's leading entries with a reward.
std::vector<std::pair<std::string, int>> RewardedDays() {
  const PlayerScript* player = PlayerScript::Instance.get();
  // Without a player, or while the player's list is empty, the content tables supply the month, so
  // the calendar is still drawn.
  std::vector<std::pair<std::string, int>> list =
      player && !player->monthlyLoginRewardList.empty() ? player->monthlyLoginRewardList
                                                         : content_tables::BuildMonthlyLoginRewards();
  // The first entry with an empty key ends the calendar, even if rewarded ones follow: the keys
  // "Gems", "", "Gold" leave a single day.
  std::size_t days = 0;
  while (days < list.size() && !list[days].first.empty()) ++days;
  list.resize(days);
  return list;
}

// The lobby's calendar button and the text popups' close buttons come with listeners of their own; the panel's take
// their place.
template <class F>
void Rebind(engine::Button* b, engine::Ref<LoginRewardsManagerScript> target, F f) {
  // Without this, one click would run both the earlier listener and the new one.
  b->onClick.RemoveAllListeners();
  engine::Bind(b, target, f);
}

engine::GameObject* BuildDay(engine::GameObject* days, int day, const std::pair<std::string, int>& reward) {
  const int i = day - 1;
  engine::GameObject* g = engine::GameObject::Create("Day" + std::to_string(day), days);
  // Column and row come from the remainder and the whole quotient of the zero-based index: day 9
  // has i = 8, so column 1 and row 1, at x = 136 and y = 108.
  g->rect = Rect{(i % kColumns) * (kDaySize.x + kGap), (i / kColumns) * (kDaySize.y + kGap), kDaySize.x, kDaySize.y};
  auto* face = g->AddComponent<engine::Image>(style::kBackground);
  engine::MarkPlain(g);
  face->cornerRadius = style::kCornerRadius;
  face->borderColor = style::kPanelBorder;
  face->borderWidth = style::kBorderWidth;
  const DayLook look = LookOf(reward.first);
  style::MakeText(g, paths::kDayLabel, Rect{8, 4, 84, 22}, "Day " + std::to_string(day), style::kSmallSize,
                  style::kTextSecondary);
  style::MakeImage(g, paths::kDayReward, Rect{40, 28, 48, 40}, look.sprite);
  style::MakeText(g, paths::kDayAmount, Rect{8, 70, kDaySize.x - 16, 24}, std::to_string(reward.second),
                  style::kSmallSize, style::kTextPrimary, engine::TextAlign::Center, true);
  engine::Image* mark = style::MakeShape(g, paths::kDayClaimed, Rect{kDaySize.x - 30, 4, 24, 24}, style::kPositive);
  // Half the mark's size of 24, which turns the square into a circle.
  mark->cornerRadius = 12;
  // A child of the mark, so showing or hiding the mark takes the tick along.
  style::MakeText(mark->gameObject(), "Check", Rect{0, 0, 24, 24}, "\u2713", style::kSmallSize, style::kBackground,
                  engine::TextAlign::Center, true);
  mark->gameObject()->SetActive(false);

  // Carries what the tooltip shows while the day is held: for day 3 with 100 of "Gold", the title
  // "Day 3" and the text "100 Gold".
  auto* tooltip = g->AddComponent<LoginRewardScript>();
  tooltip->titleText = "Day " + std::to_string(day);
  tooltip->text = std::to_string(reward.second) + " " + look.name;
  // Takes the pointer events for the tile. Exit is bound as well as up, so a pointer that slides
  // off ends the hold just as a release does.
  auto* target = g->AddComponent<engine::Blocker>();
  const engine::Ref<LoginRewardScript> self(tooltip);
  engine::Bind(target->onPointerDown, self, &LoginRewardScript::OnPointerDown);
  engine::Bind(target->onPointerUp, self, &LoginRewardScript::OnPointerUp);
  engine::Bind(target->onPointerExit, self, &LoginRewardScript::OnPointerExit);
  return g;
}

}  // namespace

void BuildLoginPanel(engine::GameObject* loginButton, engine::GameObject* popupRoot) {
  if (!loginButton || !popupRoot) return;
  // popupRoot must have a child named Panel; the Body, Title and Close below it are optional.
  engine::GameObject* panel = popupRoot->Find("Panel");
  panel->rect = kPanelRect;
  const float innerW = kPanelRect.w - 2 * style::kMargin;
  // Removed at once, so the popup's text does not share the panel with the calendar.
  if (engine::GameObject* body = panel->Find("Body")) engine::GameObject::DestroyImmediate(body);
  if (engine::GameObject* title = panel->Find("Title")) title->rect.w = innerW;
  engine::GameObject* closeGO = panel->Find("Close");
  if (closeGO)
    closeGO->rect = Rect{kPanelRect.w - style::kMargin - 150, kPanelRect.h - style::kMargin - style::kButtonHeight,
                         150, style::kButtonHeight};

  auto* login = popupRoot->AddComponent<LoginRewardsManagerScript>();
  const engine::Ref<LoginRewardsManagerScript> self(login);
  login->MonthlyLoginRewardsPopup = popupRoot;
  // Opening and closing run the same toggle; whether the popup is shown at that moment decides
  // which of the two a click does.
  if (auto* open = loginButton->GetComponent<engine::Button>())
    Rebind(open, self, [](LoginRewardsManagerScript& l) { l.ToggleMonthlyLoginRewardsPopup(); });
  if (auto* close = closeGO ? closeGO->GetComponent<engine::Button>() : nullptr)
    Rebind(close, self, [](LoginRewardsManagerScript& l) { l.ToggleMonthlyLoginRewardsPopup(); });

  style::MakeText(panel, "ResetLabel", Rect{style::kMargin, 72, 170, 32}, "Month resets in", style::kBodySize,
                  style::kTextSecondary);
  login->resetText = style::MakeText(panel, "ResetTime", Rect{style::kMargin + 176, 72, 200, 32},
                                     paths::kResetPlaceholder, style::kBodySize, style::kTextPrimary,
                                     engine::TextAlign::Left, true);
  engine::Button* help = style::MakeButton(panel, "Help", Rect{kPanelRect.w - style::kMargin - 180, 64, 180, 44},
                                           "How it works", style::ButtonKind::Secondary);
  Rebind(help, self, [](LoginRewardsManagerScript& l) { l.ToggleMonthlyLoginHelpPopup(); });

  const auto rewards = RewardedDays();
  engine::GameObject* days = engine::GameObject::Create("Days", panel);
  // Seven tiles with six gaps between them: 7 * 136 - 8 = 944, which leaves 28 on either side of
  // the 1000 wide panel.
  const float gridW = kColumns * (kDaySize.x + kGap) - kGap;
  // Room for four rows, hence 28 days: 4 * 108 - 8 = 424, from y = 120 down to 544. BuildDay
  // places tiles by index alone, so a 29th day would start a fifth row below this rect.
  days->rect = Rect{(kPanelRect.w - gridW) / 2, kDaysY, gridW, 4 * (kDaySize.y + kGap) - kGap};
  for (std::size_t i = 0; i < rewards.size(); ++i) {
    engine::GameObject* day = BuildDay(days, static_cast<int>(i) + 1, rewards[i]);
    // The three lists grow together, so index i stands for day i + 1 in each. The manager's
    // refresh relies on this to pair a claimed mark with its tile.
    login->monthlyLoginRewardList.push_back(day);
    login->monthlyLoginRewardGOList.push_back(day);
    login->monthlyLoginRewardClaimedGOList.push_back(day->Find(paths::kDayClaimed));
  }
  // Starts 4 outside the tile and is 8 larger each way, so it leaves an even border of 4 around
  // the icon it is put under. Days is only its first parent: the refresh moves it to the next
  // day's tile.
  engine::Image* focus = style::MakeImage(days, paths::kFocus, Rect{-4, -4, kDaySize.x + 8, kDaySize.y + 8}, "",
                                          engine::kClear);
  focus->borderColor = style::kWarning;
  focus->borderWidth = 3;
  focus->cornerRadius = style::kCornerRadius + 2;
  focus->gameObject()->SetActive(false);
  login->tomorrowRewardFocus = focus->gameObject();

  // As a sibling it is not switched off together with the calendar, and it has a toggle of its
  // own. The text states the 28 days as a literal while the tiles come from the reward list, so a
  // change to the number of days has to be made in both.
  shell_widgets::TextPopup helpPopup = shell_widgets::MakeTextPopup(
      popupRoot->parent(), paths::kHelpPopup, kHelpRect, "How the daily login works",
      "Every new day you play this month earns that day's reward, up to 28 days. It is sent to your inbox: "
      "claim it there. Rewarded days carry a check mark, and the framed day is the next one. Hold a day to see "
      "its reward. On the first day of each month the calendar starts again from day 1.");
  login->MonthlyLoginHelpPopup = helpPopup.root;
  Rebind(helpPopup.close, self, [](LoginRewardsManagerScript& l) { l.ToggleMonthlyLoginHelpPopup(); });
}
