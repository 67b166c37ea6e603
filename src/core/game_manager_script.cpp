/*
 * The service that scenes share for popups, navigation, sprite lookups, slot purchases and
 * uploads. The first copy to wake becomes Instance and outlives its scene; static methods go
 * through Instance and mostly do nothing or return null without it. A popup opener fills in the
 * texts, installs the confirm action, counts the opening and shows the popup; the matching confirm
 * method runs the action and closes the popup unless the action opened it again. Player data is
 * read from PlayerScript on each call, and uploads go from there through UploadClient.
 */
#include "core/game_manager_script.h"

#include <algorithm>
#include <string>
#include <vector>

#include "battle/modes/arena_player_party.h"
#include "core/player_script.h"
#include "core/save_system.h"
#include "core/upload_client.h"
#include "economy/shop_item_instance.h"
#include "engine/file_read.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/world.h"
#include "heroes/card_character.h"
#include "heroes/character_card_instance.h"
#include "heroes/hero_catalogue.h"

// Set by the first Awake. Static methods read it afresh on each call and check it for null before
// use.
engine::Ref<GameManagerScript> GameManagerScript::Instance;
// When set, it takes the place of the real post in PostShoppingData, and its result is returned as
// the post's result.
std::function<bool(const std::string&)> GameManagerScript::shoppingDataPoster;

namespace {

using engine::SetShown;
using engine::SetText;
using engine::Shown;
// Popups are reused, so the earlier opening's action must go before the new one is added, or one
// click would run both. An empty action adds no listener, and the confirm button then just closes
// the popup.
void Replace(engine::Event<>& event, GameManagerScript::Action action) {
  event.RemoveAllListeners();
  if (action) event.AddListener(std::move(action));
}
std::shared_ptr<const engine::Sprite> Sprite(const std::string& path) { return engine::Resources::LoadSprite(path); }

// The coins of the dated events, FireCoins to OdraCoins.
bool IsEventCoin(Currency c) { return c >= Currency::FireCoins && c <= Currency::OdraCoins; }

}  // namespace

// ---- life ----

void GameManagerScript::LoadPlaceholderSprites() {
  // Sprites are loaded once into members, and the lookups below hand out these shared pointers
  // instead of loading by path each time.
  hollinCoinSprite = Sprite("coins/Hollin");
  tamsinCoinSprite = Sprite("coins/Tamsin");
  queenIlseCoinSprite = Sprite("coins/QueenIlse");
  castimerCoinSprite = Sprite("coins/Castimer");
  lakeDragonCoinSprite = Sprite("coins/LakeDragon");
  earthDragonCoinSprite = Sprite("coins/EarthDragon");
  odraCoinSprite = Sprite("coins/Odra");
  GoldSprite = Sprite("currencies/Gold");
  GemSprite = Sprite("currencies/Gems");
  ArenaTokenSprite = Sprite("currencies/ArenaToken");
  StaminaSprite = Sprite("currencies/Stamina");
  ArenaTicketsSprite = Sprite("currencies/ArenaTickets");
  EventSprite = Sprite("currencies/Event");
  MagicMineEntrySprite = Sprite("currencies/MagicMineEntry");
  ItemGreenBackground = Sprite("itemFrames/Green");
  ItemOrangeBackground = Sprite("itemFrames/Orange");
  ItemBrownBackground = Sprite("itemFrames/Brown");
  ItemPurpleBackground = Sprite("itemFrames/Purple");
  ItemRedBackground = Sprite("itemFrames/Red");
  BlueButtonSprite = Sprite("buttons/Blue");
  GreenButtonSprite = Sprite("buttons/Green");
  GrayButtonSprite = Sprite("buttons/Gray");
  darkLightShardSprite = Sprite("shards/DarkLight");
  rainbowShardSprite = Sprite("shards/Rainbow");
  goldShardSprite = Sprite("shards/Gold");
  silverShardSprite = Sprite("shards/Silver");
  healSprite = Sprite("buffs/Heal");
  defenceUpSprite = Sprite("buffs/DefenceUp");
  defenceDownSprite = Sprite("buffs/DefenceDown");
  attackUpSprite = Sprite("buffs/AttackUp");
  attackDownSprite = Sprite("buffs/AttackDown");
  bleedSprite = Sprite("buffs/Bleed");
  poisonSprite = Sprite("buffs/Poison");
  criticalSkillSprite = Sprite("buffs/CriticalSkill");
  criticalRateSprite = Sprite("buffs/CriticalRate");
  criticalDamageSprite = Sprite("buffs/CriticalDamage");
  // Pairs of targets for the loop below, skill 2 first and skill 3 second. The rows must stay in
  // the same order as the heroes list, because index i links the two; a hero added to one must be
  // added to the other at the same place.
  SpriteRef* named[][2] = {
      {&vellamySkill2Sprite, &vellamySkill3Sprite},       {&fenkoSkill2Sprite, &fenkoSkill3Sprite},
      {&varnokSkill2Sprite, &varnokSkill3Sprite},         {&wendelSkill2Sprite, &wendelSkill3Sprite},
      {&ysoldeSkill2Sprite, &ysoldeSkill3Sprite},         {&braskSkill2Sprite, &braskSkill3Sprite},
      {&saberOfLightSkill2Sprite, &saberOfLightSkill3Sprite}, {&quorlSkill2Sprite, &quorlSkill3Sprite},
      {&namelessBerserkerSkill2Sprite, &namelessBerserkerSkill3Sprite},
      {&mirkveilSkill2Sprite, &mirkveilSkill3Sprite},     {&jeanSkill2Sprite, &jeanSkill3Sprite}};
  const char* heroes[] = {"Vellamy", "Fenko", "Varnok", "Wendel", "Ysolde", "Brask", "Saber of Light",
                          "Quorl", "Nameless Berserker", "Mirkveil", "Jean"};
  // Index 1, for instance, loads "skills/Fenko 2" and "skills/Fenko 3" into Fenko's two members.
  for (std::size_t i = 0; i < std::size(heroes); ++i) {
    *named[i][0] = Sprite(std::string("skills/") + heroes[i] + " 2");
    *named[i][1] = Sprite(std::string("skills/") + heroes[i] + " 3");
  }
  defaultSkill1Sprite = Sprite("skills/Default 1");
  defaultSkill2Sprite = Sprite("skills/Default 2");
  defaultSkill3Sprite = Sprite("skills/Default 3");
  darkBcSprite = Sprite("skillFrames/Dark");
  waterBcSprite = Sprite("skillFrames/Water");
  lightBcSprite = Sprite("skillFrames/Light");
  earthBcSprite = Sprite("skillFrames/Earth");
  fireBcSprite = Sprite("skillFrames/Fire");
}

