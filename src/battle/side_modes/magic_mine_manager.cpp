/*
 * Runs the magic mine menu, from the mine buttons to the choice of a stage. Start caps the entries
 * and enables the mines of the day; pressing a mine shows the right panel and fills it with fresh
 * stage tiles. Each tile works out its own caption, lock and stars in its Start, and reports a
 * click through an event that the manager turns into a battle choice.
 */
#include "battle/side_modes/magic_mine_manager.h"

#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/side_modes/side_mode_tiles.h"
#include "battle/stage_select/battle_menu_manager_script.h"
#include "core/player_script.h"
#include "engine/datetime.h"
#include "engine/world.h"

// ---- stage tile ----

void MagicMineSelectScript::Start() {
  if (text) text->text = side_modes::StageCaption(mineElement, stageLevel);
  SetInteractable();
  SetStars();
}

void MagicMineSelectScript::SetInteractable() {
  // The lock looks at the stars of the stage before: tile 3 of the Fire Mine asks for "Fire
  // Mine2". Stage 1 yields a key ending in 0, but it is open regardless of stars.
  side_modes::LockUnlessOpen(thisButton.get(), stageLevel, side_modes::MineStageKey(mineElement, stageLevel - 1));
}

void MagicMineSelectScript::SetStars() {
  stars = side_modes::ShowStoredStars(starsList, side_modes::MineStageKey(mineElement, stageLevel));
}

void MagicMineSelectScript::ButtonClicked() { mineStageClicked.Invoke(mineElement, stageLevel); }

// ---- menu ----

void MagicMineManager::Start() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (player) {
    // Entries never pile up past one; the next save keeps the lowered count.
    player->magicMineEntries = side_modes::CappedMineEntries(player->magicMineEntries);
    if (magicMineEntriesText) magicMineEntriesText->text = side_modes::MineEntriesText(player->magicMineEntries);
  }
  // The device clock, not the network one: the mines open offline too.
  const int weekday = engine::DeviceClock().UtcNow().DayOfWeek();
  // Buttons and dims are matched to kMines by index. On a Wednesday, weekday 3, only index 2, the
  // Water Mine, is open.
  for (std::size_t i = 0; i < side_modes::kMines.size(); ++i) {
    const bool open = side_modes::MineOpenOn(side_modes::kMines[i], weekday);
    if (mineButtons[i]) mineButtons[i]->interactable = open;
    // Dims are only ever switched off here; a closed mine's dim keeps the state the scene gave it.
    if (open && mineDims[i]) mineDims[i]->SetActive(false);
  }
}

void MagicMineManager::FireMineClicked() { OpenMine("Fire Mine"); }
void MagicMineManager::EarthMineClicked() { OpenMine("Earth Mine"); }
void MagicMineManager::WaterMineClicked() { OpenMine("Water Mine"); }
void MagicMineManager::DarkMineClicked() { OpenMine("Dark Mine"); }
void MagicMineManager::LightMineClicked() { OpenMine("Light Mine"); }

void MagicMineManager::OpenMine(const std::string& mine) {
  if (rightPanelGO) rightPanelGO->SetActive(true);
  GenerateStages(mine);
}

void MagicMineManager::GenerateStages(const std::string& mine) {
  // Clears first, so pressing a second mine replaces the tiles instead of adding four more.
  side_modes::ClearPanel(rightPanelContentGO.get());
  if (!magicMinePrefab || !rightPanelContentGO) return;
  engine::Ref<MagicMineManager> self(this);
  for (int stage = 1; stage <= side_modes::kMineStages; ++stage) {
    engine::GameObject* tile = engine::Instantiate(magicMinePrefab, rightPanelContentGO.get());
    auto* script = tile ? tile->GetComponent<MagicMineSelectScript>() : nullptr;
    if (!script) continue;
    tile->SetName("Stage" + std::to_string(stage));
    // Mine and stage must be set before the tile's Start, which builds the caption and star keys
    // from them.
    script->mineElement = mine;
    script->stageLevel = stage;
    engine::Bind(script->mineStageClicked, self, &MagicMineManager::MineStageClicked);
  }
}

void MagicMineManager::MineStageClicked(const std::string& mine, int stage) {
  BattleInfoScript* carrier = BattleInfoScript::Instance.get();
  BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get();
  // Both are needed, so without either one the click changes nothing.
  if (!carrier || !menu) return;
  // The choice is stored before the details open.
  carrier->SetBattleTo(stage, mine, Constants::MagicMineStage, nullptr);
  menu->UpdateAndShowStageDetails("");
}

void MagicMineManager::HideMineSelectPopup() {
  if (rightPanelGO) rightPanelGO->SetActive(false);
  if (stageDetailsGO) stageDetailsGO->SetActive(false);
}

void MagicMineManager::BackButtonClicked() { engine::LoadScene(Constants::SelectBattleTypeScene); }
