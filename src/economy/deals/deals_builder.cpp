/*
 * Builds the contents of the deals popup and wires them to a DealsManager that it adds to the
 * deals button. The popup's old body goes first, then the open and close buttons, the badge, one
 * button with one page per deal, and the countdown text are made and handed to the manager. A
 * press on a deal button goes through its SimpleButtonScript to the manager's ButtonClicked with a
 * name. Buttons and pages are paired by position, so the name list, the page table and the
 * manager's two lists must keep the same order.
 */
#include "economy/deals/deals_builder.h"

#include <string>

#include "content/event_stories.h"
#include "economy/deals/deals_manager.h"
#include "economy/deals/deals_rules.h"
#include "economy/pieces/news_buttons/simple_button_script.h"
#include "engine/style.h"
#include "engine/widgets.h"

namespace style = engine::style;
using engine::Rect;

namespace deals_paths {
std::string DealButton(const char* deal) { return std::string(kButtons) + "/" + deal; }
std::string DealPage(const char* deal) { return std::string(kPages) + "/" + deal; }
}  // namespace deals_paths

namespace {

// The text is an owned string because functions build it when the table is initialised, while
// label and title point to literals. The table needs an entry for every name in kDeals, whose
// length drives the loop.
struct Deal {
  const char* label;
  const char* title;
  std::string text;
};

// One page per deal, in the order of deals_paths::kDeals.
const Deal kDealPages[] = {
    // Their shop figures and goods come from the deals' rules, where a test holds them against the stock.
    {"Hero shards", "Shards of every legendary hero", deals_rules::HeroShardsDealText()},
    {"Arena shop", "Arena tokens buy more than glory", deals_rules::ArenaShopDealText()},
    // Only what every event's shop sells: some events have no crystal or shards of their own.
    {"Event shops", "Each event has a shop of its own", event_stories::EventShopsDealText()},
};

using engine::Bind;

}  // namespace

