/*
 * Builds the missions popup's widgets in code and stores pointers to them in a MissionScript
 * component, which it adds to the opening button. BuildMissionsPopup is the entry point: it refits
 * the panel, makes the tabs and the two total strips, then the scrolled list. Rows are not made
 * here; BuildRow is handed to the component as its row prefab and lays out one row per call.
 * Clicks go back to the MissionScript or to a row's MissionPrefabScript through bound engine::Ref
 * handles. The layout is worked out from the constants at the top, so a changed height there moves
 * its neighbours' limits too.
 */
#include "economy/missions/missions_builder.h"

#include "economy/mission.h"
#include "economy/mission_script.h"
#include "economy/missions/mission_prefab_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;
namespace paths = missions_paths;

namespace missions_paths {
// Finds a row only because BuildRow names the row object after its mission; two missions with the
// same name would share one path.
std::string Row(const std::string& missionName) { return std::string(kRows) + "/" + missionName; }
}  // namespace missions_paths

namespace {

// Leaves equal borders in a 1280 by 720 parent: 90 + 1100 + 90 across and 40 + 640 + 40 down.
constexpr Rect kPanelRect{90, 40, 1100, 640};
// The tab strip, the total strips and the list all take this width, which keeps their edges in
// line.
constexpr float kInnerW = kPanelRect.w - 2 * style::kMargin;
constexpr float kTabW = 180;
constexpr float kTabsY = 68;
constexpr float kTotalY = 128;
// A total strip starts at 128 and is 52 high, so it ends at 180 and leaves a gap of 12 above the
// list.
constexpr float kRowsY = 192;
constexpr engine::Vec2 kRowSize{kInnerW, 84};
// The right-hand part of a row: the reward, the claim button or the claimed mark.
constexpr float kRewardX = 840;

using engine::Bind;

// The defaults give plain secondary body text, so a caller passes only what differs, up to the
// last argument it needs.
engine::Text* Label(engine::GameObject* parent, const char* name, Rect r, std::string text,
                    engine::Color color = style::kTextSecondary, bool bold = false,
                    engine::TextAlign align = engine::TextAlign::Left, int size = style::kBodySize) {
  return style::MakeText(parent, name, r, std::move(text), size, color, align, bold);
}

// A bordered strip on the popup's panel, so the bars' dark tracks stand out on it.
void RowFace(engine::GameObject* g) {
  auto* face = g->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(g);
  face->cornerRadius = style::kCornerRadius;
  face->borderColor = style::kPanelBorder;
  face->borderWidth = style::kBorderWidth;
}

engine::GameObject* Part(engine::GameObject* row, const char* name, Rect r) {
  engine::GameObject* g = engine::GameObject::Create(name, row);
  g->rect = r;
  return g;
}

// Has the shape the missionPrefab field expects: a parent and a mission in, the new row out. Texts
// start empty and the script gets a reference to each part that changes. A null mission still
// gives a complete row, named "Mission".
engine::GameObject* BuildRow(engine::GameObject* parent, const std::shared_ptr<Mission>& mission) {
  engine::GameObject* row = engine::GameObject::Create(mission ? mission->missionName : "Mission", parent);
  row->rect = Rect{0, 0, kRowSize.x, kRowSize.y};
  RowFace(row);
  auto* script = row->AddComponent<MissionPrefabScript>();
  script->mission = mission;
  // The script is given the whole set of sprites up front, while the icon image made below starts
  // with the crown.
  script->goldIconSprite = engine::Resources::LoadSprite(paths::kGoldIcon);
  script->trophyIconSprite = engine::Resources::LoadSprite(paths::kTrophyIcon);
  script->crownIconSprite = engine::Resources::LoadSprite(paths::kCrownIcon);
  script->adIconSprite = engine::Resources::LoadSprite(paths::kAdIcon);
  script->bookIconSprite = engine::Resources::LoadSprite(paths::kBookIcon);
  script->goldRewardIconSprite = engine::Resources::LoadSprite(paths::kGoldReward);
  script->gemRewardIconSprite = engine::Resources::LoadSprite(paths::kGemReward);

  script->missionIconGO = style::MakeImage(row, paths::kRowIcon, Rect{12, 14, 56, 56}, paths::kCrownIcon);
  script->missionNameText = Label(row, paths::kRowName, Rect{80, 10, 420, 30}, "", style::kTextPrimary, true);
  script->missionDescriptionText = Label(row, paths::kRowDescription, Rect{80, 44, 420, 28}, "");
  script->missionDescriptionText->minFontSize = style::kSmallSize;  // the longest campaign texts
  // The bar ends at 512 + 200 = 712, the stars run from 724 to 836, and the reward part starts at
  // 840, so widening one of them needs the next one moved.
  script->progressSlider = style::MakeBar(row, paths::kRowProgress, Rect{512, 24, 200, 14}, style::kPositive);
  script->missionProgressText = Label(row, paths::kRowProgressText, Rect{512, 44, 200, 28}, "", style::kTextPrimary,
                                      false, engine::TextAlign::Center, style::kSmallSize);
  // The battle-pass stars the claim adds.
  engine::GameObject* stars = Part(row, paths::kRowStars, Rect{724, 28, 112, 28});
  style::MakeStar(stars, "Star", Rect{0, 6, 16, 16});
  // The script holds the whole group, so the star, the count and the unit word can be shown or
  // hidden together.
  script->battlePassStarsGO = stars;
  script->battlePassStarsText = Label(stars, "Count", Rect{22, 0, 32, 28}, "", style::kWarning, true);
  Label(stars, "Unit", Rect{56, 0, 56, 28}, "stars", style::kTextSecondary, false, engine::TextAlign::Left,
        style::kSmallSize);

  // Open and Completed start at the same x and draw their reward icon and amount in the same
  // places. Both are left active here, so this function does not choose between them.
  engine::GameObject* open = Part(row, paths::kRowOpen, Rect{kRewardX, 0, 100, kRowSize.y});
  script->missionNotCompletedGO = open;
  script->missionNotCompletedRewardIcon = style::MakeImage(open, "Reward", Rect{0, 26, 32, 32}, "");
  script->missionNotCompletedRewardText =
      Label(open, "Amount", Rect{38, 24, 62, 36}, "", style::kTextPrimary, true);
  engine::GameObject* done = Part(row, paths::kRowCompleted, Rect{kRewardX, 0, kRowSize.x - kRewardX, kRowSize.y});
  script->missionCompletedGO = done;
  script->missionCompletedRewardIcon = style::MakeImage(done, "Reward", Rect{0, 26, 32, 32}, "");
  script->missionCompletedRewardText = Label(done, "Amount", Rect{38, 24, 62, 36}, "", style::kTextPrimary, true);
  // Belongs to the Completed part, so it disappears whenever that part is hidden.
  engine::Button* claim = style::MakeButton(done, "Claim", Rect{104, 20, 100, 44}, "Claim");
  const engine::Ref<MissionPrefabScript> self(script);
  Bind(claim, self, [](MissionPrefabScript& s) { s.ClaimButtonClicked(); });
  // Sits at the claim button's x, 840 + 104 = 944, to take its place. It is a child of the row and
  // not of Completed, so hiding that part does not hide the mark.
  script->missionCompletedAndClaimedGO =
      Label(row, paths::kRowClaimed, Rect{kRewardX + 104, 24, 100, 36}, "Claimed", style::kPositive, true)
          ->gameObject();
  return row;
}

// A tab button with its selection bar and badge, wired into the screen's references for that tab.
void BuildTab(engine::GameObject* tabs, const char* name, int index, MissionScript& missions,
              void (MissionScript::*click)(), engine::Ref<engine::Text>& caption,
              engine::Ref<engine::GameObject>& focus, engine::Ref<engine::GameObject>& alarm,
              engine::Ref<engine::Text>& alarmText) {
  // Tabs stand 180 + 12 = 192 apart: index 0 starts at 0 and index 3 at 576, ending at 756.
  engine::Button* b = style::MakeButton(tabs, name, Rect{index * (kTabW + 12), 0, kTabW, style::kButtonHeight},
                                        name, style::ButtonKind::Secondary);
  // The member function pointer is captured by value, so this one lambda serves all four tabs with
  // different handlers.
  Bind(b, engine::Ref<MissionScript>(&missions), [click](MissionScript& m) { (m.*click)(); });
  focus = style::MakeShape(b->gameObject(), paths::kTabFocus, Rect{12, 40, kTabW - 24, 4}, style::kTextPrimary)
              ->gameObject();
  engine::Text* badge = style::MakeBadge(b->gameObject(), paths::kTabBadge);
  // Hidden until something counts a claim for this tab; alarm and alarmText below refer to the
  // same badge, once as the object and once as its text.
  badge->gameObject()->SetActive(false);
  alarm = badge->gameObject();
  alarmText = badge;
  // Relies on MakeButton naming its caption child "Text". The result is used unchecked, so a
  // renamed caption would break this line.
  caption = b->gameObject()->Find("Text")->GetComponent<engine::Text>();
}

// Carries one strip's widgets back to the caller, which copies them into the daily or the weekly
// fields. The pointers own nothing: the widgets belong to the object tree under the panel.
struct TotalWidgets {
  engine::GameObject* root;
  engine::Slider* bar;
  engine::Text* count;
  engine::Button* claim;
  engine::Text* timeLeft;
};

// Makes one strip for either period; only the name, the title and the claim handler differ. Both
// strips get the same rectangle, so the caller has to hide one of them.
TotalWidgets BuildTotal(engine::GameObject* panel, const char* name, const char* title,
                        const engine::Ref<MissionScript>& self, void (MissionScript::*claimTotal)()) {
  engine::GameObject* g = Part(panel, name, Rect{style::kMargin, kTotalY, kInnerW, 52});
  RowFace(g);
  Label(g, "Title", Rect{16, 10, 230, 32}, title, style::kTextPrimary, true);
  engine::Slider* bar = style::MakeBar(g, paths::kTotalBar, Rect{256, 19, 260, 14}, style::kWarning, 5);
  engine::Text* count = Label(g, paths::kTotalCount, Rect{528, 10, 64, 32}, "0/5", style::kTextPrimary, true);
  // Ends at 604 + 96 = 700, exactly where the countdown starts, so the two read as one phrase.
  Label(g, "ResetsLabel", Rect{604, 10, 96, 32}, "Resets in");
  engine::Text* timeLeft =
      Label(g, paths::kTotalTimeLeft, Rect{700, 10, 150, 32}, paths::kTimeLeftPlaceholder, style::kTextPrimary, true);
  // Keeps 4 free on the right, above and below: 4 + 44 + 4 is the strip's height of 52.
  engine::Button* claim = style::MakeButton(g, paths::kTotalClaim, Rect{kInnerW - 4 - 180, 4, 180, 44}, "Claim total");
  // Cannot be pressed until the component enables it, as the strip starts at zero progress.
  claim->interactable = false;
  Bind(claim, self, [claimTotal](MissionScript& m) { (m.*claimTotal)(); });
  return {g, bar, count, claim, timeLeft};
}

}  // namespace