void GameManagerScript::Awake() {
  // Remembered before Instance is assigned, because the test at the end could no longer tell the
  // first copy from a later one.
  const bool first = !Instance;
  if (first) {
    Instance = this;
    // The root object is kept, since the popups and this component may sit below it and must
    // outlive the scene together.
    engine::GameObject::DontDestroyOnLoad(gameObject()->Root());
  }
  // Runs for later copies as well, so that popups placed in their scene do not stay visible with
  // no service behind them.
  HideOwnPopups();
  redIconColor = engine::Color{1, 0, 0, 1};
  // The float divisor matters: 180 / 255 in whole numbers would be 0, while this gives about
  // 0.706.
  blueIconColor = engine::Color{0, 180 / 255.0f, 1, 1};
  yellowIconColor = engine::Color{1, 0.92156863f, 0.015686275f, 1};
  greenIconColor = engine::Color{0.05098039f, 0.7490196f, 0.05098039f, 1};
  // A later copy: its popups stay in its scene, hidden; only the service goes.
  if (!first) engine::GameObject::Destroy(this);
}

void GameManagerScript::HideOwnPopups() {
  // Takes the addresses of the references, so the loop works on the members themselves and copies
  // nothing.
  for (auto* popup : {&basicPopup, &basicBuyPopup, &basicGoToPopup, &heroesfullPopup, &inventoryfullPopup,
                      &insufficientResourcesPopup, &selectAmountRepeatPopup})
    SetShown(*popup, false);
}

// ---- navigation ----

void GameManagerScript::LoadScene(const std::string& sceneName) {
  // Must come before the load, because it reads the active scene as the one being left.
  SaveLastSceneName(sceneName);
  engine::LoadScene(sceneName);
  CloseAllOpenPopups();
}

// Records where GoBack should lead. Going from the lobby to the shop stores the lobby, and loading
// the shop again from the shop keeps it, since a scene is not stored as its own predecessor.
// Leaving the story battle clears the record, so GoBack does not return into a finished battle's
// scene.
void GameManagerScript::SaveLastSceneName(const std::string& sceneNameToLoad) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return;
  const std::string& active = engine::World::Get().activeSceneName();
  if (active == Constants::BattleStoryScene) {
    gm->lastLoadedScene.clear();
  } else if (sceneNameToLoad != active) {
    gm->lastLoadedScene = active;
  }
}

// Loads the scene directly and not through LoadScene, so the record stays as it is. Back from the
// shop to the lobby, the record still names the lobby, which is now the active scene, and a second
// call takes the fallback, also the lobby.
void GameManagerScript::GoBack() {
  GameManagerScript* gm = Instance.get();
  const std::string& active = engine::World::Get().activeSceneName();
  if (gm && !gm->lastLoadedScene.empty() && gm->lastLoadedScene != active) {
    engine::LoadScene(gm->lastLoadedScene);
  } else {
    engine::LoadScene(Constants::LobbyScene);
  }
}

