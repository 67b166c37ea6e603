/*
 * Controls the stage selection screens: it shows the chosen stage's enemies and rewards, checks
 * whether a battle may start and loads it. A node or side mode first writes its choice into the
 * battle carrier, then asks the controller to show the details; the popup, the rows and the start
 * handlers all read that carrier, so the order matters. Starts end in the battle scene, the
 * formation scene or a popup that says what is lacking. Carrier fields such as showStageDetails
 * and autoRepeatTimes take the player's intent across scene changes.
 */
#include "battle/stage_select/battle_menu_manager_script.h"

#include <algorithm>
#include <utility>

#include "base/combat_types.h"
#include "base/constants.h"
#include "battle/battle_info_script.h"
#include "battle/enemy_card_instance.h"
#include "battle/pieces/stage_reward/stage_reward_info_script.h"
#include "battle/stage_select/stage_select_rules.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "economy/reset_times.h"
#include "engine/style.h"
#include "engine/world.h"

engine::Ref<BattleMenuManagerScript> BattleMenuManagerScript::Instance;

namespace {

// Both lookups can return null, for instance in a scene opened without these services, so callers
// test the result before using it.
PlayerScript* Player() { return PlayerScript::Instance.get(); }
BattleInfoScript* Carrier() { return BattleInfoScript::Instance.get(); }

void ClearChildren(engine::GameObject* panel) {
  // Each pass destroys the first child at once, which shortens the list and ends the loop. A
  // delayed destroy would leave the list as it was and the loop would not finish.
  if (!panel) return;
  while (!panel->children().empty()) engine::GameObject::DestroyImmediate(panel->children().front().get());
}

}  // namespace

// ---- details popup ----

void StageDetailsPopupScript::RefreshUI() {
  BattleInfoScript* carrier = Carrier();
  PlayerScript* player = Player();
  if (!carrier || !player) return;
  if (stageNameText)
    stageNameText->text = stage_select::StageTitle(carrier->stageType, carrier->stage, carrier->eventName);
  const auto unlocked = stage_select::AutoRepeatUnlocked(carrier->stageType, carrier->stage, player->stageStarsList,
                                                         carrier->selectedEvent.get(), player->tutorialFinished);
  // An empty optional means there is no verdict for this stage, and the button then keeps the
  // state it had, such as the locked one set while a scene was built.
  if (!unlocked) return;
  if (*unlocked)
    SetAutoRepeatButtonToActive();
  else
    SetAutoRepeatButtonToInactive();
}

// The lock object decides whether there is anything to do: without one, the button and its picture
// stay as they are.
void StageDetailsPopupScript::SetAutoRepeatButtonToActive() {
  if (!autoRepeatLock) return;
  autoRepeatLock->SetActive(false);
  if (autoRepeatButton) autoRepeatButton->interactable = true;
  ShowAutoRepeatPicture(Constants::GreenButton);
}

// Here the button is the required part and the lock is optional, so a popup without a lock picture
// can still be switched off.
void StageDetailsPopupScript::SetAutoRepeatButtonToInactive() {
  if (!autoRepeatButton) return;
  autoRepeatButton->interactable = false;
  if (autoRepeatLock) autoRepeatLock->SetActive(true);
  ShowAutoRepeatPicture(Constants::GrayButton);
}

void StageDetailsPopupScript::ShowAutoRepeatPicture(const std::string& colour) {
  engine::Image* image = autoRepeatButtonImage.get();
  auto sprite = GameManagerScript::GetButtonSpriteByColor(colour.c_str());
  // Without the navigation service there is no picture to give: the button keeps the look it was built with.
  if (!image || !sprite) return;
  image->sprite = std::move(sprite);
  // The picture is the button's face, drawn untinted and without the outline it was built with.
  image->color = engine::kWhite;
  image->borderWidth = 0;
}

void StageDetailsPopupScript::HideStageDetailsPopupScript() { gameObject()->SetActive(false); }

void StageEnemyInfoScript::Start() {
  // The enemy is assigned by FillStageDetailsRows right after the row is created and has to be
  // there before Start runs. A row whose enemy is missing or has no template keeps the texts it
  // was built with.
  if (!enemy || !enemy->HasTemplate()) return;
  engine::style::ShowMarks(starsList, enemy->stars);
  if (nameText) nameText->text = enemy->cardName;
  if (level) level->text = "Lv. " + std::to_string(enemy->level);
  if (elementImage) elementImage->SetSprite("elements/" + std::string(ToString(enemy->Element())));
}

