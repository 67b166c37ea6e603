/*
 * Builds the notices popup, its giveback notice and the separate gift popup, and connects them to
 * a NoticePopupManagerScript placed on the lobby button. BuildNoticeButton and BuildNoticePage
 * serve twice: called directly for the giveback notice, and stored as the prefabs from which the
 * manager makes the built-in notices. The giveback pair goes into the manager's lists here, ahead
 * of those the manager appends when it starts. Opening and closing both go through the manager's
 * ToggleNoticePopup.
 */
#include "economy/notices/notices_builder.h"

#include "core/pieces/shell/shell_widgets.h"
#include "economy/notices/notice_popup_manager_script.h"
#include "economy/notices/notices_rules.h"
#include "economy/pieces/news_buttons/simple_button_script.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;

namespace notices_paths {
// Works once SetButtonName has given the button its key as object name; before that it is called
// "Notice".
std::string NoticeButton(const std::string& key) { return std::string(kButtons) + "/" + key; }
std::string NoticePage(const std::string& key) { return std::string(kPages) + "/" + key; }
}  // namespace notices_paths

namespace {

namespace np = notices_paths;

// Leaves equal borders in a 1280 by 720 parent: 190 + 900 + 190 across and 76 + 568 + 76 down.
constexpr Rect kPanelRect{190, 76, 900, 568};
constexpr float kButtonsW = 250;
constexpr float kListY = 72;
// The top of the bottom button row; the pages end 16 above it.
constexpr float kBottomY = kPanelRect.h - style::kMargin - style::kButtonHeight;
constexpr float kPagesX = style::kMargin + kButtonsW + style::kMargin;
// Starts one margin right of the button column and stops one margin short of the panel's right
// edge.
constexpr Rect kPagesRect{kPagesX, kListY, kPanelRect.w - kPagesX - style::kMargin, kBottomY - kListY - 16};

// Gives a button with no key or caption yet; the caller sets both through SimpleButtonScript.
engine::GameObject* BuildNoticeButton(engine::GameObject* parent) {
  engine::Button* b = style::MakeButton(parent, "Notice", Rect{0, 0, kButtonsW - 12, 52}, "");
  engine::GameObject* g = b->gameObject();
  // The same colour as the manager's buttonSprite, so a new button already has the unpressed look.
  g->GetComponent<engine::Image>()->color = style::kPanel;
  g->GetComponent<engine::Image>()->borderColor = style::kPanelBorder;
  g->GetComponent<engine::Image>()->borderWidth = style::kBorderWidth;
  auto* news = g->AddComponent<SimpleButtonScript>();
  engine::Text* label = shell_widgets::LabelOf(b);
  // The button is 238 wide: the label runs from 10 to 214 and the mark from 218 to 228, so a long
  // caption cannot run under the mark.
  label->gameObject()->rect = Rect{10, 0, kButtonsW - 12 - 34, 52};
  label->fontSize = style::kSmallSize + 2;
  label->minFontSize = 11;
  news->buttonText = label;
  engine::Image* mark = style::MakeShape(g, np::kMark, Rect{kButtonsW - 12 - 20, 8, 10, 10}, style::kWarning);
  // Half of the 10 by 10 size, which makes the square a dot.
  mark->cornerRadius = 5;
  news->alarmGO = mark->gameObject();
  // A notice button answers to the scene's notices popup while it is shown.
  AnswerToPopup(
      *news,
      [] {
        // Looked up at each call instead of captured, so the button can be built before the
        // manager registers itself in Start.
        NoticePopupManagerScript* notices = NoticePopupManagerScript::Instance.get();
        return notices ? notices->noticePopup.get() : nullptr;
      },
      [](const std::string& name) {
        if (NoticePopupManagerScript* notices = NoticePopupManagerScript::Instance.get()) notices->ButtonClicked(name);
      },
      "Notice");
  const engine::Ref<SimpleButtonScript> self(news);
  Bind(b, self, [](SimpleButtonScript& s) { s.ButtonClicked(); });
  return g;
}

// The title takes the top 34 and the text starts at 46, filling the rest of the page.
engine::GameObject* BuildNoticePage(engine::GameObject* parent) {
  engine::GameObject* page = engine::GameObject::Create("Page", parent);
  page->rect = Rect{0, 0, kPagesRect.w, kPagesRect.h};
  auto* content = page->AddComponent<NoticeContentScript>();
  engine::Text* title = style::MakeText(page, np::kPageTitle, Rect{0, 0, kPagesRect.w, 34}, "", style::kHeadingSize,
                                        style::kTextPrimary, engine::TextAlign::Left, true);
  title->minFontSize = style::kBodySize;
  content->titleText = title;
  engine::Text* text = style::MakeText(page, np::kPageText, Rect{0, 46, kPagesRect.w, kPagesRect.h - 46}, "",
                                       style::kBodySize - 2, style::kTextSecondary, engine::TextAlign::TopLeft);
  text->wrap = true;
  // Long notices may shrink to this size to fit, as the page itself does not scroll.
  text->minFontSize = 12;
  content->contentText = text;
  return page;
}

// The giveback notice, placed before the built-in ones: half of the gems spent on the recharge event's banner.
void BuildGivebackNotice(NoticePopupManagerScript* notices, engine::GameObject* buttons, engine::GameObject* pages) {
  // The button and the page share this key, as the built-in notices' pairs do.
  const std::string key = notices_rules::kGemGivebackButton;
  engine::GameObject* button = BuildNoticeButton(buttons);
  auto* news = button->GetComponent<SimpleButtonScript>();
  news->SetButtonName(key);
  news->SetButtonText("Gem giveback");
  // Set after the name, so the refresh inside SetButtonName still read the plain seen flag; the
  // RefreshAlarm further down corrects the mark.
  news->hasSpecialClaimButton = true;

  engine::GameObject* page = BuildNoticePage(pages);
  page->SetName(key);
  auto* content = page->GetComponent<NoticeContentScript>();
  content->SetTitleText("Half of your gems come back");
  content->SetContentText(
      "While the recharge event ran, we counted every gem you spent on its summon banner. As our thanks for "
      "playing through it, half of them come back to you, once.");
  // The text normally fills the page. Cut to 110 it ends at 46 + 110 = 156, above the sums at 170
  // to 234 and the claim button at 250.
  content->contentText->gameObject()->rect.h = 110;
  engine::Text* sums = style::MakeText(page, np::kGivebackSums, Rect{0, 170, kPagesRect.w, 64}, "", style::kBodySize,
                                       style::kTextPrimary, engine::TextAlign::TopLeft, true);
  sums->wrap = true;
  sums->minFontSize = style::kSmallSize;
  // The text stays empty until the notice is clicked, when SimpleButtonScript::ButtonClicked
  // writes the current sums.
  news->secondaryText = sums;
  engine::Button* claim = style::MakeButton(page, np::kGivebackClaim, Rect{0, 250, 180, 44}, "Claim");
  news->specialClaimButton = claim;
  const engine::Ref<SimpleButtonScript> self(news);
  Bind(claim, self, [](SimpleButtonScript& s) { s.SpecialButtonClicked(); });
  // Needs the giveback flag and the claim button set above, as it also decides whether that button
  // can be pressed.
  news->RefreshAlarm();
  // The first notice's page until another is chosen (opening the popup presses it anyway).
  button->GetComponent<engine::Image>()->color = notices->selectedButtonSprite;
  // Being first in the list, this is the button ToggleNoticePopup presses on opening. Button and
  // page must be added together to keep the same index.
  notices->ButtonsList.push_back(button);
  notices->InfoList.push_back(page);
}

void BuildPersonalGiftPopup(NoticePopupManagerScript* notices, engine::GameObject* popups) {
  constexpr Rect r{340, 230, 600, 260};
  shell_widgets::TextPopup p = shell_widgets::MakeTextPopup(
      popups, np::kGiftPopup, r, "A gift for you",
      "You have been with us since the very first days, and we have not forgotten it. Please accept " +
          std::to_string(notices_rules::kPersonalGiftGems) + " gems from the two of us.",
      "Later");
  const float buttonY = r.h - style::kMargin - style::kButtonHeight;
  // Counted from the right: the margin, 150 for the Later button, a gap of 16, then its own width
  // of 150.
  engine::Button* redeem =
      style::MakeButton(p.panel, "Redeem", Rect{r.w - style::kMargin - 150 - 16 - 150, buttonY, 150, 44}, "Redeem");
  const engine::Ref<NoticePopupManagerScript> self(notices);
  Bind(redeem, self, [](NoticePopupManagerScript& n) { n.TalvikGiftRedeemClicked(); });
  // Later only closes it: it comes back on the next visit until the gift is taken.
  const engine::Ref<engine::GameObject> root(p.root);
  Bind(p.close, root, [](engine::GameObject& g) { g.SetActive(false); });
  // The manager needs this reference both to show the popup in CheckIfTalvik and to close it after
  // redeeming.
  notices->TalvikNoticePopup = p.root;
}

// Makes the toggle the button's only action and skips a missing object or button. Without the
// removal, an earlier listener that opened the popup would be undone at once by the toggle.
void BindToggle(engine::GameObject* g, const engine::Ref<NoticePopupManagerScript>& notices) {
  auto* button = g ? g->GetComponent<engine::Button>() : nullptr;
  if (!button) return;
  button->onClick.RemoveAllListeners();
  Bind(button, notices, [](NoticePopupManagerScript& n) { n.ToggleNoticePopup(); });
}

}  // namespace