void GameManagerScript::CloseAllOpenPopups() {
  // Closes the heroes-full popup alone; the other popups are closed by their own buttons or
  // callers.
  if (GameManagerScript* gm = Instance.get()) gm->CloseHeroesFullPopup();
}

void GameManagerScript::OpenShopOnTab(const std::string& tab) {
  // Stored before the scene load, so the tab is already set when the shop scene starts.
  if (GameManagerScript* gm = Instance.get()) gm->tabToOpen = tab;
  LoadScene(Constants::ShopScene);
}

// ---- shared popups ----

void GameManagerScript::OpenConfirmBasicPopup(const std::string& title, const std::string& info) {
  SetText(basicPopupTitleText, title);
  SetText(basicPopupInfoText, info);
  OpenBasicPopup();
}

void GameManagerScript::OpenConfirmBasicBuyPopup(const std::string& title, const std::string& info, Action action,
                                                 const std::string& buttonDescription) {
  SetText(basicBuyPopupTitleText, title);
  SetText(basicBuyPopupInfoText, info);
  // The action is installed before the popup is shown, so a click cannot reach the action of an
  // earlier opening.
  Replace(BuyButtonClickedEvent, std::move(action));
  SetText(buttonText, buttonDescription);
  // Counts openings, so that the confirm method can tell whether the action opened this same popup
  // again.
  ++buyOpenings_;
  OpenBasicBuyPopup();
}

// An action may open the buy popup again, for a follow-up purchase for example. If the counter was
// 4 and is 5 after the action, the popup now shows the new question and must stay; if it is still
// 4, it is closed.
void GameManagerScript::BasicBuyPopupConfirmButtonClicked() {
  const int before = buyOpenings_;
  BuyButtonClickedEvent.Invoke();
  if (buyOpenings_ == before) CloseBasicBuyPopup();
}

void GameManagerScript::OpenConfirmBasicGoToPopup(const std::string& title, const std::string& info, Action action,
                                                  const char* buttonDescription) {
  SetText(basicGoToPopupTitleText, title);
  SetText(basicGoToPopupInfoText, info);
  Replace(BasicGoToButtonClickedEvent, std::move(action));
  // A null description gives the default label, and the test also keeps a null pointer from being
  // turned into a string.
  SetText(basicGoToButtonText, buttonDescription ? buttonDescription : "Confirm");
  ++goToOpenings_;
  OpenBasicGoToPopup();
}

void GameManagerScript::BasicGoToPopupConfirmButtonClicked() {
  // Same rule as the buy popup, with a counter of its own, so opening another kind of popup from
  // the action does not keep this one open.
  const int before = goToOpenings_;
  BasicGoToButtonClickedEvent.Invoke();
  if (goToOpenings_ == before) CloseBasicGoToPopup();
}

void GameManagerScript::OpenGoToStoreInsufficientResourcesPopup(const std::string& title, const std::string& info,
                                                                Currency insufficientCurrency, Action action) {
  SetText(insufficientResourcesPopupTitleText, title);
  SetText(insufficientResourcesPopupInfoText, info);
  // This event also serves the select-amount popup, so the latest opening of either one decides
  // what a confirm click runs.
  Replace(GoToButtonClickedEvent, std::move(action));
  // All icons are hidden first, because the popup may still show the one from its last opening.
  for (auto* icon : {&diamondGO, &goldGO, &staminaGO, &darkLightTokenGO, &darkLightSelectionTokenGO, &eventGO,
                     &arenaGO})
    SetShown(*icon, false);
  // The default label; the cases that lead to an event or to the arena replace it below, so this
  // must come before the switch.
  SetText(insufficientResourcesButtonText, "Go to Store");
  // Several currencies share the one event icon, so its picture is set before it is shown. Without
  // an image the icon object is still shown.
  auto eventPicture = [this](const SpriteRef& sprite) {
    if (engine::Image* image = eventGOImage.get()) image->sprite = sprite;
    SetShown(eventGO, true);
  };
  switch (insufficientCurrency) {
    case Currency::Event:
      SetShown(eventGO, true);
      SetText(insufficientResourcesButtonText, "Go to Event");
      break;
    case Currency::Gold: SetShown(goldGO, true); break;
    case Currency::Gem: SetShown(diamondGO, true); break;
    case Currency::Stamina: SetShown(staminaGO, true); break;
    case Currency::DarkLightToken: SetShown(darkLightTokenGO, true); break;
    case Currency::DarkLightSelectionToken: SetShown(darkLightSelectionTokenGO, true); break;
    case Currency::MagicMineEntry: eventPicture(MagicMineEntrySprite); break;
    case Currency::ArenaTokens:
      SetShown(arenaGO, true);
      SetText(insufficientResourcesButtonText, "Go to Arena");
      break;
    default:  // Normal and ArenaTickets show no icon
      break;
  }
  // The dated event coins have no case of their own and pass through the default branch. They are
  // caught here by range and get their own coin picture and the event label.
  if (IsEventCoin(insufficientCurrency)) {
    eventPicture(GetTokenSpriteByName(insufficientCurrency));
    SetText(insufficientResourcesButtonText, "Go to Event");
  }
  ++insufficientOpenings_;
  OpenInsufficientResourcesPopup();
}

