/*
 * Builds the events screen in code and hands its panels to EventBattleMenuManagerScript, which
 * fills them when it starts. The event button and the stage row are maker functions stored as
 * prefabs, so they run later, once per event or open stage. The information designs are built up
 * front, one per story, and hidden until an event is chosen. Object names are the contract between
 * the two sides: the screen script finds labels and designs by name, so a name changed here must
 * change there too.
 */
#include "battle/events/events_scene.h"

#include "battle/battle_info_script.h"
#include "battle/events/event_battle_menu_manager_script.h"
#include "battle/events/event_stage_rules.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/stage_select/stage_select_scenes.h"
#include "content/event_stories.h"
#include "core/pieces/menu/menu_builders.h"
#include "core/pieces/shell/scene_services.h"
#include "core/pieces/shell/shell_widgets.h"
#include "engine/back.h"
#include "engine/style.h"

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace events_paths {
// Has to give the same name as SetEventVisibility, which appends "Event" to the event's name.
std::string EventButton(const std::string& eventName) { return std::string(kEventButtons) + "/" + eventName + "Event"; }
std::string InfoDesign(const std::string& eventName) { return std::string(kInfo) + "/" + eventName; }
std::string StageRow(const std::string& eventName, int stage) {
  return std::string(kStageList) + "/" + eventName + std::to_string(stage);
}
std::string RowStar(int k) { return "Star" + std::to_string(k); }
}  // namespace events_paths

namespace {

// Three columns side by side: event list, information, stages. Each x starts from the end of the
// column before plus a margin, and the stages take what is left: canvas width - 4 margins - 820,
// where 820 is 300 + 520. Widening one of the first two columns narrows the rows.
constexpr float kTop = style::kResourceBarHeight + 16;
constexpr float kColumnsY = kTop + 52;
constexpr float kListX = style::kMargin, kListW = 300;
constexpr float kButtonRowY = style::kCanvasHeight - style::kBottomMenuHeight - style::kButtonHeight - 16;
constexpr float kEventButtonH = 84;
constexpr float kInfoX = kListX + kListW + style::kMargin, kInfoW = 520;
constexpr float kInfoH = style::kCanvasHeight - style::kBottomMenuHeight - 16 - kColumnsY;
constexpr float kStagesX = kInfoX + kInfoW + style::kMargin;
constexpr float kStagesW = style::kCanvasWidth - style::kMargin - kStagesX;
constexpr float kRowH = style::kButtonHeight, kRowGap = 4;

using engine::Bind;

// One designed child of the information panel, named as its event, with its own close button.
void MakeInfoDesign(GameObject* info, const event_stories::EventStory& story,
                    EventBattleMenuManagerScript* screen) {
  // The panel is named after the story because SetEventInfo compares child names with the event's
  // name; a story whose name differs from its event would stay hidden.
  engine::Image* panel = style::MakePanel(info, story.name, {0, 0, kInfoW, kInfoH});
  GameObject* g = panel->gameObject();
  engine::Image* accent = style::MakeImage(g, "Accent", {0, 0, kInfoW, 8}, "",
                                          style::ElementColor(static_cast<int>(story.element)));
  accent->cornerRadius = style::kCornerRadius;
  const float inner = kInfoW - 2 * style::kMargin;
  style::MakeText(g, events_paths::kInfoTitle, {style::kMargin, 24, inner, 40}, story.title, style::kTitleSize,
                  style::kTextPrimary, engine::TextAlign::Left, true);
  style::MakeText(g, "Tagline", {style::kMargin, 70, inner, 28}, story.tagline, style::kBodySize,
                  style::kTextSecondary, engine::TextAlign::Left);
  // Laid out from the bottom up: the close button sits one margin above the edge, and the body
  // text fills the space from 116 down to 12 above the button.
  const float closeY = kInfoH - style::kMargin - style::kButtonHeight;
  engine::Text* body = style::MakeText(g, "Body", {style::kMargin, 116, inner, closeY - 116 - 12},
                                       event_stories::InformationText(story),
                                       style::kBodySize, style::kTextPrimary, engine::TextAlign::TopLeft);
  body->wrap = true;
  engine::Button* close = style::MakeButton(g, events_paths::kInfoClose,
                                            {kInfoW - style::kMargin - 140, closeY, 140, style::kButtonHeight},
                                            "Close", style::ButtonKind::Secondary);
  // Hides the whole information panel, not just this design; SetEventInfo picks the design again
  // at the next choice.
  Bind(close, screen, [](EventBattleMenuManagerScript& s) { s.HideSelectedEventInfo(); });
  g->SetActive(false);
}

GameObject* MakeEventButton(GameObject* parent) {
  engine::Button* b = style::MakeButton(parent, "EventButton", {0, 0, kListW, kEventButtonH}, "");
  GameObject* g = b->gameObject();
  // The button's own label goes at once, since the title and timer below take its place. Both
  // start empty, and the timer stays empty while there is no network time.
  GameObject::DestroyImmediate(g->Find("Text"));
  style::MakeText(g, events_paths::kEventTitle, {16, 10, kListW - 32, 32}, "", style::kHeadingSize, engine::kWhite,
                  engine::TextAlign::Left, true);
  style::MakeText(g, events_paths::kEventTimer, {16, 48, kListW - 32, 24}, "", style::kSmallSize, engine::kWhite,
                  engine::TextAlign::Left);
  return g;
}

GameObject* MakeStageRow(GameObject* parent) {
  engine::Button* b =
      style::MakeButton(parent, "EventStage", {0, 0, kStagesW, kRowH}, "", style::ButtonKind::Secondary);
  GameObject* g = b->gameObject();
  auto* row = g->AddComponent<EventStageScript>();
  // The button's own label becomes the row's text, narrowed to end at 136 so that it stays clear
  // of the stars, which start at 140.
  if (engine::Text* label = shell_widgets::LabelOf(b)) {
    label->gameObject()->rect = {16, 0, 120, kRowH};
    label->alignment = engine::TextAlign::Left;
    row->text = label;
  }
  // Star k starts at 140 + 30k, so at 140, 170 and 200; each is 24 wide, which leaves 6 between
  // them.
  for (int k = 0; k < 3; ++k) {
    engine::Image* star = style::MakeStar(g, events_paths::RowStar(k), {140 + static_cast<float>(k) * 30, 10, 24, 24});
    row->starsList.emplace_back(star->gameObject());
  }
  // Both marks share one rectangle, which works because SetFlag shows exactly one of them.
  const Rect mark{kStagesW - 16 - 100, 0, 100, kRowH};
  row->newGO = style::MakeText(g, events_paths::kRowNew, mark, "New", style::kSmallSize, style::kWarning,
                               engine::TextAlign::Right, true)
                   ->gameObject();
  row->clearGO = style::MakeText(g, events_paths::kRowCleared, mark, "Cleared", style::kSmallSize, style::kPositive,
                                 engine::TextAlign::Right, true)
                     ->gameObject();
  // The row only raises its event here; ShowEventSubStages connects that event to the screen after
  // the row is made.
  Bind(b, row, [](EventStageScript& r) { r.ButtonClicked(); });
  return g;
}

}  // namespace