// Does nothing if either object is null. Call it once per button, since each call adds a new
// component, badge and set of widgets.
void BuildMissionsPopup(engine::GameObject* missionsButton, engine::GameObject* popupRoot) {
  if (!missionsButton || !popupRoot) return;
  // The popup must have a "Panel" child, as it is used unchecked; Body, Title and Close are
  // optional and skipped if absent.
  engine::GameObject* panel = popupRoot->Find("Panel");
  panel->rect = kPanelRect;
  if (engine::GameObject* body = panel->Find("Body")) engine::GameObject::DestroyImmediate(body);
  if (engine::GameObject* title = panel->Find("Title")) title->rect.w = kInnerW;
  // Placed from the bottom right corner of the resized panel, as its old place belonged to the old
  // size.
  if (engine::GameObject* close = panel->Find("Close"))
    close->rect = Rect{kPanelRect.w - style::kMargin - 150, kPanelRect.h - style::kMargin - style::kButtonHeight, 150,
                       style::kButtonHeight};

  auto* missions = missionsButton->AddComponent<MissionScript>();
  const engine::Ref<MissionScript> self(missions);
  engine::Text* badge = style::MakeBadge(missionsButton, paths::kBadge);
  badge->gameObject()->SetActive(false);
  missions->missionAlarm = badge->gameObject();
  missions->missionAlarmText = badge;

  engine::GameObject* tabs = Part(panel, "Tabs", Rect{style::kMargin, kTabsY, kInnerW, style::kButtonHeight});
  MissionScript& m = *missions;
  // The index sets only the tab's place in the strip; the handler and the four references after it
  // must all belong to the same period, or a click would light another tab's widgets.
  BuildTab(tabs, "Daily", 0, m, &MissionScript::TabClickedDaily, m.dailyTabText, m.dailySelectedFocus,
           m.dailyMissionAlarm, m.dailyMissionAlarmText);
  BuildTab(tabs, "Weekly", 1, m, &MissionScript::TabClickedWeekly, m.weeklyTabText, m.weeklySelectedFocus,
           m.weeklyMissionAlarm, m.weeklyMissionAlarmText);
  BuildTab(tabs, "Campaign", 2, m, &MissionScript::TabClickedCampaign, m.campaignTabText, m.campaignSelectedFocus,
           m.campaignMissionAlarm, m.campaignMissionAlarmText);
  BuildTab(tabs, "Challenge", 3, m, &MissionScript::TabClickedChallenge, m.challengeTabText,
           m.challengeSelectedFocus, m.challengeMissionAlarm, m.challengeMissionAlarmText);

  const TotalWidgets dailyTotal =
      BuildTotal(panel, "DailyTotal", "All daily missions", self, &MissionScript::ClaimDailyTotalMission);
  const TotalWidgets weeklyTotal =
      BuildTotal(panel, "WeeklyTotal", "All weekly missions", self, &MissionScript::ClaimWeeklyTotalMission);
  missions->dailyTotalGO = dailyTotal.root;
  missions->dailyTotalSlider = dailyTotal.bar;
  missions->dailyTotalText = dailyTotal.count;
  missions->dailyTotalClaimButton = dailyTotal.claim;
  missions->timeRemainingDailyText = dailyTotal.timeLeft;
  missions->weeklyTotalGO = weeklyTotal.root;
  missions->weeklyTotalSlider = weeklyTotal.bar;
  missions->weeklyTotalText = weeklyTotal.count;
  missions->weeklyTotalClaimButton = weeklyTotal.claim;
  missions->timeRemainingWeeklyText = weeklyTotal.timeLeft;
  // The weekly strip lies exactly over the daily one, so only one may show at a time. Hiding it
  // keeps the references stored above valid.
  weeklyTotal.root->SetActive(false);

  // Of the 640 - 192 = 448 below the list's top, this gives up the bottom margin, the close
  // button's height and a gap of 12, so the rows never run under the button.
  const float rowsH = kPanelRect.h - kRowsY - style::kMargin - style::kButtonHeight - 12;
  engine::ScrollView* rows =
      style::MakeScrollView(panel, "Rows", Rect{style::kMargin, kRowsY, kInnerW, rowsH}, true, 8);
  // Rows must go under the scroll view's content, not the view itself, to scroll and to match the
  // path in kRows.
  missions->missionPanel = rows->content.get();
  missions->missionPrefab = BuildRow;
  // Another tab's list starts at its top: the scrolled place of a longer list may lie past a shorter one's end.
  const engine::Ref<engine::ScrollView> list(rows);
  // This is a second listener beside the one from BuildTab. The strip holds nothing but tab
  // buttons, so the button lookup needs no check; another kind of child would need one.
  for (const auto& tab : tabs->children())
    Bind(tab->GetComponent<engine::Button>(), list, [](engine::ScrollView& l) { l.SetVerticalNormalizedPosition(1); });
}