void GameManagerScript::InsufficientResourcesGoToButtonClicked() {
  // The action often leads to another scene or popup; the counter is read beforehand so that this
  // popup is closed unless the action opened it anew.
  const int before = insufficientOpenings_;
  GoToButtonClickedEvent.Invoke();
  if (insufficientOpenings_ == before) CloseInsufficientResourcesPopup();
}

void GameManagerScript::OpenSelectAmountPopup(const std::string& /*title*/, const std::string& /*info*/,
                                              Action action) {
  Replace(GoToButtonClickedEvent, std::move(action));
  PlayerScript* player = PlayerScript::Instance.get();
  // Without a player the stamina counts as 0, which leads to a maximum of 1 below.
  const int stamina = player ? player->stamina : 0;
  // Each repeat is reckoned at 6 stamina and whole repeats count: 20 stamina gives 3. Below 6 the
  // maximum is still 1, so the range from 1 to the maximum is not empty.
  selectedAmountMax = stamina >= 6 ? stamina / 6 : 1;
  UpdateSelectedAmountText();
  if (engine::Slider* slider = selectedAmountSlider.get()) {
    slider->SetMinValue(1);
    slider->SetValue(static_cast<float>(selectedAmount));
    slider->SetMaxValue(static_cast<float>(selectedAmountMax));
    // The slider keeps its value inside its range; the count follows it.
    SelectedAmountSliderValueChanged();
  }
  ++amountOpenings_;
  OpenSelectAmountRepeatPopup();
}

void GameManagerScript::SelectAmountPlusClicked() {
  // Stops at the maximum worked out when the popup opened. Stamina that changes while it is open
  // does not move the limit.
  selectedAmount = std::min(selectedAmountMax, selectedAmount + 1);
  SelectedAmountUpdateSlider();
  UpdateSelectedAmountText();
}

void GameManagerScript::SelectAmountMinusClicked() {
  selectedAmount = std::max(1, selectedAmount - 1);
  SelectedAmountUpdateSlider();
  UpdateSelectedAmountText();
}

void GameManagerScript::SelectedAmountSliderValueChanged() {
  // The cast cuts off the fraction, so a slider value of 2.7 selects 2. Without a slider the
  // amount stays as it was and just the text is refreshed.
  if (engine::Slider* slider = selectedAmountSlider.get()) selectedAmount = static_cast<int>(slider->value());
  UpdateSelectedAmountText();
}

void GameManagerScript::SelectAmountConfirmButtonClicked() {
  const int before = amountOpenings_;
  // The popup is still open and selectedAmount unchanged while the action runs, so the action can
  // read the chosen amount.
  GoToButtonClickedEvent.Invoke();
  if (amountOpenings_ == before) CloseSelectAmountRepeatPopup();
}

void GameManagerScript::OpenSelectAmountRepeatPopup() { SetShown(selectAmountRepeatPopup, true); }

void GameManagerScript::SelectedAmountUpdateSlider() {
  // Set without notification, because the count is already right and the slider's change handler
  // would only write it back.
  if (engine::Slider* slider = selectedAmountSlider.get())
    slider->SetValueWithoutNotify(static_cast<float>(selectedAmount));
}

void GameManagerScript::UpdateSelectedAmountText() { SetText(selectedAmountText, std::to_string(selectedAmount)); }

// True as soon as the slots are full, not just when they are exceeded: 50 heroes in 50 slots gives
// true, 49 gives false. A true result also opens the heroes-full popup, so this is a check with a
// visible effect and callers need not show one. Without a player it is false.
bool GameManagerScript::HasMoreThanMaxHeroes() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || static_cast<int>(player->CharacterCards.size()) < player->characterSlotsCount) return false;
  if (GameManagerScript* gm = Instance.get()) gm->OpenHeroesFullPopup();
  return true;
}

// The same rule for items: a full inventory gives true and opens the inventory-full popup, even
// when there is no room for just one more.
bool GameManagerScript::HasMoreThanMaxItems() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || static_cast<int>(player->InventoryItems.size()) < player->inventorySlotsCount) return false;
  if (GameManagerScript* gm = Instance.get()) gm->OpenInventoryFullPopup();
  return true;
}

void GameManagerScript::GoToHeroScreen() { LoadScene(Constants::HeroesScene); }