// With either argument null nothing is built. The popup must already have a child named Panel,
// whose current size sets the layout, so resize it before this call.
void BuildDealsPopup(engine::GameObject* dealsButton, engine::GameObject* popupRoot) {
  if (!dealsButton || !popupRoot) return;
  engine::GameObject* panel = popupRoot->Find("Panel");
  if (engine::GameObject* body = panel->Find("Body")) engine::GameObject::DestroyImmediate(body);
  const float panelW = panel->rect.w, panelH = panel->rect.h;

  auto* deals = dealsButton->AddComponent<DealsManager>();
  // The listeners below hold this Ref rather than the raw pointer, as the manager lives on the
  // deals button and the close button belongs to the popup.
  const engine::Ref<DealsManager> self(deals);
  deals->dealsButton = dealsButton;
  deals->dealsPopup = popupRoot;
  deals->buttonSprite = style::kPanel;
  deals->selectedButtonSprite = style::kButtonPrimary;
  engine::Text* badge = style::MakeBadge(dealsButton, deals_paths::kBadge);
  badge->text = "!";
  badge->gameObject()->SetActive(false);
  deals->alarmGO = badge->gameObject();
  if (auto* open = dealsButton->GetComponent<engine::Button>()) {
    // Earlier listeners are dropped so that a press does nothing but toggle; one left in place
    // would run on the same press.
    open->onClick.RemoveAllListeners();
    Bind(open, self, [](DealsManager& d) { d.ToggleDealsPopup(); });
  }
  if (engine::GameObject* closeGO = panel->Find("Close"))
    if (auto* close = closeGO->GetComponent<engine::Button>()) {
      close->onClick.RemoveAllListeners();
      Bind(close, self, [](DealsManager& d) { d.ToggleDealsPopup(); });
    }

  engine::GameObject* buttons = engine::GameObject::Create("Deals", panel);
  // Each row takes 52: a 44 high button and a gap of 8, so the tops lie at 0, 52 and 104. The 3 is
  // written out and has to follow the number of deals.
  buttons->rect = Rect{style::kMargin, 72, 200, 3 * 52.0f};
  engine::GameObject* pages = engine::GameObject::Create("Pages", panel);
  const float pageX = style::kMargin + 200 + style::kMargin;
  // The pages get the width left after the 200 wide button column and three margins: left, between
  // and right.
  pages->rect = Rect{pageX, 72, panelW - pageX - style::kMargin, 220};
  for (std::size_t i = 0; i < std::size(deals_paths::kDeals); ++i) {
    const Deal& deal = kDealPages[i];
    engine::Button* b = style::MakeButton(buttons, deals_paths::kDeals[i], Rect{0, i * 52.0f, 200, 44}, deal.label);
    auto* news = b->gameObject()->AddComponent<SimpleButtonScript>();
    news->buttonText = b->gameObject()->Find("Text")->GetComponent<engine::Text>();
    engine::Image* mark = style::MakeShape(b->gameObject(), deals_paths::kMark, Rect{180, 6, 10, 10}, style::kWarning);
    // Half of the mark's side of 10, which makes the square a circle.
    mark->cornerRadius = 5;
    news->alarmGO = mark->gameObject();
    // Must agree with the page left active below: the first deal starts out selected, the others
    // plain.
    b->gameObject()->GetComponent<engine::Image>()->color = i == 0 ? deals->selectedButtonSprite : deals->buttonSprite;
    // A deal button answers to the scene's deals popup while it is shown.
    AnswerToPopup(
        *news,
        [] {
          // The manager is looked up at each call instead of being captured, so a missing one
          // gives no popup rather than a stale pointer.
          DealsManager* deals = DealsManager::Instance.get();
          return deals ? deals->dealsPopup.get() : nullptr;
        },
        [](const std::string& name) {
          if (DealsManager* deals = DealsManager::Instance.get()) deals->ButtonClicked(name);
        },
        "Deals");
    const engine::Ref<SimpleButtonScript> pressed(news);
    Bind(b, pressed, [](SimpleButtonScript& s) { s.ButtonClicked(); });
    // Pushed once per pass, like the page into InfoList, so the same index in both lists means the
    // same deal.
    deals->DealsList.push_back(b->gameObject());

    // The page shares its button's name; their different parents keep the paths DealButton and
    // DealPage apart.
    engine::GameObject* page = engine::GameObject::Create(deals_paths::kDeals[i], pages);
    // All pages fill the same rectangle, so just one may be active at a time or their texts would
    // overlap.
    page->rect = Rect{0, 0, pages->rect.w, pages->rect.h};
    style::MakeText(page, "Title", Rect{0, 0, pages->rect.w, 32}, deal.title, style::kBodySize, style::kTextPrimary,
                    engine::TextAlign::Left, true);
    engine::Text* text = style::MakeText(page, "Text", Rect{0, 40, pages->rect.w, pages->rect.h - 40}, deal.text,
                                         style::kBodySize, style::kTextSecondary, engine::TextAlign::TopLeft);
    text->wrap = true;
    page->SetActive(i == 0);  // the first deal's page until another is chosen
    deals->InfoList.push_back(page);
  }
  const float bottomY = panelH - style::kMargin - style::kButtonHeight;
  style::MakeText(panel, "EndsLabel", Rect{style::kMargin, bottomY + 8, 80, 28}, "Ends in", style::kBodySize,
                  style::kTextSecondary, engine::TextAlign::Left);
  // Starts empty, and the manager gets the text object to write the time into. It begins 84 from
  // the label's left edge, leaving 4 after the 80 wide label.
  deals->timeRemainingGO = style::MakeText(panel, "TimeLeft", Rect{style::kMargin + 84, bottomY + 8, 200, 28}, "",
                                           style::kBodySize, style::kTextPrimary, engine::TextAlign::Left, true);
}