// ---- controller ----

void BattleMenuManagerScript::Start() {
  // A second controller removes itself before touching any shared state. OnDestroy then finds that
  // Instance is not this object and leaves the first controller registered.
  if (Instance && Instance.get() != this) {
    engine::GameObject::Destroy(this);
    return;
  }
  Instance = this;
  BattleInfoScript* carrier = Carrier();
  // The flag is set when a start was sent to the formation scene for lack of a party. Coming back,
  // the player finds the same stage's details open again.
  if (carrier && carrier->showStageDetails)
    UpdateAndShowStageDetails("");
  else
    HideStageDetails();
  // Cleared after it has been read, so the popup reopens once and not on each later visit.
  if (carrier) carrier->showStageDetails = false;
  SetChapterObjectsVisible();
  SetChapterNameText();
  // The tower has its own way to find the target, so its flag is tested first. Story maps scroll
  // only when the carrier holds a story stage other than 0.
  if (scrollToTowerFloor)
    ScrollToLastBattleTowerStageCleared();
  else if (carrier && carrier->stageType == Constants::StoryStage && carrier->stage != 0)
    ScrollToLastStageCleared();
  // The toggle's state on screen is copied to the player at start, so the two agree before the
  // toggle is first used.
  if (skipOldStoryToggle && Player()) Player()->skipOldStory = skipOldStoryToggle->isOn();
}

void BattleMenuManagerScript::OnDestroy() {
  if (Instance.get() == this) Instance.reset();
}

void FillStageDetailsRows(engine::GameObject* enemiesPanel, const engine::Prefab& enemyRow,
                          engine::GameObject* rewardsPanel, const engine::Prefab& rewardRow, bool mergeEnemiesByName) {
  // Both panels are emptied before the carrier is looked up, so a missing carrier leaves them
  // blank instead of showing the previous stage.
  ClearChildren(enemiesPanel);
  ClearChildren(rewardsPanel);
  BattleInfoScript* carrier = Carrier();
  if (!carrier) return;
  std::vector<std::string> shown;
  for (const auto& enemy : carrier->EnemyCards) {
    if (!enemy || !enemyRow || !enemiesPanel) continue;
    // With merging on, the first enemy of a name stands for the rest: cards named A, A and B give
    // two rows, and the A row shows the level and stars of the first A.
    if (mergeEnemiesByName) {
      if (std::find(shown.begin(), shown.end(), enemy->cardName) != shown.end()) continue;
      shown.push_back(enemy->cardName);
    }
    engine::GameObject* row = engine::Instantiate(enemyRow, enemiesPanel);
    if (auto* info = row ? row->GetComponent<StageEnemyInfoScript>() : nullptr) info->enemy = enemy;
  }
  for (const auto& reward : carrier->Rewards) {
    if (!reward || !rewardRow || !rewardsPanel) continue;
    engine::GameObject* row = engine::Instantiate(rewardRow, rewardsPanel);
    if (auto* info = row ? row->GetComponent<StageRewardInfoScript>() : nullptr) info->ShowReward(reward);
  }
}

void BattleMenuManagerScript::UpdateAndShowStageDetails(const std::string& name) {
  // The rows are filled while the popup may still be hidden, so it opens with the new stage's
  // contents.
  FillStageDetailsRows(EnemiesListPanel.get(), EnemyStageInfoPrefab, RewardsListPanel.get(), RewardItemPrefab, true);
  ShowStageDetails(name);
}

// The name is accepted but not used: the title comes from the carrier in RefreshUI. Callers can
// therefore pass an empty string.
void BattleMenuManagerScript::ShowStageDetails(const std::string&) {
  if (stageDetailsPopupScript) stageDetailsPopupScript->RefreshUI();
  if (stageDetailsObject) stageDetailsObject->SetActive(true);
}

void BattleMenuManagerScript::HideStageDetails() {
  if (!stageDetailsObject) return;
  stageDetailsObject->SetActive(false);
  // The focus marker goes with the details, since it points at the node they describe.
  if (focusObject) focusObject->SetActive(false);
}