void GameManagerScript::GoToInventoryScreen() {
  LoadScene(Constants::InventoryScene);
  // LoadScene closes the heroes-full popup but not this one, which would otherwise stay over the
  // inventory scene, as its owner outlives the scene change.
  CloseInventoryFullPopup();
}

namespace {

// The popup texts and the purchase log lines spell out 250 gems and 10 slots themselves, so a
// change here needs the same change there.
constexpr int kSlotPrice = 250;
constexpr int kSlotStep = 10;

// The shared answer to too few gems for either kind of slot. Its action captures nothing and goes
// through a static method, so it holds no pointer to the manager.
void OfferGemPacks(GameManagerScript& gm) {
  gm.OpenGoToStoreInsufficientResourcesPopup(
      "Not Enough Gems", "You are out of gems, would you like to go and buy some at the store?", Currency::Gem,
      [] { GameManagerScript::OpenShopOnTab(Constants::ShopSceneGemPacksShop); });
}

}  // namespace

void GameManagerScript::ExpandInventorySlots() {
  PlayerScript* player = PlayerScript::Instance.get();
  // Here the price is checked to choose the popup; no gems are taken until the confirm method
  // runs. A missing player is sent to the store offer.
  if (player && player->diamonds >= kSlotPrice) {
    OpenConfirmBasicBuyPopup("Buy 10 Extra Inventory Slots",
                             "Consume <color=#ff00ff>250 gems</color> to buy 10 inventory slots",
                             [] { ExpandInventorySlotsConfirmedClicked(); }, "Confirm");
  } else {
    OfferGemPacks(*this);
  }
  // Closed on both paths, since the popup opened above takes its place.
  CloseInventoryFullPopup();
}

void GameManagerScript::ExpandHeroSlots() {
  PlayerScript* player = PlayerScript::Instance.get();
  // The limit is tested before the price, so a player at the maximum is told so and not sent to
  // buy gems for nothing.
  if (player && player->characterSlotsCount >= player->MaximumCharacterSlots) {
    OpenConfirmBasicPopup("Maximum hero slots reached", "You have reached the current maximum of hero slots");
  } else if (player && player->diamonds >= kSlotPrice) {
    OpenConfirmBasicBuyPopup("Buy 10 Extra Character Slots",
                             "Consume <color=#ff00ff>250 gems</color> to buy 10 character slots",
                             [] { ExpandHeroSlotsConfirmedClicked(); }, "Confirm");
  } else {
    OfferGemPacks(*this);
  }
}

void GameManagerScript::ExpandInventorySlotsConfirmedClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  // Checked again because gems may have been spent between opening the popup and confirming it.
  if (!player || player->diamonds < kSlotPrice) return;
  player->inventorySlotsCount += kSlotStep;
  player->RemoveCurrency(Currency::Gem, kSlotPrice, "Upgraded inventory slots +10");
  // Saved after both changes, so the saved state holds the new slots together with the payment.
  PlayerScript::SavePlayer();
}

void GameManagerScript::ExpandHeroSlotsConfirmedClicked() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || player->diamonds < kSlotPrice) return;
  player->characterSlotsCount += kSlotStep;
  player->RemoveCurrency(Currency::Gem, kSlotPrice, "Upgraded hero slots +10");
  PlayerScript::SavePlayer();
  GameManagerScript* gm = Instance.get();
  // Closes the popup only if there is room now. With 55 heroes in 50 slots, the new total of 60 is
  // enough and it closes; with 60 heroes it stays open, because the slots are still full.
  if (gm && static_cast<int>(player->CharacterCards.size()) < player->characterSlotsCount)
    gm->CloseHeroesFullPopup();
}

void GameManagerScript::OpenBasicPopup() { SetShown(basicPopup, true); }
void GameManagerScript::OpenBasicBuyPopup() { SetShown(basicBuyPopup, true); }
void GameManagerScript::OpenBasicGoToPopup() { SetShown(basicGoToPopup, true); }
void GameManagerScript::OpenInsufficientResourcesPopup() { SetShown(insufficientResourcesPopup, true); }
void GameManagerScript::OpenHeroesFullPopup() { SetShown(heroesfullPopup, true); }
void GameManagerScript::OpenInventoryFullPopup() { SetShown(inventoryfullPopup, true); }
void GameManagerScript::CloseBasicPopup() { SetShown(basicPopup, false); }
void GameManagerScript::CloseBasicBuyPopup() { SetShown(basicBuyPopup, false); }
void GameManagerScript::CloseBasicGoToPopup() { SetShown(basicGoToPopup, false); }
void GameManagerScript::CloseInsufficientResourcesPopup() { SetShown(insufficientResourcesPopup, false); }
void GameManagerScript::CloseSelectAmountRepeatPopup() { SetShown(selectAmountRepeatPopup, false); }
void GameManagerScript::CloseInventoryFullPopup() { SetShown(inventoryfullPopup, false); }
void GameManagerScript::CloseHeroesFullPopup() {
  if (Shown(heroesfullPopup)) SetShown(heroesfullPopup, false);
}

