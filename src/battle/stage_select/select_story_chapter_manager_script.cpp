/*
 * Opens or closes the buttons of the chapter select from the player's stage stars and passes the
 * chosen chapter on to the map. Start turns the stars into a set of unlocks and only ever disables
 * buttons, so the scene must supply them pressable. A chapter click writes to the BattleInfoScript
 * carrier first and loads the scene second, because chapters share one map scene and only the
 * carrier tells them apart.
 */
#include "battle/stage_select/select_story_chapter_manager_script.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/stage_select/stage_select_rules.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/links.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"

namespace {

void Close(const engine::Ref<engine::Button>& button, bool open) {
  if (button && !open) button->interactable = false;
}

// Choosing another chapter opens its map at the start; the chapter already chosen keeps its stage.
void SelectChapter(int chapter) {
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  if (carrier && carrier->selectedStoryChapter != chapter) {
    carrier->selectedStoryChapter = chapter;
    carrier->stage = 1;
  }
}

}  // namespace

void SelectStoryChapterManagerScript::Start() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) {
    engine::LoadScene(Constants::LobbyScene);
    return;
  }
  const stage_select::Unlocks u = stage_select::ReadUnlocks(player->stageStarsList);
  // Button k stands for chapter k + 1, so button 0 reads chapter[1]. The unlock array ends at
  // index 6, which limits the list to six buttons.
  for (std::size_t k = 0; k < ChapterButtons.size(); ++k) Close(ChapterButtons[k], u.chapter[k + 1]);
  Close(ArenaButton, u.arena);
  Close(MagicMineButton, u.magicMine);
  Close(StarShardButton, u.starShard);
  Close(BattleTowerButton, u.battleTower);
  // A closed mode keeps the requirement text set in the scene; an open one shows the entries left,
  // such as "4/10".
  if (u.arena && arenaRequirementTextGO) arenaRequirementTextGO->text = std::to_string(player->arenaTickets) + "/10";
  if (u.magicMine && magicMineRequirementTextGO)
    magicMineRequirementTextGO->text = std::to_string(player->magicMineEntries) + "/1";
  if (u.starShard && starShardRequirementTextGO)
    starShardRequirementTextGO->text = std::to_string(player->starShardEntries) + "/10";
  // This depends on stage 40, while the tower button needs stage 50, so in between the label shows
  // beside a disabled button.
  if (u.comingSoon) {
    if (comingSoonGO) comingSoonGO->SetActive(true);
    if (battleTowerRequirementTextGO) battleTowerRequirementTextGO->gameObject()->SetActive(false);
  }
}

void SelectStoryChapterManagerScript::ChapterButtonClicked(int chapter) {
  if (chapter < 1 || chapter > 5) return;
  SelectChapter(chapter);
  engine::LoadScene(Constants::FirstChapterStoryScene);
}

void SelectStoryChapterManagerScript::ArenaButtonClicked() { GameManagerScript::LoadScene(Constants::ArenaScene); }
void SelectStoryChapterManagerScript::MagicMineButtonClicked() {
  GameManagerScript::LoadScene(Constants::MagicMineScene);
}
void SelectStoryChapterManagerScript::StarShardButtonClicked() {
  GameManagerScript::LoadScene(Constants::StarShardsFarmScene);
}
void SelectStoryChapterManagerScript::BattleTowerButtonClicked() {
  GameManagerScript::LoadScene(Constants::BattleTowerScene);
}

// Only tutorial levels 2, 6 and 8 have a scene here. At another level chapter 1 is still selected,
// but no scene loads.
void SelectStoryChapterManagerScript::TutorialFirstChapterButtonClicked() {
  SelectChapter(1);
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  if (player->tutorialLevel == 2) engine::LoadScene(Constants::Tutorial4FirstStoryChapter);
  else if (player->tutorialLevel == 6) engine::LoadScene(Constants::Tutorial6FirstStoryChapter);
  else if (player->tutorialLevel == 8) engine::LoadScene(Constants::Tutorial8FirstStoryChapter);
}

void SelectStoryChapterManagerScript::BackButtonClicked() { engine::LoadScene(Constants::LobbyScene); }

void SelectStoryChapterManagerScript::SupportUsTogglePopup() {
  if (supportUsPopupGO) supportUsPopupGO->SetActive(!supportUsPopupGO->activeSelf());
}

void SelectStoryChapterManagerScript::SupportUsButtonClicked() {
  std::string error;
  if (!engine::OpenExternalLink(engine::GetSettings().linkPage, &error)) engine::LogError("support link: ", error);
}