void BattleMenuManagerScript::SetFocusGOAnchors() {
  if (!focusObject) return;
  focusObject->SetActive(true);
  // Sized from the parent, so the marker must already be attached to the chosen node. A parent of
  // 100 by 40 gives x from -6 to 106 and y from -11 to 41: six wider on each side, with the whole
  // marker shifted by five.
  if (engine::GameObject* parent = focusObject->parent())
    focusObject->rect = engine::Rect{-6, -6 - 5, parent->rect.w + 12, parent->rect.h + 12};
}

void BattleMenuManagerScript::SetChapterObjectsVisible() {
  BattleInfoScript* carrier = Carrier();
  // Without a carrier the chapter is 0, which matches no entry, so the chapter maps are hidden.
  const int chapter = carrier ? carrier->selectedStoryChapter : 0;
  if (!ChapterObjects.empty() && ChapterObjects[0]) ChapterObjects[0]->SetActive(chapter == 1);
  if (ChapterObjects.size() > 1) {
    // Index and chapter differ by one: chapter 2 shows ChapterObjects[1]. Entry 0 was handled
    // above because a scene with a single entry goes on to the tower case instead of returning
    // here.
    for (std::size_t i = 1; i < ChapterObjects.size(); ++i)
      if (ChapterObjects[i]) ChapterObjects[i]->SetActive(chapter == static_cast<int>(i) + 1);
    return;
  }
  // The tower's floor map is also its first "chapter" object: shown whatever chapter the carrier holds.
  if (BattleTowerStagesObject) BattleTowerStagesObject->SetActive(true);
}

void BattleMenuManagerScript::SetChapterNameText() {
  BattleInfoScript* carrier = Carrier();
  if (carrier && carrier->selectedStoryChapter != 0 && ChapterNameText)
    ChapterNameText->text = "Chapter " + std::to_string(carrier->selectedStoryChapter);
}

void BattleMenuManagerScript::ScrollToLastStageCleared() {
  BattleInfoScript* carrier = Carrier();
  if (!carrier || ChapterObjects.empty()) return;
  // The list size goes into this check because the stage number is used below as an index without
  // a further test.
  if (!stage_select::ScrollsToStoryStage(carrier->stageType, carrier->stage, battleStageList.size())) return;
  engine::UpdateLayouts();  // node positions are final only after a layout pass
  // The stage number itself is the index, with no 1 subtracted, so the list must be filled to
  // match: stage 12 is looked up at position 12.
  engine::GameObject* target = battleStageList[static_cast<std::size_t>(carrier->stage)].get();
  const int chapter = carrier->selectedStoryChapter;
  // A chapter outside the list falls back to the first entry. With one chapter object, chapter 3
  // gives index 0, which suits a scene that holds a single map.
  const std::size_t index = chapter >= 1 && chapter <= static_cast<int>(ChapterObjects.size())
                                ? static_cast<std::size_t>(chapter - 1)
                                : 0;
  engine::GameObject* chapterObject = ChapterObjects[index].get();
  auto* view = chapterObject ? chapterObject->GetComponent<engine::ScrollView>() : nullptr;
  if (!target || !view) return;
  // The content moves by the node's position with the sign reversed: a node at 300, 120 puts the
  // content at -300, -120, which brings the node to the view's origin.
  view->SetContentPosition({-target->rect.x, -target->rect.y});
}

void BattleMenuManagerScript::ScrollToLastBattleTowerStageCleared() {
  PlayerScript* player = Player();
  if (!player || ChapterObjects.empty() || !ChapterObjects[0]) return;
  // The index may be empty, for example when there is no floor to scroll to, and is checked before
  // the cost of a layout pass.
  const auto index = stage_select::TowerScrollIndex(player->currentTowerStage, battleStageList.size());
  if (!index) return;
  engine::UpdateLayouts();
  engine::GameObject* target = battleStageList[*index].get();
  auto* view = ChapterObjects[0]->GetComponent<engine::ScrollView>();
  if (target && view) view->SetContentPosition({-target->rect.x, -target->rect.y});
}

