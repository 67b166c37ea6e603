#pragma once
// The persistent service object every scene carries a copy of: scene navigation with a one-step back memory,
// the seven shared popups, hero and item slot purchases, the shared random helpers, two hand-over values between
// scenes, the sprite and text lookups, and the upload client. The first copy to start stays `Instance` across
// scene loads; a later copy hides its own popups and removes only its component.
//
// The popups are scene objects the builder makes (core/pieces/shared_popups/game_manager_builder.h) and wires into the
// references below; the service only shows, hides and fills them.
#include <functional>
#include <memory>
#include <string>

#include "base/combat_types.h"
#include "base/constants.h"
#include "base/item_types.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/widgets.h"

class CardCharacter;
class ShopItemInstance;

class GameManagerScript : public engine::Component {
 public:
  using Action = std::function<void()>;
  using SpriteRef = std::shared_ptr<const engine::Sprite>;

  static engine::Ref<GameManagerScript> Instance;

  // ---- fields, in declaration order ----
  std::string lastLoadedScene;
  engine::Ref<engine::GameObject> basicPopup, basicBuyPopup, basicGoToPopup, heroesfullPopup, inventoryfullPopup,
      insufficientResourcesPopup, selectAmountRepeatPopup;
  engine::Event<> BuyButtonClickedEvent;
  engine::Event<> ImageBuyButtonClickedEvent;
  engine::Event<> GoToButtonClickedEvent;
  engine::Event<> BasicGoToButtonClickedEvent;
  engine::Ref<engine::Text> basicPopupTitleText, basicPopupInfoText;
  engine::Ref<engine::Text> insufficientResourcesPopupTitleText, insufficientResourcesPopupInfoText;
  engine::Ref<engine::Text> basicBuyPopupTitleText, basicBuyPopupInfoText;
  engine::Ref<engine::Text> basicGoToPopupTitleText, basicGoToPopupInfoText, basicGoToButtonText;
  engine::Ref<engine::Text> buttonText;
  engine::Ref<engine::Text> insufficientResourcesButtonText;
  engine::Ref<engine::GameObject> diamondGO, goldGO, staminaGO, darkLightTokenGO, darkLightSelectionTokenGO, eventGO,
      arenaGO;
  engine::Ref<engine::Image> eventGOImage;
  std::string tabToOpen;
  std::shared_ptr<const CardCharacter> characterToOpen;
  SpriteRef hollinCoinSprite, tamsinCoinSprite, queenIlseCoinSprite, castimerCoinSprite, lakeDragonCoinSprite,
      earthDragonCoinSprite, odraCoinSprite;
  SpriteRef GoldSprite, GemSprite, ArenaTokenSprite, StaminaSprite, ArenaTicketsSprite, EventSprite,
      MagicMineEntrySprite;
  SpriteRef ItemGreenBackground, ItemOrangeBackground, ItemBrownBackground, ItemPurpleBackground, ItemRedBackground;
  int selectedAmount = 1;
  int selectedAmountMax = 1;
  engine::Ref<engine::Text> selectedAmountText;
  engine::Ref<engine::Slider> selectedAmountSlider;
  engine::Ref<engine::GameObject> shopSliderInstance;
  SpriteRef BlueButtonSprite, GreenButtonSprite, GrayButtonSprite;
  SpriteRef darkLightShardSprite, rainbowShardSprite, goldShardSprite, silverShardSprite;
  SpriteRef healSprite, defenceUpSprite, defenceDownSprite, attackUpSprite, attackDownSprite, bleedSprite,
      poisonSprite, criticalSkillSprite, criticalRateSprite, criticalDamageSprite;
  SpriteRef vellamySkill2Sprite, vellamySkill3Sprite, fenkoSkill2Sprite, fenkoSkill3Sprite, varnokSkill2Sprite,
      varnokSkill3Sprite, wendelSkill2Sprite, wendelSkill3Sprite, ysoldeSkill2Sprite, ysoldeSkill3Sprite,
      braskSkill2Sprite, braskSkill3Sprite, saberOfLightSkill2Sprite, saberOfLightSkill3Sprite, quorlSkill2Sprite,
      quorlSkill3Sprite, namelessBerserkerSkill2Sprite, namelessBerserkerSkill3Sprite, mirkveilSkill2Sprite,
      mirkveilSkill3Sprite, jeanSkill2Sprite, jeanSkill3Sprite;
  SpriteRef defaultSkill1Sprite, defaultSkill2Sprite, defaultSkill3Sprite;
  SpriteRef darkBcSprite, waterBcSprite, lightBcSprite, earthBcSprite, fireBcSprite;
  engine::Color redIconColor, blueIconColor, yellowIconColor, greenIconColor;

  // Every sprite field above set to its placeholder sprite ("currencies/Gold", "shards/Rainbow", ...).
  void LoadPlaceholderSprites();

  // The first copy becomes Instance and its root is kept across loads; a later copy removes its component.
  // Either way the copy hides its seven popups and sets its icon colours.
  void Awake() override;

