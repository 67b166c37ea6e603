/*
 * Builds the battle-pass panel inside an existing popup and attaches its manager to the entry
 * button. The layout constants place the fixed labels on the left and a scrolled area beside them,
 * with level markers, a total bar and three reward rows sharing one horizontal grid. The rows are
 * created empty, and the manager receives BuildSlot as the function that makes a slot. Widgets are
 * handed to the manager through its fields, so each has to be built before it is assigned.
 */
#include "economy/battle_pass/battle_pass_builder.h"

#include <string>

#include "core/pieces/shell/shell_widgets.h"
#include "economy/battle_pass/battle_pass_panel.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;

namespace battle_pass_paths {
// Example: track "FreeRewardPanel" and level 3 give "FreeRewardPanel/Slot3". The level is not
// range-checked.
std::string Slot(const char* track, int level) { return std::string(track) + "/Slot" + std::to_string(level); }
}  // namespace battle_pass_paths

namespace {

constexpr Rect kPanelRect{40, 72, 1200, 552};
constexpr int kLevels = 30;
constexpr engine::Vec2 kSlotSize{112, 96};
constexpr float kSlotGap = 8;
constexpr float kLabelW = 120;
// The scrolled area starts 8 units right of the label column, so a wider label column moves it
// along.
constexpr float kTracksX = style::kMargin + kLabelW + 8;
constexpr float kTracksY = 120;
constexpr float kRowH = kSlotSize.y;
constexpr float kRowGap = 8;
constexpr float kMarkersH = 28;
constexpr float kBarH = 12;
// Comes to 28 + 12 + 12 = 52. The total bar sits 4 below the markers, from 32 to 44, which leaves
// 8 units above the first row.
constexpr float kFirstRowY = kMarkersH + kBarH + 12;

// Makes one slot under the given parent with an empty reward image and count. The star and the
// claimed mark start hidden. The slot script gets references to all the parts it has to change
// later, so a new part needs a field there too.
engine::GameObject* BuildSlot(engine::GameObject* parent) {
  engine::GameObject* g = engine::GameObject::Create("Slot", parent);
  g->rect = Rect{0, 0, kSlotSize.x, kSlotSize.y};
  auto* background = g->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(g);
  background->cornerRadius = style::kCornerRadius;
  auto* button = g->AddComponent<engine::Button>();
  auto* slot = g->AddComponent<BattlePassSlotScript>();
  slot->backgroundImage = background;
  slot->claimButton = button;
  // These four "Sprite" fields hold background colours, not images. The free one is the same
  // colour the background was created with.
  slot->freeRewardSprite = style::kPanel;
  slot->premiumRewardSprite = engine::Color::Hex(0x33294A);
  slot->darkLightRewardSprite = engine::Color::Hex(0x2B2438);
  slot->unlockedRewardSprite = engine::Color::Hex(0x24443A);
  slot->goldSprite = engine::Resources::LoadSprite("currencies/Gold");
  slot->gemSprite = engine::Resources::LoadSprite("currencies/Gems");
  slot->staminaSprite = engine::Resources::LoadSprite("currencies/Stamina");
  slot->rainbowCharacterSprite = engine::Resources::LoadSprite("heroesUI/RainbowCharacter");
  slot->glowImage = style::MakeShape(g, "Glow", Rect{8, 4, kSlotSize.x - 16, 4}, engine::kWhite);
  // Centred in the slot: 28 + 56 + 28 = 112, the slot's width.
  slot->rewardImage = style::MakeImage(g, "Reward", Rect{28, 10, 56, 56}, "");
  engine::Image* star = style::MakeStar(g, "Star", Rect{kSlotSize.x - 22, 10, 14, 14});
  star->gameObject()->SetActive(false);
  slot->starEffect = star->gameObject();
  slot->rewardCount = style::MakeText(g, battle_pass_paths::kSlotCount, Rect{8, 68, 70, 24}, "", style::kSmallSize,
                                      style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Image* claimed = style::MakeImage(g, battle_pass_paths::kSlotClaimed, Rect{kSlotSize.x - 30, 68, 22, 22}, "",
                                            style::kPositive);
  // Half of the 22-unit side, which makes the mark round.
  claimed->cornerRadius = 11;
  claimed->gameObject()->SetActive(false);
  slot->rewardClaimed = claimed->gameObject();
  // The click handler reaches the slot through an engine::Ref rather than a raw pointer captured
  // in the lambda.
  const engine::Ref<BattlePassSlotScript> self(slot);
  Bind(button, self, [](BattlePassSlotScript& s) { s.ClaimRewardItem(); });
  return g;
}

engine::GameObject* TrackRow(engine::GameObject* content, const char* name, float y) {
  engine::GameObject* row = engine::GameObject::Create(name, content);
  // Each slot takes 112 + 8 = 120 units, so 30 levels make a row 3600 wide.
  row->rect = Rect{0, y, kLevels * (kSlotSize.x + kSlotGap), kRowH};
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kSlotGap;
  return row;
}

}  // namespace

void BuildBattlePassPanel(engine::GameObject* entryButton, engine::GameObject* popupRoot) {
  // Checked before anything is created, so a missing argument leaves no half-built panel.
  if (!entryButton || !popupRoot) return;
  engine::GameObject* panel = shell_widgets::RefitTextPopup(popupRoot, kPanelRect);

  // The manager sits on the entry button rather than in the popup, because it also looks after the
  // badge on that button.
  auto* manager = entryButton->AddComponent<BattlePassManager>();
  const engine::Ref<BattlePassManager> self(manager);
  manager->battlePassGO = entryButton;
  engine::Text* badge = style::MakeBadge(entryButton, battle_pass_paths::kBadge);
  badge->gameObject()->SetActive(false);
  manager->battlePassAlarm = badge->gameObject();
  manager->battlePassAlarmText = badge;

  style::MakeText(panel, "LevelLabel", Rect{style::kMargin, 68, 64, 28}, "Level", style::kBodySize,
                  style::kTextSecondary, engine::TextAlign::Left);
  manager->battlePassLevelPopupText = style::MakeText(panel, "Level", Rect{92, 68, 48, 28}, "1", style::kBodySize,
                                                      style::kTextPrimary, engine::TextAlign::Left, true);
  manager->battlePassStarsPopupSlider = style::MakeBar(panel, "StarsBar", Rect{148, 76, 200, 12}, style::kWarning, 10);
  manager->timeRemainingText = style::MakeText(panel, "TimeLeft", Rect{368, 68, 360, 28}, "", style::kBodySize,
                                               style::kTextSecondary, engine::TextAlign::Left);
  // Placed from the right edge, so it keeps its distance from that edge when the panel width
  // changes.
  engine::Button* buy = style::MakeButton(panel, "BuyLevel", Rect{kPanelRect.w - style::kMargin - 200, 60, 200, 44},
                                          "Buy a level");
  manager->buyLevelButton = buy;
  Bind(buy, self, [](BattlePassManager& m) { m.BuyLevelClicked(); });

  // Track names and the two season heroes, left of the scrolled tracks.
  const char* labels[] = {"Free", "Premium", "Dark-light"};
  // The labels follow the order of the rows built below: free, premium, dark-light. They sit
  // outside the scrolled area, so y adds kTracksY to the row's offset, giving 172, 276 and 380.
  for (int i = 0; i < 3; ++i) {
    const float y = kTracksY + kFirstRowY + i * (kRowH + kRowGap);
    style::MakeText(panel, std::string(labels[i]) + "Label", Rect{style::kMargin, y, kLabelW, 28}, labels[i],
                    style::kBodySize, style::kTextPrimary, engine::TextAlign::Left, true);
    // The hero image starts 32 below the label's top and is 56 high, ending at 88 within the
    // 96-unit row.
    if (i == 1) manager->BPCharacterImage = style::MakeImage(panel, "PremiumHero", Rect{style::kMargin, y + 32, 56, 56}, "");
    if (i == 2)
      manager->BPDarkLightCharacterImage = style::MakeImage(panel, "DarkLightHero", Rect{style::kMargin, y + 32, 56, 56}, "");
  }
  const float tracksH = kFirstRowY + 3 * kRowH + 2 * kRowGap;
  engine::ScrollView* tracks = style::MakeScrollView(
      panel, "Tracks", Rect{kTracksX, kTracksY, kPanelRect.w - kTracksX - style::kMargin, tracksH}, false);
  engine::GameObject* content = tracks->content.get();
  // Markers, bar and rows are placed by hand at fixed positions. The layout group would line them
  // up side by side and the fitter would change the content's size, so both are removed before the
  // rect is set.
  content->RemoveComponent(content->GetComponent<engine::HorizontalLayoutGroup>());
  content->RemoveComponent(content->GetComponent<engine::ContentSizeFitter>());
  // Thirty steps of 120 less the gap after the last slot: 3600 - 8 = 3592.
  const float width = kLevels * (kSlotSize.x + kSlotGap) - kSlotGap;
  content->rect = Rect{0, 0, width, tracksH};
  engine::GameObject* markers = engine::GameObject::Create("Markers", content);
  markers->rect = Rect{0, 0, width, kMarkersH};
  for (int level = 1; level <= kLevels; ++level) {
    // Uses the same 120-unit step as the slot rows, so level 3 has its marker at x = 240, where
    // the third slot of a row belongs. Changing the slot size or gap moves both together.
    const float x = (level - 1) * (kSlotSize.x + kSlotGap);
    engine::Image* ball = style::MakeShape(markers, "Ball" + std::to_string(level), Rect{x, 4, 20, 20}, engine::kWhite);
    ball->cornerRadius = 10;
    // Balls are added in level order, so the ball of level L is at index L - 1.
    manager->BallImageList.push_back(ball);
    style::MakeText(markers, "Number" + std::to_string(level), Rect{x + 26, 0, 60, kMarkersH}, std::to_string(level),
                    style::kSmallSize, style::kTextSecondary, engine::TextAlign::Left);
  }
  manager->ReachedBallSprite = style::kWarning;
  manager->UnreachedBallSprite = style::kPanelBorder;
  // The 300 equals 30 levels times the ten stars AddStars needs per level, so it has to follow a
  // change of kLevels.
  manager->battlePassStarsPopupTotalSlider =
      style::MakeBar(content, "TotalBar", Rect{0, kMarkersH + 4, width, kBarH}, style::kWarning, 300);
  manager->FreeRewardPanel = TrackRow(content, "FreeRewardPanel", kFirstRowY);
  manager->PremiumRewardPanel = TrackRow(content, "PremiumRewardPanel", kFirstRowY + kRowH + kRowGap);
  manager->DarkLightRewardPanel = TrackRow(content, "DarkLightRewardPanel", kFirstRowY + 2 * (kRowH + kRowGap));
  // Stores the function itself, not a built slot; every call makes a new slot under the parent it
  // is given.
  manager->BattlePassSlotPrefab = BuildSlot;
}