void BattleTowerManager::Start() {
  // Without network time the clock does not run, and a countdown from it would show a false time.
  PlayerScript* player = Player();
  if (resetText && player && player->onlineTimeAcquired)
    resetText->text = "Battle Tower resets in: " + GetMonthlyResetTime();
}

void BattleMenuManagerScript::StartBattleClicked(bool nullOutRepeat) {
  PlayerScript* player = Player();
  BattleInfoScript* carrier = Carrier();
  if (!player || !carrier) return;
  // An empty party outranks the other checks: both slot checks are then skipped, so the player
  // goes to the formation scene without an inventory popup in the way.
  const bool partyEmpty = player->PartyCards.empty();
  // The slot checks open their own popups, so each runs only when the one before it passed.
  const bool itemsFull = !partyEmpty && GameManagerScript::HasMoreThanMaxItems();
  const bool heroesFull = !partyEmpty && !itemsFull && GameManagerScript::HasMoreThanMaxHeroes();
  switch (stage_select::StartCheck(partyEmpty, itemsFull, heroesFull, player->CanEnterBattle(carrier->stageType))) {
    case stage_select::StartStep::OpenFormation:
      // Start reads this flag on the way back and reopens the details of the same stage.
      carrier->showStageDetails = true;
      GameManagerScript::LoadScene(Constants::FormationScene);
      return;
    case stage_select::StartStep::InventoryFull:
    case stage_select::StartStep::HeroesFull:
      return;
    case stage_select::StartStep::Start:
      // An ordinary start ends any repeat series left on the carrier. AutoRepeatConfirmClicked
      // passes false, because it has just stored the count that this line would erase.
      if (nullOutRepeat) carrier->autoRepeatTimes = 0;
      engine::LoadScene(Constants::BattleStoryScene);
      return;
    case stage_select::StartStep::Refused:
      // Without the manager no popup can be shown, and the refused start simply ends here.
      if (GameManagerScript* gm = GameManagerScript::Instance.get())
        gm->OpenGoToStoreInsufficientResourcesPopup(
            "Not Enough Stamina", "You are out of Stamina, would you like to go and buy some at the store?",
            Currency::Stamina, [] { GameManagerScript::OpenShopOnTab("ShopSceneGemShop"); });
      return;
  }
}

namespace {

// The party and slot checks every start shares; true when the start may go on.
bool PassesStartChecks(PlayerScript& player, BattleInfoScript& carrier) {
  if (player.PartyCards.empty()) {
    carrier.showStageDetails = true;
    GameManagerScript::LoadScene(Constants::FormationScene);
    return false;
  }
  // The && stops at the first failed check, so when the items are over the limit the hero check
  // does not run and one popup opens, not two.
  return !GameManagerScript::HasMoreThanMaxItems() && !GameManagerScript::HasMoreThanMaxHeroes();
}

// The start of a magic mine or star shard battle: the shared checks, no repeat series, the battle when it may be
// entered. True only when it was refused for want of entries, which each mode explains in its own way.
bool RefusedSideModeStart(PlayerScript& player) {
  // False covers both a start already stopped with its own screen or popup and a battle that is
  // loading, so the callers just return on it.
  BattleInfoScript* carrier = Carrier();
  if (!carrier || !PassesStartChecks(player, *carrier)) return false;
  // Cleared before the entry check so that a refused start has no series either. The ticket path
  // loads the battle directly and depends on this.
  carrier->autoRepeatTimes = 0;
  if (!player.CanEnterBattle(carrier->stageType)) return true;
  engine::LoadScene(Constants::BattleStoryScene);
  return false;
}

}  // namespace

