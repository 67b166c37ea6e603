#pragma once
// The game shell's small screen components: the bottom menu's buttons (MainMenuButtonScript) and its holder
// kept across scenes (MainMenuManagerScript), the resource bar each scene carries (StatsScript) and the
// slider-and-percent progress bar (CharacterXPBar).
#include <string>

#include "base/constants.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class MainMenuButtonScript : public engine::Component {
 public:
  // What the click animation scales (the button's label or icon).
  engine::Ref<engine::GameObject> text;

  static inline const std::string& LOBBY_SCENE = Constants::LobbyScene;
  static inline bool isAnimatingOnClick = false;
  static inline const std::string& mainScreenScene = Constants::MainScreenScene;
  static inline const std::string& charactersScene = Constants::CharactersScene;
  static inline const std::string& summonScene = Constants::SummonScene;
  static inline const std::string& partyScene = Constants::PartyScene;
  static inline const std::string& shopScene = Constants::MenuShopScene;
  static inline const std::string& heroesScene = Constants::HeroesScene;
  static inline const std::string& selectBattleTypeScene = Constants::SelectBattleTypeScene;
  static inline const std::string& selectEventBattleScene = Constants::EventScene;
  static inline const std::string& inventoryScene = Constants::InventoryScene;
  static inline const std::string& storeScene = Constants::ShopScene;

  // "Button_Settings" raises this: the lobby toggles its settings popup (no other screen has one).
  static engine::Event<> SettingsClicked;

  // The pointer-click handler: the clicked object's name selects the action; unknown names do nothing.
  virtual void OnPointerClick(engine::GameObject* clicked);
  static bool CanLoadScene(const std::string& sceneName);
  // Scales `text` to 1.1 and back over 0.4 s; one animation at a time across all menu buttons.
  void ButtonClickAnimation();
};

class MainMenuManagerScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> menu;
  engine::Ref<engine::GameObject> bar;  // the buttons' holder, under `menu`
  static engine::Ref<MainMenuManagerScript> Instance;

  // The menu is hidden in the first scene, the title, the battle scenes and the tutorial's scenes, and shown in every
  // other.
  static bool MenuShownIn(const std::string& sceneName);
  void ChangedActiveScene(const std::string& previousScene, const std::string& newScene);

  void Awake() override;
  void Start() override;
  // A popup of the screen lies under the menu's canvas: the bar steps aside while it is shown, so that the
  // popup's veil takes every press as it does elsewhere.
  void Update(float dt) override;
  void OnDestroy() override;

 private:
  engine::Event<const std::string&, const std::string&>::Handle subscription_ = 0;
  bool subscribed_ = false;
};

class StatsScript : public engine::Component {
 public:
  engine::Ref<engine::Text> diamondsText, staminaText, goldText, arenaTokensText, arenaTicketsText;
  engine::Ref<engine::GameObject> staminaAreaCollider, goldAreaCollider, diamondsAreaCollider,
      arenaTokensAreaCollider;
  engine::Ref<engine::GameObject> arenaTokensGO, arenaTicketsGO;
  bool isMouseOver = false;
  std::string hoveredElement;

  void Start() override;
  void Update(float dt) override;
  void RefreshUI();
  void ButtonStaminaAddClicked();
  void ButtonDiamondsAddClicked();
  void ButtonGoldAddClicked();
  void ButtonArenaTicketsAddClicked();
};

class CharacterXPBar : public engine::Component {
 public:
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> fill;
  engine::Ref<engine::Text> percentage;
  engine::Ref<engine::Text> textMeshPercentage;

  void SetNextMaxLvl(int maxXP);
  void SetCurrentXp(int xp);
  void SetPercentage(int percent);
};