// ---- random helpers ----

int GameManagerScript::RandomNumber(int min, int max) { return engine::RandomNumber(min, max); }

bool GameManagerScript::RandomChancePercent(int percent) { return engine::RandomNumber(1, 101) < percent; }

// ---- lookups ----

GameManagerScript::SpriteRef GameManagerScript::GetTokenSpriteByName(Currency currency) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  // The coin names and picture names do not match word for word: fire coins use the Hollin coin,
  // earth and water coins the two dragon coins. Currencies that are not event coins give null.
  switch (currency) {
    case Currency::FireCoins: return gm->hollinCoinSprite;
    case Currency::EarthCoins: return gm->earthDragonCoinSprite;
    case Currency::WaterCoins: return gm->lakeDragonCoinSprite;
    case Currency::TamsinCoins: return gm->tamsinCoinSprite;
    case Currency::QueenIlseCoins: return gm->queenIlseCoinSprite;
    case Currency::CastimerCoins: return gm->castimerCoinSprite;
    case Currency::OdraCoins: return gm->odraCoinSprite;
    default: return nullptr;
  }
}

GameManagerScript::SpriteRef GameManagerScript::GetCurrencySpriteByName(Currency currency) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  switch (currency) {
    case Currency::Event: return gm->EventSprite;
    case Currency::Gold: return gm->GoldSprite;
    case Currency::Gem: return gm->GemSprite;
    case Currency::Stamina: return gm->StaminaSprite;
    case Currency::MagicMineEntry: return gm->MagicMineEntrySprite;
    case Currency::ArenaTickets: return gm->ArenaTicketsSprite;
    case Currency::ArenaTokens: return gm->ArenaTokenSprite;
    // Event coins are passed on to the token lookup, which answers null for what it does not know
    // either, so a caller can use this one method for both kinds.
    default: return GetTokenSpriteByName(currency);
  }
}

GameManagerScript::SpriteRef GameManagerScript::GetButtonSpriteByColor(const char* color) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  // A null colour becomes an empty name, because building a string from a null pointer is
  // undefined. Names other than the blue and green ones get the gray button.
  const std::string name = color ? color : "";
  if (name == Constants::BlueButton) return gm->BlueButtonSprite;
  if (name == Constants::GreenButton) return gm->GreenButtonSprite;
  return gm->GrayButtonSprite;
}

GameManagerScript::SpriteRef GameManagerScript::GetShardSpriteByName(const std::string& heroName) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  auto in = [&heroName](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), heroName) != list.end();
  };
  // The lists are tried in this order and the first match decides, so a hero entered in two lists
  // gets the shard of the earlier test. A name found in none of them gets silver.
  if (in(HeroCatalogue::listOfLegendaryEventHeroes) || in(HeroCatalogue::listOfLegendaryHeroes))
    return gm->rainbowShardSprite;
  if (in(HeroCatalogue::listOfEpicHeroes)) return gm->goldShardSprite;
  if (in(HeroCatalogue::listOfDLLegendaryHeroes)) return gm->darkLightShardSprite;
  return gm->silverShardSprite;
}

GameManagerScript::SpriteRef GameManagerScript::GetItemBackgroundByRarity(ItemRarity rarity) const {
  switch (rarity) {
    case ItemRarity::Normal: return ItemBrownBackground;
    case ItemRarity::Rare: return ItemGreenBackground;
    case ItemRarity::Epic: return ItemPurpleBackground;
    case ItemRarity::Legendary: return ItemOrangeBackground;
    case ItemRarity::Unique: return ItemRedBackground;
  }
  // Reached by a value outside the named rarities. The switch has no default, which lets a
  // compiler warn when a new rarity lacks a case.
  return nullptr;
}

namespace {

// "Folder/Name" of an enumeration value; a value without a name gives the bare folder, which names no sprite.
GameManagerScript::SpriteRef FolderSprite(const char* folder, std::string_view name) {
  if (name.empty()) return nullptr;
  return engine::Resources::LoadSprite(std::string(folder) + std::string(name));
}

}  // namespace

GameManagerScript::SpriteRef GameManagerScript::GetElementSprite(ElementType element) const {
  return FolderSprite("elements/", ToString(element));
}

GameManagerScript::SpriteRef GameManagerScript::GetCharacterClassSprite(CharacterClass characterClass) const {
  return FolderSprite("attackTypes/", ToString(characterClass));
}