void BattleMenuManagerScript::StartMagicMineBattleClicked() {
  PlayerScript* player = Player();
  if (!player || !RefusedSideModeStart(*player)) return;
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  const int tickets = PlayerScript::GetConsumableCount("MagicMineTicket", "");
  // Without a ticket the offer is the store; with at least one, it is to spend it. The count shown
  // in the second popup is the one read here.
  if (tickets < 1) {
    gm->OpenGoToStoreInsufficientResourcesPopup(
        "Not Enough Magic Mine Entries",
        "You are out of Magic Mine Entries, would you like to go and buy some at the store?", Currency::MagicMineEntry,
        [] { GameManagerScript::OpenShopOnTab("ShopSceneGemShop"); });
    return;
  }
  // The popup can outlast this controller, so its callback holds a reference and tests it instead
  // of using a bare this.
  engine::Ref<BattleMenuManagerScript> self(this);
  gm->OpenConfirmBasicGoToPopup(
      "Not Enough Magic Mine Entries",
      "You are out of Magic Mine Entries, however you have magic mine tickets! (currently owned: " +
          std::to_string(tickets) + ")\n Would you like to use one to recharge entry and enter?",
      [self] {
        if (self) self->RechargeMagicMineEntryWithTicket();
      },
      "Use ticket");
}

void BattleMenuManagerScript::RechargeMagicMineEntryWithTicket() {
  PlayerScript* player = Player();
  // The ticket is taken first, and a failed removal ends the call. An entry is thus added and the
  // battle loaded only when a ticket was really spent.
  if (!player || !PlayerScript::RemoveConsumableItem("MagicMineTicket", 1, "")) return;
  player->magicMineEntries += 1;
  engine::LoadScene(Constants::BattleStoryScene);
}

void BattleMenuManagerScript::StartStarShardBattleClicked() {
  PlayerScript* player = Player();
  if (!player || !RefusedSideModeStart(*player)) return;
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  // The order of the tests picks the message: a player with no entries left who has also cleared
  // the hero twice is told about the entries. If neither limit is reached, no popup appears.
  if (player->starShardEntries <= 0)
    gm->OpenConfirmBasicPopup("Not enough Star Shard Entries",
                              "You can only enter star shard stages 10 times per day, come back tomorrow.");
  else if (PlayerScript::GetStarShardClears(BattleInfoScript::GetStarShardClearName()) >= 2)
    gm->OpenConfirmBasicPopup("Hero Stage cleared 2 times",
                              "You can only clear each hero star dungeon max 2 times per day, come back tomorrow or "
                              "clear other heroes stages.");
}

void BattleMenuManagerScript::AutoRepeatOpenClicked() {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  engine::Ref<BattleMenuManagerScript> self(this);
  // The amount is not passed to the callback; AutoRepeatConfirmClicked reads it from the manager's
  // selectedAmount when the player confirms.
  gm->OpenSelectAmountPopup("", "", [self] {
    if (self) self->AutoRepeatConfirmClicked();
  });
}

void BattleMenuManagerScript::AutoRepeatConfirmClicked() {
  BattleInfoScript* carrier = Carrier();
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!carrier || !gm) return;
  const int n = gm->selectedAmount;
  // Zero or less means one ordinary battle: the series is cleared and the start still goes ahead.
  // Choosing 5 sets both the remaining count and the total to 5.
  if (n <= 0) {
    carrier->autoRepeatTimes = 0;
  } else {
    carrier->autoRepeatTimes = n;
    carrier->totalRepeatTimes = n;
  }
  // The false keeps the count stored above; the party, slot and entry checks still apply to a
  // repeat series.
  StartBattleClicked(false);
}

void BattleMenuManagerScript::BackButtonClicked() { engine::LoadScene(Constants::SelectBattleTypeScene); }

void BattleMenuManagerScript::SkipOldStoryToggleChanged() {
  if (PlayerScript* player = Player(); player && skipOldStoryToggle) player->skipOldStory = skipOldStoryToggle->isOn();
}

void BackgroundStoryScript::Clicked() {
  if (BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get()) menu->HideStageDetails();
}

// The name must match in full, and an empty result means the clicked object is not a chapter with
// a scene.
std::string StoryManager::SceneForClick(const std::string& name) {
  if (name == "Chapter 1") return Constants::Chapter1Scene;
  if (name == "Chapter 2") return Constants::Chapter2Scene;
  if (name == "Chapter 3") return Constants::Chapter3Scene;
  if (name == "Chapter 4") return Constants::Chapter4Scene;
  return {};
}

void StoryManager::Clicked(const std::string& clickedName) {
  const std::string scene = SceneForClick(clickedName);
  if (!scene.empty()) engine::LoadScene(scene);
}

// ---- nodes ----

