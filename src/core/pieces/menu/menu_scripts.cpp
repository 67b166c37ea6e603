/*
 * Runs the bottom menu, the resource bar and the XP bar. A menu click is resolved by the clicked
 * object's name into a scene load, or into an event for the settings. The menu's holder survives
 * scene changes as a single instance and has two separate switches: a scene change shows or hides
 * the whole menu, and a covering popup hides just the bar inside it. The resource bar copies the
 * player's counts into its texts on each update, so code that changes a count need not notify it.
 * The XP bar shows only what its setters are given.
 */
#include "core/pieces/menu/menu_scripts.h"

#include "base/constants.h"
#include "core/game_manager_script.h"
#include "core/player_script.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"

// ---- bottom menu buttons ----

engine::Event<> MainMenuButtonScript::SettingsClicked;

// Asked before the scene loads below, so pressing the button of the scene already open does not
// load it again.
bool MainMenuButtonScript::CanLoadScene(const std::string& sceneName) {
  return engine::World::Get().activeSceneName() != sceneName;
}

// The object's name is the only key; a name without a branch here falls through and does nothing.
void MainMenuButtonScript::OnPointerClick(engine::GameObject* clicked) {
  if (!clicked) return;
  const std::string& name = clicked->name();
  // Straight to the engine: the back memory stays as it was.
  auto direct = [](const std::string& scene) {
    if (CanLoadScene(scene)) engine::LoadScene(scene);
  };
  if (name == "Button_Home") {
    direct(LOBBY_SCENE);
  } else if (name == "Button_Characters") {
    if (!CanLoadScene(heroesScene)) return;
    GameManagerScript::LogMessage("Clicking characters");
    engine::LoadScene(heroesScene);
  } else if (name == "Button_Summon" || name == "Gacha") {
    direct(summonScene);
  } else if (name == "Button_Shop") {
    if (!CanLoadScene(storeScene)) return;
    // The result is ignored and the shop opens even without a player, whereas the events button
    // below needs both a player and a true result.
    if (PlayerScript* player = PlayerScript::Instance.get()) player->CheckEventEndTime();
    engine::LoadScene(storeScene);
  } else if (name == "Shop") {
    direct(shopScene);
  } else if (name == "Button_Party") {
    // The one branch that loads through GameManagerScript instead of going straight to the engine,
    // so the remark on direct does not cover it.
    if (CanLoadScene(Constants::FormationScene)) GameManagerScript::LoadScene(Constants::FormationScene);
  } else if (name == "Party") {
    direct(partyScene);
  } else if (name == "Button_SelectBattleType") {
    direct(selectBattleTypeScene);
  } else if (name == "Button_SelectEvent") {
    if (!CanLoadScene(selectEventBattleScene)) return;
    PlayerScript* player = PlayerScript::Instance.get();
    if (player && player->CheckEventEndTime()) engine::LoadScene(selectEventBattleScene);
  } else if (name == "Button_Inventory") {
    direct(inventoryScene);
  } else if (name == "Button_Consumables") {
    direct(Constants::ConsumableInventoryScene);
  } else if (name == "Button_HeroAlbum") {
    direct(Constants::HeroAlbum);
  } else if (name == "Characters") {
    direct(charactersScene);
  } else if (name == "Button_Settings") {
    // Only the lobby has the settings popup and listens; elsewhere the button does nothing.
    SettingsClicked.Invoke();
  }
}

void MainMenuButtonScript::ButtonClickAnimation() {
  // The flag is shared by all menu buttons: while one label pulses, a click on another button
  // still acts but does not animate.
  if (isAnimatingOnClick) return;
  engine::GameObject* target = text.get();
  // Has to come before the flag is set; with no target there would be no sequence to clear it, and
  // labels would stop animating for good.
  if (!target) return;
  isAnimatingOnClick = true;
  // The second half returns to this scale rather than to 1, so a label that was scaled beforehand
  // keeps its size after the 0.4 s pulse.
  const engine::Vec2 before = target->scale;
  auto sequence = engine::Tweens::NewSequence();
  sequence->Append(engine::Tweens::Scale(target, 1.1f, 0.2f)).Append(engine::Tweens::Scale(target, before, 0.2f));
  // Cleared however the sequence ends, also when a scene load kills it with its target.
  sequence->SetLink(target);
  sequence->OnEnd([](bool) { isAnimatingOnClick = false; });
}

// ---- menu holder ----

engine::Ref<MainMenuManagerScript> MainMenuManagerScript::Instance;

bool MainMenuManagerScript::MenuShownIn(const std::string& sceneName) {
  // The tutorial's scenes offer only their own way on; the menu would lead out of it. So do the first scene and the
  // title, which a new account made by the lobby's delete comes back to: the game is entered through their gates.
  if (sceneName.rfind("Tutorial", 0) == 0) return false;
  // These are compared as whole names, in addition to the prefix test above. A scene that matches
  // neither test shows the menu, so a new scene without it has to be added here.
  for (const std::string* hidden : {&Constants::FirstScene, &Constants::StartingScene, &Constants::BattleStoryScene,
                                    &Constants::ArenaBattleScene, &Constants::Tutorial5BattleScene,
                                    &Constants::Tutorial7BattleScene, &Constants::Tutorial9BattleScene})
    if (sceneName == *hidden) return false;
  return true;
}

void MainMenuManagerScript::Awake() {
  // A later holder removes its own object and leaves the first one, with its subscription, in
  // charge.
  if (Instance) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  Instance = this;
  // Keeps the root, so the bar and its buttons survive with it. Without a menu set, the holder's
  // own object leads to the same root, since BuildBottomMenu puts the holder there.
  engine::GameObject::DontDestroyOnLoad((menu ? menu.get() : gameObject())->Root());
}