GameManagerScript::SpriteRef GameManagerScript::GetSkillBackgroundSprite(ElementType element) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  // Frames exist for these five elements; other values give null, so callers must be ready for no
  // sprite.
  switch (element) {
    case ElementType::Fire: return gm->fireBcSprite;
    case ElementType::Water: return gm->waterBcSprite;
    case ElementType::Earth: return gm->earthBcSprite;
    case ElementType::Light: return gm->lightBcSprite;
    case ElementType::Dark: return gm->darkBcSprite;
    default: return nullptr;
  }
}

GameManagerScript::SpriteRef GameManagerScript::GetSkillSprite(int skillNumber, const char* heroName) {
  GameManagerScript* gm = Instance.get();
  if (!gm) return nullptr;
  // Built on each call, so it reflects the sprites as loaded at that moment, and the entries hold
  // their own shared references while the search runs.
  const std::pair<const char*, std::pair<SpriteRef, SpriteRef>> own[] = {
      {"Vellamy", {gm->vellamySkill2Sprite, gm->vellamySkill3Sprite}},
      {"Fenko", {gm->fenkoSkill2Sprite, gm->fenkoSkill3Sprite}},
      {"Varnok", {gm->varnokSkill2Sprite, gm->varnokSkill3Sprite}},
      {"Wendel", {gm->wendelSkill2Sprite, gm->wendelSkill3Sprite}},
      {"Ysolde", {gm->ysoldeSkill2Sprite, gm->ysoldeSkill3Sprite}},
      {"Brask", {gm->braskSkill2Sprite, gm->braskSkill3Sprite}},
      {"Saber of Light", {gm->saberOfLightSkill2Sprite, gm->saberOfLightSkill3Sprite}},
      {"Quorl", {gm->quorlSkill2Sprite, gm->quorlSkill3Sprite}},
      {"Nameless Berserker", {gm->namelessBerserkerSkill2Sprite, gm->namelessBerserkerSkill3Sprite}},
      {"Mirkveil", {gm->mirkveilSkill2Sprite, gm->mirkveilSkill3Sprite}},
      {"Jean", {gm->jeanSkill2Sprite, gm->jeanSkill3Sprite}},
  };
  if (heroName) {
    for (const auto& [name, sprites] : own) {
      // A string_view comparison looks at the text; comparing the two char pointers directly would
      // compare addresses.
      if (std::string_view(name) != heroName) continue;
      if (skillNumber == 2) return sprites.first;
      if (skillNumber == 3) return sprites.second;
      // A listed hero has own pictures for skills 2 and 3; another number ends the search with
      // null and does not reach the defaults below.
      return nullptr;
    }
  }
  // Reached with a null name or a hero without own pictures. Numbers other than 2 and 3 get the
  // picture of skill 1.
  if (skillNumber == 3) return gm->defaultSkill3Sprite;
  if (skillNumber == 2) return gm->defaultSkill2Sprite;
  return gm->defaultSkill1Sprite;
}

std::string GameManagerScript::GetPriceAndCurrencyColoredString(const ShopItemInstance& offer) {
  const std::string cost = std::to_string(offer.cost);
  // Event coins are tested by range first, because the switch below would send them to its default
  // and name them stamina.
  if (IsEventCoin(offer.currencyType))
    return "<color=#638fb5>" + cost + " " + GetTokenNameByName(offer.currencyType) + "</color>";
  switch (offer.currencyType) {
    case Currency::Gold: return "<color=#ffcb21>" + cost + " gold</color>";
    case Currency::Gem: return "<color=#ff00ff>" + cost + " gems</color>";
    case Currency::ArenaTokens: return "<color=#A2C9FE>" + cost + " arena tokens</color>";
    // Whatever has no case above is worded as stamina, so a new shop currency needs its own case.
    default: return "<color=#7ae51e>" + cost + " stamina</color>";
  }
}

std::string GameManagerScript::GetFinalName(const ShopItemInstance& offer) const {
  // A shard's item name is the same for all heroes, so the hero is added to tell offers apart, as
  // in "HeroStarShard - Fenko".
  if (offer.itemName == "HeroStarShard") return "HeroStarShard - " + offer.secondaryItemName;
  return offer.itemName;
}

// All event coins share one wording, so the currency is ignored.
std::string GameManagerScript::GetTokenNameByName(Currency /*currency*/) { return "event tokens"; }

std::string GameManagerScript::GetItemSetText(ItemSet set) {
  switch (set) {
    case ItemSet::Attack: return "ItemSet: Attack\n+20% Attack";
    case ItemSet::Health: return "ItemSet: Health\n+20% Health";
    case ItemSet::CritChance: return "ItemSet: CritChance\n+20% Crit Chance";
    case ItemSet::SkillCritChance: return "ItemSet: SkillCritChance\n+20% Skill Crit Chance";
    case ItemSet::CritDamage: return "ItemSet: CritDamage\n+40% Crit Damage";
    default: return "";
  }
}