// Does nothing if either object is null. The popup must also have a parent, which will hold the
// gift popup.
void BuildNoticesPopup(engine::GameObject* noticesButton, engine::GameObject* popupRoot) {
  if (!noticesButton || !popupRoot) return;
  engine::GameObject* panel = shell_widgets::RefitTextPopup(popupRoot, kPanelRect);

  // On the button, which is live from the lobby's start: the badge and the gift popup do not wait for the
  // notices popup to be opened.
  auto* notices = noticesButton->AddComponent<NoticePopupManagerScript>();
  const engine::Ref<NoticePopupManagerScript> self(notices);
  notices->noticePopup = popupRoot;
  notices->buttonSprite = style::kPanel;
  // Must be set before BuildGivebackNotice, which colours its button with it.
  notices->selectedButtonSprite = style::kButtonPrimary;
  engine::Text* badge = style::MakeBadge(noticesButton, np::kBadge);
  badge->text = "!";
  badge->gameObject()->SetActive(false);
  notices->alarmGO = badge->gameObject();
  BindToggle(noticesButton, self);
  // Closing through the toggle also refreshes the lobby badge, which merely hiding the popup would
  // not do.
  BindToggle(panel->Find("Close"), self);

  // As high as the pages, so both columns end at the same line above the close button.
  engine::ScrollView* buttons =
      style::MakeScrollView(panel, "Buttons", Rect{style::kMargin, kListY, kButtonsW, kPagesRect.h});
  engine::GameObject* pages = engine::GameObject::Create("Pages", panel);
  pages->rect = kPagesRect;
  // These two panels and the two prefabs below are what InitializeExtraNotices requires; with one
  // unset it adds no notices.
  notices->noticeButtonsPanel = buttons->content;
  notices->noticeContentsPanel = pages;
  notices->noticeButtonPrefab = BuildNoticeButton;
  notices->noticeContentPrefab = BuildNoticePage;
  BuildGivebackNotice(notices, buttons->content.get(), pages);
  // Made beside the notices popup and not inside it, so it can show while that popup is closed.
  BuildPersonalGiftPopup(notices, popupRoot->parent());
}
