/*
 * Builds the inbox's widgets and hands them to the components that run them. BuildInboxPopup
 * refits the popup, puts InboxManagerScript on the inbox button and gives it BuildRow as its row
 * prefab. The manager later asks for one row per waiting entry and has the row fill the texts left
 * empty here. The builder itself never reads the inbox.
 */
#include "economy/inbox/inbox_builder.h"

#include "core/pieces/shell/shell_widgets.h"
#include "economy/inbox/inbox_manager_script.h"
#include "engine/resources.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;

namespace inbox_paths {
// Has to match the names that RefreshInboxPanel gives to its rows.
std::string Row(int index) { return std::string(kRows) + "/Row" + std::to_string(index); }
}  // namespace inbox_paths

namespace {

constexpr Rect kPanelRect{240, 76, 800, 568};
// The width between the panel's margins. The claim button is placed from this right edge and
// follows a change of width; the row's texts have fixed offsets and do not.
constexpr float kListW = kPanelRect.w - 2 * style::kMargin;
constexpr float kRowH = 88;

engine::GameObject* BuildRow(engine::GameObject* parent) {
  namespace ip = inbox_paths;
  // A provisional name: the manager renames each row with its number after creating it.
  engine::GameObject* g = engine::GameObject::Create("Row", parent);
  g->rect = Rect{0, 0, kListW, kRowH};
  auto* background = g->AddComponent<engine::Image>(style::kBackground);
  engine::MarkPlain(g);
  background->cornerRadius = style::kCornerRadius;
  auto* row = g->AddComponent<InboxItemPrefabScript>();
  // All six pictures are loaded now because the row learns its reward only later, when
  // InitializeInboxItem picks one by the reward's name.
  row->goldSprite = engine::Resources::LoadSprite("currencies/Gold");
  row->gemSprite = engine::Resources::LoadSprite("currencies/Gems");
  row->staminaSprite = engine::Resources::LoadSprite("currencies/Stamina");
  row->silverCharacerSprite = engine::Resources::LoadSprite("heroesUI/SilverCharacter");
  row->goldCharacerSprite = engine::Resources::LoadSprite("heroesUI/GoldCharacter");
  row->rainbowCharacerSprite = engine::Resources::LoadSprite("heroesUI/RainbowCharacter");
  // The good's own picture, as bright as on every other screen.
  engine::Image* reward = style::MakeImage(g, ip::kRowReward, Rect{12, 12, 64, 64}, "");
  reward->preserveAspect = true;
  row->rewardImage = reward;
  row->itemNameText = style::MakeText(g, ip::kRowName, Rect{88, 8, 440, 30}, "", style::kBodySize,
                                      style::kTextPrimary, engine::TextAlign::Left, true);
  row->itemNameText->minFontSize = style::kSmallSize;
  engine::Text* description = style::MakeText(g, ip::kRowDescription, Rect{88, 40, 440, 42}, "", style::kSmallSize,
                                              style::kTextSecondary, engine::TextAlign::TopLeft);
  description->wrap = true;
  description->minFontSize = 11;
  row->descriptionText = description;
  row->countText = style::MakeText(g, ip::kRowCount, Rect{536, 22, 88, 44}, "", style::kHeadingSize,
                                   style::kTextPrimary, engine::TextAlign::Right, true);
  row->countText->minFontSize = style::kSmallSize;
  // Ends 12 before the row's right edge, the same inset as the picture has on the left. With 22
  // above and below, the 44 high button is centred in the 88 high row.
  engine::Button* claim = style::MakeButton(g, ip::kRowClaim, Rect{kListW - 12 - 108, 22, 108, 44}, "Claim");
  const engine::Ref<InboxItemPrefabScript> self(row);
  Bind(claim, self, [](InboxItemPrefabScript& r) { r.ClaimButtonClicked(); });
  return g;
}

}  // namespace

void BuildInboxPopup(engine::GameObject* inboxButton, engine::GameObject* popupRoot) {
  if (!inboxButton || !popupRoot) return;
  engine::GameObject* panel = shell_widgets::RefitTextPopup(popupRoot, kPanelRect);
  // Measured up from the panel's bottom edge; the list's height is derived from it, so both follow
  // a change of the panel's height.
  const float buttonY = kPanelRect.h - style::kMargin - style::kButtonHeight;

  // On the button, which is live from the lobby's start: the badge is right before the popup was ever opened.
  auto* inbox = inboxButton->AddComponent<InboxManagerScript>();
  const engine::Ref<InboxManagerScript> self(inbox);
  engine::Text* badge = style::MakeBadge(inboxButton, inbox_paths::kBadge);
  // Hidden until the manager's refresh has counted the waiting entries.
  badge->gameObject()->SetActive(false);
  inbox->inboxAlarm = badge->gameObject();
  inbox->inboxAlarmText = badge;

  const float listY = 72;
  // The list takes the space from listY down to the button line, less a gap of 16.
  engine::ScrollView* rows =
      style::MakeScrollView(panel, "Rows", Rect{style::kMargin, listY, kListW, buttonY - listY - 16});
  // Rows go under the scroll view's content and not the view itself; kRows spells out the same
  // place as a path.
  inbox->inboxPanel = rows->content;
  inbox->inboxItemPrefab = BuildRow;
  engine::Text* empty = style::MakeText(panel, "Empty", Rect{style::kMargin, listY + 16, kListW, 32},
                                        "Nothing waits in your inbox.", style::kBodySize, style::kTextSecondary,
                                        engine::TextAlign::Center);
  inbox->emptyText = empty->gameObject();
  engine::Button* claimAll = style::MakeButton(panel, "ClaimAll", Rect{style::kMargin, buttonY, 180, 44}, "Claim all");
  Bind(claimAll, self, [](InboxManagerScript& i) { i.ClaimAllClicked(); });
  inbox->claimAllButton = claimAll;
}