void BuildSelectEventBattleScene() {
  BuildSceneServices();
  // A carrier that already exists is kept, because its eventName is what reopens the stages after
  // a battle.
  if (!BattleInfoScript::Instance) GameObject::Create("BattleInfo")->AddComponent<BattleInfoScript>();
  GameObject* canvas = style::MakeCanvas("Canvas");
  style::MakeBackground(canvas);
  BuildResourceBar(canvas);

  // The screen starts before the stage-select controller, so that details brought back from the party screen
  // stay open.
  GameObject* root = GameObject::Create("EventScreen", canvas);
  root->rect = style::kFullScreen;
  // The panels and prefabs assigned below must be in place before the screen's Start runs, since
  // its steps skip a panel or prefab that is null.
  auto* screen = root->AddComponent<EventBattleMenuManagerScript>();
  screen->buttonImage = style::kPanel;
  screen->clickedButtonImage = style::kButtonPrimary;
  // Back input does the same as the Back button. The Ref is tested because the callback could
  // outlive the screen.
  root->AddComponent<engine::ScreenBack>()->onBack = [self = engine::Ref<EventBattleMenuManagerScript>(screen)] {
    if (self) self->BackButtonClicked();
  };

  style::MakeText(canvas, "Title", {style::kMargin, kTop, 600, 40}, "Events", style::kTitleSize, style::kTextPrimary,
                  engine::TextAlign::Left, true);
  engine::ScrollView* list = style::MakeScrollView(
      canvas, "Events", {kListX, kColumnsY, kListW, kButtonRowY - 16 - kColumnsY}, true, 8);
  // The screen gets the list twice: new buttons go under the scroll content, while the highlight
  // reset searches from the scroll view down.
  screen->ButtonEventsScrollRect = list->gameObject();
  screen->eventPanel = list->content.get();
  screen->eventMasterStageButtonPrefab = MakeEventButton;

  GameObject* info = GameObject::Create("EventInfo", canvas);
  info->rect = {kInfoX, kColumnsY, kInfoW, kInfoH};
  for (const event_stories::EventStory& story : event_stories::EventStories()) MakeInfoDesign(info, story, screen);
  info->SetActive(false);
  screen->SelectedEventInfoPopup = info;

  GameObject* stages = GameObject::Create("Stages", canvas);
  // Tall enough for all ten rows with the nine gaps between them, hence one gap taken off the end.
  stages->rect = {kStagesX, kColumnsY, kStagesW,
                  event_stages::kStageCount * (kRowH + kRowGap) - kRowGap};
  auto* column = stages->AddComponent<engine::VerticalLayoutGroup>();
  column->spacing = kRowGap;
  // Hidden until ShowEventSubStages has filled it.
  stages->SetActive(false);
  screen->EventStageListPanel = stages;
  screen->eventStagePrefab = MakeStageRow;

  engine::Button* back = style::MakeButton(canvas, "Back", {kListX, kButtonRowY, 140, style::kButtonHeight}, "Back",
                                           style::ButtonKind::Secondary);
  Bind(back, screen, [](EventBattleMenuManagerScript& s) { s.BackButtonClicked(); });
  engine::Button* home = style::MakeButton(canvas, "Home", {kListX + kListW - 140, kButtonRowY, 140,
                                                            style::kButtonHeight},
                                           "Home", style::ButtonKind::Secondary);
  Bind(home, screen, [](EventBattleMenuManagerScript& s) { s.HomeButtonClicked(); });

  // EventStageClicked and ShowEventStages reach this controller through its static Instance, so
  // nothing links it to the screen here.
  GameObject* stageSelect = GameObject::Create("StageSelect", canvas);
  auto* menu = stageSelect->AddComponent<BattleMenuManagerScript>();
  BuildStageDetailsPopup(canvas, menu);

  shell_widgets::TextPopup none = shell_widgets::MakeTextPopup(
      canvas, "NoEventsPopup", {340, 200, 600, 300}, "No events",
      "No event is running right now. New events open every few weeks, each with ten stages, its own coins and a "
      "shop of its own. Check back soon!");
  Bind(none.close, screen, [](EventBattleMenuManagerScript& s) { s.HideNoEventsPopup(); });
  // The popup is built on every visit; the screen's Start decides from the active list whether it
  // shows.
  screen->noEventsPopup = none.root;
  BuildBottomMenu();
}