void StageInfoScript::Start() {
  PlayerScript* player = Player();
  const std::string& name = gameObject()->name();
  // Disabled is the starting point, so a node without a player or with a name of neither kind
  // cannot look open by accident.
  stage_select::NodeVisual visual = stage_select::NodeVisual::Disabled;
  // The object's name decides both the kind of node and its number, so renaming a node in the
  // scene changes the stage it starts. The story prefix is tried first.
  if (auto n = stage_select::StageNumberFromName(name, "StoryStage")) {
    stageNumber = *n;
    if (player) visual = stage_select::StoryNodeVisual(stageNumber, player->highestClearedStage, player->tutorialLevel);
  } else if (auto f = stage_select::StageNumberFromName(name, "BattleTowerStage")) {
    stageNumber = *f;
    towerFloor_ = true;
    if (player) visual = stage_select::TowerNodeVisual(stageNumber, player->currentTowerStage);
  }
  if (numberText) numberText->text = std::to_string(stageNumber);
  // Tower floors and numbers from 997 up show no stars; the stored stars are not even looked up
  // for them.
  const int starCount = player && !towerFloor_ && stageNumber < 997 ? PlayerScript::GetStageStars(stageNumber) : 0;
  // Marks light from the left: two stars switch on marks 0 and 1 and switch off mark 2, whatever
  // state they were built in.
  for (std::size_t k = 0; k < stars.size(); ++k)
    if (stars[k]) stars[k]->SetActive(static_cast<int>(k) < starCount);
  if (button) button->interactable = stage_select::NodeReactsToClicks(visual, towerFloor_);
  if (look) {
    using stage_select::NodeVisual;
    const bool boss = visual == NodeVisual::EnabledBoss || visual == NodeVisual::DisabledBoss;
    namespace style = engine::style;
    const bool enabled = visual == NodeVisual::Enabled || visual == NodeVisual::EnabledBoss;
    // The fill tells progress and the border tells a boss, so the two combine: a boss that is not
    // open yet has the plain panel fill with the negative colour around it.
    look->color = visual == NodeVisual::Finished ? style::kButtonPrimary : enabled ? style::kPositive : style::kPanel;
    look->borderColor = boss ? style::kNegative : style::kPanelBorder;
    look->borderWidth = 2;
    // Dark digits on the green of the node that can start, white ones elsewhere (the off-white reads below 4.5:1
    // on the finished node's blue).
    if (numberText) numberText->color = enabled ? style::kBackground : engine::kWhite;
  }
  // The gold and XP buttons share this node's star count but have separate daily counters, so one
  // can be closed while the other is open.
  if (player && goldStageGO)
    if (auto* b = goldStageGO->GetComponent<engine::Button>())
      b->interactable = stage_select::SideStageOpen(starCount, player->dailyGoldStageClears);
  if (player && xpStageGO)
    if (auto* b = xpStageGO->GetComponent<engine::Button>())
      b->interactable = stage_select::SideStageOpen(starCount, player->dailyXPStageClears);
}

void StageInfoScript::Choose(const std::string& stageType, engine::GameObject* visual) {
  BattleMenuManagerScript* menu = BattleMenuManagerScript::Instance.get();
  BattleInfoScript* carrier = Carrier();
  if (!menu || !carrier) return;
  // The marker is moved before SetFocusGOAnchors runs, because that call takes its size from the
  // new parent.
  if (menu->focusObject && visual) menu->focusObject->SetParent(visual);
  menu->SetFocusGOAnchors();
  // The carrier must hold the new stage before the details are filled from it. "none" goes where
  // the star shard farm passes a hero's name.
  carrier->SetBattleTo(stageNumber, "none", stageType, nullptr);
  menu->UpdateAndShowStageDetails(gameObject()->name());
}

void StageInfoScript::StageClicked() {
  // The marker rings the node's shown look, as it does a side stage's button.
  Choose(towerFloor_ ? Constants::BattleTowerStage : Constants::StoryStage,
         look ? look->gameObject() : gameObject());
}
// Gold and XP stages use the node's own stage number; the type alone tells them apart from the
// story stage.
void StageInfoScript::GoldStageClicked() { Choose(Constants::GoldStage, goldStageGO.get()); }
void StageInfoScript::XPStageClicked() { Choose(Constants::XPStage, xpStageGO.get()); }