void MainMenuManagerScript::Start() {
  // Keeps a surplus holder from listening should its Start still run, and keeps the first from
  // subscribing twice.
  if (Instance.get() != this || subscribed_) return;
  const engine::Ref<MainMenuManagerScript> self(this);
  subscription_ =
      engine::Bind(engine::World::Get().activeSceneChanged, self, &MainMenuManagerScript::ChangedActiveScene);
  subscribed_ = true;
}

void MainMenuManagerScript::Update(float) {
  engine::GameObject* holder = bar.get();
  if (!holder) return;
  const engine::Canvas* canvas = holder->Root()->GetComponent<engine::Canvas>();
  const bool covered = engine::PopupRoot::ShownBelow(canvas ? canvas->sortingOrder : 0);
  // Equal values mean the bar is in the wrong state: active while covered, or hidden while
  // uncovered. Otherwise SetActive is not called.
  if (holder->activeSelf() == covered) holder->SetActive(!covered);
}

void MainMenuManagerScript::OnDestroy() {
  // A holder that never subscribed has no valid subscription to remove, which is what the flag
  // tells.
  if (subscribed_) engine::World::Get().activeSceneChanged.RemoveListener(subscription_);
  subscribed_ = false;
}

void MainMenuManagerScript::ChangedActiveScene(const std::string& /*previousScene*/, const std::string& newScene) {
  if (engine::GameObject* m = menu.get()) m->SetActive(MenuShownIn(newScene));
}

// ---- resource bar ----

namespace {

void InfoPopup(const std::string& title, const std::string& info, const std::string& tab) {
  GameManagerScript* gm = GameManagerScript::Instance.get();
  if (!gm) return;
  // The tab is captured by value because the button is pressed after this function has returned,
  // when a reference to the argument could be dangling.
  gm->OpenConfirmBasicGoToPopup(title, info, [tab] { GameManagerScript::OpenShopOnTab(tab); }, "Go to Shop");
}

}  // namespace

void StatsScript::Start() {
  RefreshUI();
  isMouseOver = false;
  hoveredElement.clear();
}

void StatsScript::RefreshUI() {
  PlayerScript* p = PlayerScript::Instance.get();
  if (!p) return;
  engine::SetText(diamondsText, std::to_string(p->diamonds));
  engine::SetText(goldText, std::to_string(p->gold));
  // Stamina is shown as it is, not cut to the maximum, so 430 of 425 reads "430/425".
  engine::SetText(staminaText, std::to_string(p->stamina) + "/" + std::to_string(p->maxStamina));
  engine::SetText(arenaTicketsText, std::to_string(p->arenaTickets) + " / 10");
  engine::SetText(arenaTokensText, std::to_string(p->arenaTokens));
}

void StatsScript::Update(float /*dt*/) {
  // Without a player the texts and the visibility of the arena groups stay as they were.
  if (!PlayerScript::Instance) return;
  // The arena's texts are rewritten too: outside the arena their groups are hidden, so it shows nothing.
  RefreshUI();
  const bool arena = engine::World::Get().activeSceneName() == Constants::ArenaScene;
  for (auto* group : {&arenaTokensGO, &arenaTicketsGO})
    if (engine::GameObject* g = group->get(); g && g->activeSelf() != arena) g->SetActive(arena);
}

// Stamina and gold lead to the ShopSceneGemShop tab, diamonds and arena entries to
// ShopSceneGemPacksShop.
void StatsScript::ButtonStaminaAddClicked() {
  InfoPopup("Stamina Info",
            "You get 1 stamina every 5 minutes, from daily login rewards or you can buy more stamina in the shop.",
            Constants::ShopSceneGemShop);
}

void StatsScript::ButtonDiamondsAddClicked() {
  InfoPopup("Diamonds Info",
            "You can get more diamonds by winning battles for the first time, doing daily quests or buying them in "
            "the shop.",
            Constants::ShopSceneGemPacksShop);
}

void StatsScript::ButtonGoldAddClicked() {
  InfoPopup("Gold Info", "You can get more gold by winning battles or buying it in the shop.",
            Constants::ShopSceneGemShop);
}

void StatsScript::ButtonArenaTicketsAddClicked() {
  InfoPopup("Arena Entry Info",
            "You get 10 arena entries every day. You can get arena tickets to recharge entries in event shop or "
            "battle pass.",
            Constants::ShopSceneGemPacksShop);
}

// ---- progress bar ----

void CharacterXPBar::SetNextMaxLvl(int maxXP) {
  // Fills the bar as well as setting its limit, so SetCurrentXp has to follow. With a limit of 200
  // and then 50 XP the slider holds 50 of 200; in the reverse order it would end at 200 of 200.
  if (engine::Slider* s = slider.get()) {
    s->SetMaxValue(static_cast<float>(maxXP));
    s->SetValue(static_cast<float>(maxXP));
  }
}

void CharacterXPBar::SetCurrentXp(int xp) {
  if (engine::Slider* s = slider.get()) s->SetValue(static_cast<float>(xp));
}

void CharacterXPBar::SetPercentage(int percent) {
  // The number comes from the caller and is neither derived from the slider nor limited to 100, so
  // bar and text have to be updated together.
  const std::string value = std::to_string(percent) + "%";
  // The second text is used only when the first is not set; BuildXPBar sets the first.
  if (engine::Text* t = percentage.get()) {
    t->text = value;
  } else if (engine::Text* rich = textMeshPercentage.get()) {
    rich->text = value;
  }
}