  // ---- navigation (static) ----
  // Records the back memory, loads the scene, then hides the heroes-full popup.
  static void LoadScene(const std::string& sceneName);
  static void SaveLastSceneName(const std::string& sceneNameToLoad);
  // The remembered scene (directly, recording nothing), else the lobby.
  static void GoBack();
  // Hides only the heroes-full popup.
  static void CloseAllOpenPopups();
  static void OpenShopOnTab(const std::string& tab);

  // ---- shared popups ----
  void OpenConfirmBasicPopup(const std::string& title, const std::string& info);
  void OpenConfirmBasicBuyPopup(const std::string& title, const std::string& info, Action action,
                                const std::string& buttonDescription);
  void BasicBuyPopupConfirmButtonClicked();
  // A null buttonDescription shows "Confirm".
  void OpenConfirmBasicGoToPopup(const std::string& title, const std::string& info, Action action,
                                 const char* buttonDescription);
  void BasicGoToPopupConfirmButtonClicked();
  void OpenGoToStoreInsufficientResourcesPopup(const std::string& title, const std::string& info,
                                               Currency insufficientCurrency, Action action);
  void InsufficientResourcesGoToButtonClicked();
  // The repeat-count popup; title and info are part of its layout and not shown.
  void OpenSelectAmountPopup(const std::string& title, const std::string& info, Action action);
  void SelectAmountPlusClicked();
  void SelectAmountMinusClicked();
  void SelectedAmountSliderValueChanged();
  void SelectAmountConfirmButtonClicked();
  void OpenSelectAmountRepeatPopup();
  void SelectedAmountUpdateSlider();
  void UpdateSelectedAmountText();

  // True (after showing the full popup) when the owned heroes / items fill their slots.
  static bool HasMoreThanMaxHeroes();
  static bool HasMoreThanMaxItems();
  void GoToHeroScreen();
  void GoToInventoryScreen();
  void ExpandInventorySlots();
  void ExpandHeroSlots();
  static void ExpandInventorySlotsConfirmedClicked();
  static void ExpandHeroSlotsConfirmedClicked();

  void OpenBasicPopup();
  void OpenBasicBuyPopup();
  void OpenBasicGoToPopup();
  void OpenInsufficientResourcesPopup();
  void OpenHeroesFullPopup();
  void OpenInventoryFullPopup();
  void CloseBasicPopup();
  void CloseBasicBuyPopup();
  void CloseBasicGoToPopup();
  void CloseInsufficientResourcesPopup();
  void CloseSelectAmountRepeatPopup();
  void CloseInventoryFullPopup();
  void CloseHeroesFullPopup();

  // ---- shared random helpers (the game's one generator) ----
  // A uniform integer in [min, max): max excluded.
  static int RandomNumber(int min, int max);
  // Draws a uniform integer in [1, 100] and succeeds when it is below percent, so 80 succeeds 79 times in 100;
  // 1 or less never succeeds, 101 or more always does.
  static bool RandomChancePercent(int percent);

  // ---- lookups (null sprites where a key is outside its table; static ones read Instance) ----
  static SpriteRef GetTokenSpriteByName(Currency currency);
  static SpriteRef GetCurrencySpriteByName(Currency currency);
  static SpriteRef GetButtonSpriteByColor(const char* color);
  static SpriteRef GetShardSpriteByName(const std::string& heroName);
  SpriteRef GetItemBackgroundByRarity(ItemRarity rarity) const;
  SpriteRef GetElementSprite(ElementType element) const;
  SpriteRef GetCharacterClassSprite(CharacterClass characterClass) const;
  static SpriteRef GetSkillBackgroundSprite(ElementType element);
  static SpriteRef GetSkillSprite(int skillNumber, const char* heroName);
  static std::string GetPriceAndCurrencyColoredString(const ShopItemInstance& offer);
  std::string GetFinalName(const ShopItemInstance& offer) const;
  static std::string GetTokenNameByName(Currency currency);
  static std::string GetItemSetText(ItemSet set);
  static int GetFullyBoostedAttackOfHero(const CardCharacter& hero);
  static int GetFullyBoostedHealthOfHero(const CardCharacter& hero);

  // ---- upload client ----
  // One action-log line ("/log"), posted in the background; not sent while the player has no name.
  static void LogMessage(const std::string& loggedAction);
  // The player's story party and arena points ("/arena"), posted in the background.
  static void PostPlayerParty();
  // The whole save file ("/save"), posted in the background. False (and nothing sent) when there is no save
  // file to read.
  static bool PostPlayerSave();
  // One redeem record ("/transaction"), posted on the caller's thread. False when the post failed (no
  // connection, an error status, no server configured): the caller keeps the record for a later try.
  bool PostShoppingData(const std::string& shoppingIDData);
  // Stands in for PostShoppingData while set (tests give a fake poster).
  static std::function<bool(const std::string&)> shoppingDataPoster;

 private:
  void HideOwnPopups();
  // How often each popup was opened: a confirm whose action opened its popup again leaves it shown.
  int buyOpenings_ = 0, goToOpenings_ = 0, insufficientOpenings_ = 0, amountOpenings_ = 0;
};