namespace {

// The multiplication comes before the whole-number division, which keeps the fraction from being
// lost early. With starting 100, scaling 55 and a maximum level of 50 the growth is 27, the sum
// 127 and the doubled value 254, to which the table's last used entry is added. A table too short
// for that index throws out_of_range.
int Boosted(int starting, int scaling5, const std::vector<int>& empowerTable) {
  return 2 * (starting + scaling5 * Constants::CURRENT_HERO_MAX_LEVEL / 100) +
         empowerTable.at(Constants::MaxMagicalHeroLevel);
}

}  // namespace

int GameManagerScript::GetFullyBoostedAttackOfHero(const CardCharacter& hero) {
  // Tanks and other classes differ in the empower table alone; the level formula is the same for
  // both.
  const bool tank = hero.characterClass == CharacterClass::Tank;
  return Boosted(hero.attackStarting, hero.scalingAttack5starlvl100,
                 tank ? Constants::TankMagicalEmpowerAttackList : Constants::DmgMagicalEmpowerAttackList);
}

int GameManagerScript::GetFullyBoostedHealthOfHero(const CardCharacter& hero) {
  const bool tank = hero.characterClass == CharacterClass::Tank;
  return Boosted(hero.healthStarting, hero.scalingHealth5starlvl100,
                 tank ? Constants::TankMagicalEmpowerHPList : Constants::DmgMagicalEmpowerHPList);
}

// ---- upload client ----

namespace {

// The player's address for a suffix, or the failure line when there is none to post to.
std::optional<std::string> PlayerUrl(const PlayerScript& player, const std::string& suffix) {
  std::string error;
  // A missing address is logged here, so callers can simply stop on an empty result.
  auto url = UploadClient::BuildUrl(player.playerID, suffix, &error);
  if (!url) {
    engine::LogDebug("upload failed: ", error);
    engine::LogDebug("oopsie something went wrong when sending data");
  }
  return url;
}

}  // namespace

void GameManagerScript::LogMessage(const std::string& loggedAction) {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::LogDebug("new message should be sent");
  // Without a player name there is nobody to credit the message to, so nothing is sent. The debug
  // line above is written in either case.
  if (!player || player->playerName.empty()) return;
  LoggingData data{player->playerName, engine::World::Get().activeSceneName(), loggedAction};
  auto url = PlayerUrl(*player, "/log");
  if (!url) return;
  UploadClient::PostStuffAsync(*url, data.ToJson(), false);
}

void GameManagerScript::PostPlayerParty() {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return;
  ArenaPlayerParty party;
  party.PlayerName = player->playerName;
  party.Points = player->currentArenaPoints;
  for (const auto& hero : player->PartyCards) {
    // Empty party slots are skipped, so the posted party can be shorter than the slot list and
    // positions are not kept.
    if (!hero) continue;
    // Health goes before attack in this argument list; both are numbers, so a swapped pair could
    // go unnoticed.
    party.PartyCharacters.emplace_back(hero->cardName, hero->level, hero->TotalHealth(), hero->TotalAttack());
  }
  auto url = PlayerUrl(*player, "/arena");
  if (!url) return;
  UploadClient::PostStuffAsync(*url, party.ToJson(), false);
}

// False means there was no player or the save file could not be read. True means the file was
// read, not that it arrived, since the post runs in the background and its result is not seen
// here.
bool GameManagerScript::PostPlayerSave() {
  PlayerScript* player = PlayerScript::Instance.get();
  engine::LogDebug("player data should be sent");
  if (!player) return false;
  const std::string path = SaveSystem::GetSaveFilePath();
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (!engine::ReadWholeFile(path, bytes, error)) {
    engine::LogError("cannot upload the save: ", path, ": ", error);
    return false;
  }
  auto url = PlayerUrl(*player, "/save");
  if (!url) return true;  // read and handed on; the post itself failed, as a background post may
  // The bytes are moved into the post, as they are not needed here afterwards and a save need not
  // be copied.
  UploadClient::PostStuffAsync(*url, std::move(bytes));
  return true;
}

bool GameManagerScript::PostShoppingData(const std::string& shoppingIDData) {
  // Checked before the player, so a replacement poster also works when no player exists.
  if (shoppingDataPoster) return shoppingDataPoster(shoppingIDData);
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player) return false;
  ShoppingData data{player->playerName, shoppingIDData};
  std::string error;
  auto url = UploadClient::BuildUrl(player->playerID, "/transaction", &error);
  if (!url) {
    engine::LogDebug("upload failed: ", error);
    return false;
  }
  // Unlike the other posts this one waits for its result, because the caller needs to know whether
  // the transaction was accepted. The calling thread is held until then.
  const UploadResult result = UploadClient::PostStuffOnline(*url, data.ToJson(), false);
  if (!result.ok) engine::LogDebug("upload failed: ", result.error);
  return result.ok;
}
