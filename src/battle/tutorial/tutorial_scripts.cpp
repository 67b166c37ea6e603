/*
 * Carries out the button presses and start-up steps of the tutorial's lobbies, chapter scenes and
 * picture popup. Progress is not kept in these components: it lives on the PlayerScript singleton,
 * and the functions in the tutorial namespace read or change it before the next scene is loaded.
 * The chapter manager derives the due node from that level again on each call, so hands and nodes
 * follow it. The popup instead keeps its own page index, and its refresh methods redraw text,
 * picture and buttons from it.
 */
#include "battle/tutorial/tutorial_scripts.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "battle/tutorial/tutorial_rules.h"
#include "battle/tutorial/tutorial_widgets.h"
#include "content/monologue.h"
#include "content/pieces/dialogue_player/monologue_manager_script.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/world.h"

namespace {

using engine::SetShown;

}  // namespace

// ---- tutorial lobby ----

void TutorialManagerScript::Start() {
  if (engine::World::Get().activeSceneName() == tutorial::kLobby10) Tutorial10LobbyStartDialogue();
}

// Plays the stage 10 monologue with an empty completion callback, so nothing is chained to its
// end. Without lines or a monologue player it returns quietly and the lobby stays usable.
void TutorialManagerScript::Tutorial10LobbyStartDialogue() {
  const Monologue dialogue = MonologueDataClass::GetMonologueInStage("Tutorial", 10);
  MonologueManagerScript* player = MonologueManagerScript::Instance.get();
  if (dialogue.dialogueLines.empty() || !player) return;
  player->StartDialogue(dialogue, [] {});
}

void TutorialManagerScript::FormationPageClickedTutorialScreen0() { engine::LoadScene(tutorial::kFormation); }
void TutorialManagerScript::StoryClickedTutorialScreen2() { engine::LoadScene(tutorial::kSelect); }
void TutorialManagerScript::SummonClickedTutorialScreen10() { engine::LoadScene(tutorial::kSummon); }

// The tutorial is finished on the player before the scene change; without a player neither
// happens.
void TutorialManagerScript::FormationPageClickedTutorialScreen12() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  tutorial::Finish(*player);
  engine::LoadScene(Constants::FormationScene);
}

void TutorialManagerScript::CloseTutorialStartPopup() {
  SetShown(tutorialStartPopup, false);
  GameManagerScript::LogMessage("tutorial proceed pressed");
}

void TutorialManagerScript::SkipTutorialPopupClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  tutorial::Skip(*player);
  engine::LoadScene(Constants::LobbyScene);
  GameManagerScript::LogMessage("tutorial skipped pressed");
}

void TutorialManagerScript::CloseTutorialPopup() {
  SetShown(tutorialPopup, false);
  SetShown(tutorialHand, true);
}

// ---- tutorial chapter scene ----

namespace {

// The node of the due battle: 1, 2 or 3 for stages 997, 998 and 999; 0 when none is due.
int DueNode() {
  // Stage 998, for example, gives 998 - 996 = 2. A missing player counts as no due stage, so the
  // result is 0 and matches no node.
  const PlayerScript* player = PlayerScript::Instance.get();
  const auto stage = player ? tutorial::DueStageForLevel(player->tutorialLevel) : std::nullopt;
  return stage ? *stage - 996 : 0;
}

}  // namespace

void TutorialBattleSelectManager::Start() {
  const int due = DueNode();
  SetShown(tutorialHand1GO, due == 1);
  SetShown(tutorialHand2GO, due == 2);
  SetShown(tutorialHand3GO, due == 3);
}

// Runs as a repeated correction and only ever switches buttons off; the due node's own state is
// left as it is. With 0 due, all three nodes are held off.
void TutorialBattleSelectManager::Update(float) {
  const int due = DueNode();
  const engine::Ref<StageInfoScript>* nodes[] = {&stage1InfoScript, &stage2InfoScript, &stage3InfoScript};
  for (int i = 0; i < 3; ++i) {
    StageInfoScript* node = nodes[i]->get();
    if (node && node->button && i + 1 != due && node->button->interactable) node->button->interactable = false;
  }
}

void TutorialBattleSelectManager::StageClicked(const engine::Ref<StageInfoScript>& node,
                                               const engine::Ref<engine::GameObject>& hand) {
  SetShown(hand, false);
  if (StageInfoScript* s = node.get()) s->StageClicked();
}

void TutorialBattleSelectManager::TutorialStage1Clicked() { StageClicked(stage1InfoScript, tutorialHand1GO); }
void TutorialBattleSelectManager::TutorialStage2Clicked() { StageClicked(stage2InfoScript, tutorialHand2GO); }
void TutorialBattleSelectManager::TutorialStage3Clicked() { StageClicked(stage3InfoScript, tutorialHand3GO); }

void TutorialBattleSelectManager::StartTutorialBattleClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  // An empty result means no battle was started, so the player stays in this scene.
  const auto scene = tutorial::StartBattle(*player);
  if (!scene) return;
  // Clears the repeat count before loading, so a count left on the carrier does not go along into
  // the guided battle.
  if (BattleInfoScript* carrier = BattleInfoScript::Instance.get()) carrier->autoRepeatTimes = 0;
  engine::LoadScene(*scene);
}

// ---- picture popup ----

void TutorialPopupScript::Start() {
  CurrentlyActiveIndex = 0;
  RefreshPageText();
  RefreshTutorialImage();
}

// Only visibility changes here; the page index is kept.
void TutorialPopupScript::OpenPopup() { gameObject()->SetActive(true); }
void TutorialPopupScript::ClosePopup() { gameObject()->SetActive(false); }

// The index is not clamped here. The limit comes from RefreshButtons, which makes Next
// non-interactable on the last page.
void TutorialPopupScript::NextPage() {
  ++CurrentlyActiveIndex;
  RefreshTutorialImage();
  RefreshPageText();
}

void TutorialPopupScript::PreviousPage() {
  --CurrentlyActiveIndex;
  RefreshTutorialImage();
  RefreshPageText();
}

// The index counts from 0 and the label from 1: index 0 of three pictures reads "1/3".
void TutorialPopupScript::RefreshPageText() {
  if (pageText)
    pageText->text = std::to_string(CurrentlyActiveIndex + 1) + "/" + std::to_string(SpriteList.size());
}

void TutorialPopupScript::RefreshTutorialImage() {
  if (engine::GameObject* image = TutorialImage.get()) {
    // The old picture goes first so that two never overlap; an index outside the list leaves the
    // panel empty.
    tutorial_widgets::ClearChildrenNow(image);
    if (CurrentlyActiveIndex >= 0 && static_cast<std::size_t>(CurrentlyActiveIndex) < SpriteList.size())
      engine::Instantiate(SpriteList[static_cast<std::size_t>(CurrentlyActiveIndex)], image);
  }
  RefreshButtons();
}

void TutorialPopupScript::RefreshButtons() {
  const bool paged = SpriteList.size() != 1;
  // Casting before subtracting keeps an empty list at -1 instead of wrapping around. Both buttons
  // then show but are disabled at index 0, since 0 < -1 and 0 > 0 are false.
  const int last = static_cast<int>(SpriteList.size()) - 1;
  for (engine::Button* b : {NextButton.get(), PreviousButton.get()})
    if (b) b->gameObject()->SetActive(paged);
  if (!paged) return;
  if (NextButton) NextButton->interactable = CurrentlyActiveIndex < last;
  if (PreviousButton) PreviousButton->interactable = CurrentlyActiveIndex > 0;
}
