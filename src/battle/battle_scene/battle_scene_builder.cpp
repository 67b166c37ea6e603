#include "battle/battle_scene/battle_scene_builder.h"

#include "battle/pieces/stage_reward/stage_reward_info_script.h"

#include <string>

#include "battle/battle_info_script.h"
#include "battle/battle_result_rules.h"
#include "battle/battle_scene/skill_manager_script.h"
#include "battle/enemy_card_instance.h"
#include "battle/pieces/skill_button/battle_skill_button_script.h"
#include "battle/pieces/stats_popups/stats_popups.h"
#include "content/pieces/dialogue_player/dialogue_player_builder.h"
#include "core/pieces/shell/scene_services.h"
#include "engine/animator.h"
#include "engine/layout_check.h"
#include "engine/log.h"
#include "engine/style.h"
#include "engine/widgets.h"
#include "heroes/character_card_instance.h"

namespace battle_scene {

namespace style = engine::style;
using engine::GameObject;
using engine::Rect;

namespace {

constexpr float kSlotW = 220, kSlotH = 100;
constexpr float kFigureW = 64, kFigureH = 80;
constexpr float kBarW = 132;
constexpr int kNumbersPerCombatant = 3;
constexpr float kNumberSeconds = 0.8f;
constexpr float kSkillW = 132, kSkillH = 88;  // wide enough for a skill name at a readable size
// A line of the small text size with the real font (17), with a pixel to spare.
constexpr float kLineH = 18;
// The outline of a buff icon's ticks.
constexpr engine::Color kCountOutline{0, 0, 0, 1};
// The party's top row stands low enough that a hero's selection arrow above it stays clear of Leave.
constexpr float kSlotsTop = 80;
// The end popups: their ways out are wide enough for the longest caption ("Back to Star Shards") at the button
// size, and the panels for two of them side by side.
constexpr float kEndButtonW = 200, kEndButtonGap = 20;
constexpr float kEndPanelW = 2 * kEndButtonW + kEndButtonGap + 40;

engine::Ref<BattleManagerScript> lastController;

// A buff icon: the tint behind, the symbol and the ticks left.
GameObject* MakeBuffIcon(GameObject* parent) {
  GameObject* g = style::MakeNode(parent, "BuffIcon", {0, 0, 16, 16});
  auto* icon = g->AddComponent<BuffIconScript>();
  icon->backgroundImageColor = g->AddComponent<engine::Image>(BuffIconScript::BlueIconColor());
  icon->backgroundImageColor->cornerRadius = 3;
  icon->iconImage = style::MakeImage(g, "Icon", {2, 2, 12, 12}, "");
  // The ticks stand over the symbol's picture, whose colours vary by kind: light digits in a dark outline read on
  // any of them. The box holds two digits at the font's full line height.
  icon->durationText = style::MakeText(g, "Duration", {4, 4, 12, 12}, "", 9, style::kTextPrimary,
                                       engine::TextAlign::BottomRight, true);
  icon->durationText->outlineWidth = 1;
  icon->durationText->outlineColor = kCountOutline;
  return g;
}

// A floating number in its outline that rises, then shrinks away over its clip and hides itself. It shrinks
// rather than fades, so its outline holds it readable until it is gone. A combatant's numbers rise from one place
// and may cross one another for the moment they show.
void MakeDamageNumber(GameObject* parent, int index, Rect over, BattleIconScript* owner) {
  GameObject* g = style::MakeNode(parent, NumberName(index), over);
  engine::AllowOverlap(g);
  auto* number = g->AddComponent<DamageAnimationManagerScript>();
  auto* text = g->AddComponent<engine::Text>("", style::kHeadingSize, style::kTextPrimary, engine::TextAlign::Center);
  text->bold = true;
  text->minFontSize = 20;  // a crit of five digits shrinks to fit its box
  text->outlineWidth = 2;
  text->SetEnabled(false);
  number->damageTakenText = text;
  // The ratio of plain to crit size is 1000 to 1350.
  number->textSize = 20;
  number->criticalTextSize = 27;
  auto* clip = g->AddComponent<engine::Animator>();
  number->damageAnimation = clip;
  engine::Ref<GameObject> self(g);
  const float baseY = over.y;
  clip->AddState(DamageAnimationManagerScript::kShowState, kNumberSeconds, false, [self, baseY](float t) {
    if (!self) return;
    self->rect.y = baseY - 30 * t;
    const float size = t < 0.7f ? 1.0f : 1.0f - (t - 0.7f) / 0.3f;
    self->scale = {size, size};
  });
  engine::Ref<DamageAnimationManagerScript> numberRef(number);
  clip->AddEvent(DamageAnimationManagerScript::kShowState, kNumberSeconds * 0.95f, "HideDamageTaken", [numberRef] {
    if (numberRef) numberRef->HideDamageTaken();
  });
  owner->damageTakenObjectList.emplace_back(number);
}

// The health bar with its shield overlay and text.
HealthBar* MakeHealthBar(GameObject* parent, Rect r) {
  GameObject* g = style::MakeNode(parent, "HealthBar", r);
  auto* bar = g->AddComponent<HealthBar>();
  engine::Slider* health = style::MakeBar(g, "Health", {0, 0, r.w, 12}, style::kPositive, 1);
  engine::Slider* shield = style::MakeBar(g, "Shield", {0, 0, r.w, 12}, style::kButtonPrimary, 1);
  shield->gameObject()->GetComponent<engine::Image>()->color = engine::kClear;
  bar->healthSlider = health;
  bar->shieldSlider = shield;
  bar->healthFill = health->fillRect->GetComponent<engine::Image>();
  bar->shieldFill = shield->fillRect->GetComponent<engine::Image>();
  bar->shieldFill->color = style::kButtonPrimary.WithAlpha(0.7f);
  bar->gradient.keys = {{0, style::kNegative}, {0.5f, style::kWarning}, {1, style::kPositive}};
  bar->shieldGradient.keys = {{0, style::kWater}, {1, style::kButtonPrimary}};
  bar->healthText = style::MakeText(g, "Text", {0, 14, r.w, kLineH}, "", style::kSmallSize, style::kTextPrimary,
                                    engine::TextAlign::Center);
  // A late-game hero's health with its shield ("68623/68623(41173)") is wider than the bar at the small size: the
  // numbers shrink as a number box's do, on their one line, clear of the attack text below.
  bar->healthText->minFontSize = style::kSmallestReadableSize;
  bar->shieldFill->gameObject()->SetActive(false);
  return bar;
}

// What both combatant templates share; figureX places the figure (heroes left of their bars, enemies right).
// The floating numbers go into numbers, the combatant's slot in the numbers layer, which stands where the slot
// does; the numbers a combatant there had before go. Returns the figure's panel.
GameObject* FillCombatant(BattleIconScript* c, GameObject* g, GameObject* numbers, float figureX, float barX) {
  g->rect = {0, 0, kSlotW, kSlotH};
  // A card behind each fighter, so the empty part of its health bar shows against it.
  engine::Image* card = g->AddComponent<engine::Image>(style::kPanel);
  engine::MarkPlain(g);
  card->cornerRadius = style::kCornerRadius;
  card->borderColor = style::kPanelBorder;
  card->borderWidth = style::kBorderWidth;
  engine::Image* mark = style::MakeImage(g, kFocus, {0, 0, kSlotW, kSlotH}, "", engine::kClear);
  mark->borderColor = style::kWarning;
  mark->borderWidth = 2;
  mark->cornerRadius = style::kCornerRadius;
  c->focus = mark->gameObject();
  GameObject* figurePanel = style::MakeNode(g, "FigurePanel", {figureX, 10, kFigureW, kFigureH});
  c->damageAnimationGO = style::MakeNode(g, "DamageAnchor", {figureX, 10, kFigureW, kFigureH});
  c->healthBar = MakeHealthBar(g, {barX, 10, kBarW, 14 + kLineH});
  c->attackText = style::MakeText(g, kAttack, {barX, 44, kBarW, kLineH}, "", style::kSmallSize, style::kTextSecondary,
                                engine::TextAlign::Center);
  GameObject* buffs = style::MakeNode(g, kBuffs, {barX, 66, kBarW, 16});
  auto* row = buffs->AddComponent<engine::HorizontalLayoutGroup>();
  row->spacing = 2;
  c->activeBuffsPanel = buffs;
  c->buffIconPrefab = [](GameObject* parent) { return MakeBuffIcon(parent); };
  // Without its slot in the numbers layer the combatant carries its numbers itself, under the layer's controls
  // but never losing them (nor anything else of the combatant) to the clearing below.
  if (!numbers) {
    engine::LogError("battle: no slot in the numbers layer for ", g->parent() ? g->parent()->Path() : g->name(),
                     "; its numbers stand on the combatant");
    numbers = style::MakeNode(g, "Numbers", {0, 0, kSlotW, kSlotH});
  }
  numbers->DestroyChildren();
  for (int i = 0; i < kNumbersPerCombatant; ++i)
    MakeDamageNumber(numbers, i, {figureX - 20, -8, kFigureW + 40, 34}, c);
  return figurePanel;
}

GameObject* MakeHero(GameObject* parent, GameObject* numbers) {
  GameObject* g = GameObject::Create("Hero", parent);
  auto* hero = g->AddComponent<CharacterIconBattleScript>();
  hero->charPrefabPanel = FillCombatant(hero, g, numbers, 8, 80);
  engine::Image* ready = style::MakeShape(g, "Ready", {4, 4, 10, 10}, style::kPositive);
  ready->cornerRadius = 5;
  hero->turnReadyImage = ready->gameObject();
  hero->arrowPickerGO = style::MakeText(g, kArrow, {8, -22, kFigureW, 20}, "\u25BC", style::kHeadingSize,
                                        style::kWarning, engine::TextAlign::Center, true)
                            ->gameObject();
  return g;
}

GameObject* MakeEnemy(GameObject* parent, GameObject* numbers) {
  GameObject* g = GameObject::Create("Enemy", parent);
  auto* enemy = g->AddComponent<EnemyIconScript>();
  enemy->enemyPrefabPanel = FillCombatant(enemy, g, numbers, kSlotW - 8 - kFigureW, 8);
  engine::Image* target = style::MakeShape(g, "Selected", {kSlotW - 18, 4, 12, 12}, style::kNegative);
  target->cornerRadius = 6;
  enemy->selectedImage = target;
  target->gameObject()->SetActive(false);
  return g;
}

// A side's template, whose combatant puts its floating numbers in the slot of the same name in that side's numbers
// layer (none found: on the combatant itself, FillCombatant).
engine::Prefab CombatantPrefab(GameObject* (*make)(GameObject*, GameObject*), GameObject* numbersLayer) {
  return [make, layer = engine::Ref<GameObject>(numbersLayer)](GameObject* slot) -> GameObject* {
    return make(slot, layer && slot ? layer->Find(slot->name()) : nullptr);
  };
}

// The end popups' buttons, side by side in a centred row: one left alone because the other is hidden stands at
// the panel's centre, and the two stand as a pair around it.
GameObject* MakeEndButtonRow(GameObject* panel, float y) {
  GameObject* row = style::MakeNode(panel, kEndButtons, {0, y, panel->rect.w, 44});
  auto* layout = row->AddComponent<engine::HorizontalLayoutGroup>();
  layout->spacing = kEndButtonGap;
  layout->childAlignment = engine::ChildAlignment::MiddleCenter;
  return row;
}

Rect SlotRect(int i, bool party) {
  const float stagger = (i % 2 == 1) ? 150 : 0;
  const float x = party ? 60 + stagger : style::kCanvasWidth - 60 - kSlotW - stagger;
  return {x, kSlotsTop + static_cast<float>(i) * 100, kSlotW, kSlotH};
}

BattleSkillButtonScript* MakeSkillButton(GameObject* parent, int number, float x, BattleManagerScript* controller,
                                         engine::Text** cooldown) {
  BattleSkillButtonScript* script = BuildSkillButton(parent, "Skill" + std::to_string(number) + "Button", number,
                                                     {x, 0, kSkillW, kSkillH}, controller != nullptr);
  script->battleManagerScript = controller;
  const engine::Ref<BattleSkillButtonScript> button(script);
  script->SkillClicked.AddListener([button](int skill) {
    BattleManagerScript* battle = button ? button->battleManagerScript.get() : nullptr;
    if (!battle) return;
    switch (skill) {
      case 1: battle->Skill1ButtonClicked(); break;
      case 2: battle->Skill2ButtonClicked(); break;
      case 3: battle->Skill3ButtonClicked(); break;
      default: break;
    }
  });
  if (cooldown) {
    // Over the button rather than in it: the number stays bright while the button waiting for it is dimmed, and
    // the skill's picture dims under it, so the number reads on any picture.
    *cooldown = style::MakeText(parent, "Skill" + std::to_string(number) + "Cooldown", {x, 0, kSkillW, kSkillH - 20},
                                "", style::kTitleSize, style::kWarning, engine::TextAlign::Center, true);
    auto* veil = (*cooldown)->gameObject()->AddComponent<engine::Image>(style::kBackground.WithAlpha(0.72f));
    engine::MarkPlain((*cooldown)->gameObject());
    veil->cornerRadius = style::kCornerRadius;
    (*cooldown)->gameObject()->SetActive(false);
  }
  return script;
}

// The floating numbers rise over every control built before them (from the top row they cross the Leave button)
// and under the end popups, the dialogue and the popups made after them. A slot here stands where the combatant's
// does, and each side's template puts its combatant's numbers in the slot of the same name.
void BuildNumbersLayer(GameObject* canvas, BattleManagerScript* battle) {
  GameObject* numbers = style::MakeNode(canvas, "Numbers", style::kFullScreen);
  GameObject* heroNumbers = style::MakeNode(numbers, "Party", style::kFullScreen);
  GameObject* enemyNumbers = style::MakeNode(numbers, "Enemies", style::kFullScreen);
  for (int i = 0; i < kSlots; ++i) {
    style::MakeNode(heroNumbers, "Slot" + std::to_string(i), SlotRect(i, true));
    style::MakeNode(enemyNumbers, "Slot" + std::to_string(i), SlotRect(i, false));
  }
  battle->animatedCharacterPrefab = CombatantPrefab(MakeHero, heroNumbers);
  battle->enemyPrefab = CombatantPrefab(MakeEnemy, enemyNumbers);
}

// A way out of an end popup; its caption says where it leads once the popup opens (NameExits).
engine::Button* MakeExitButton(GameObject* row, engine::Ref<engine::Text>& caption) {
  engine::Button* back =
      style::MakeButton(row, "Back", {0, 0, kEndButtonW, style::kButtonHeight}, "Back", style::ButtonKind::Secondary);
  caption = back->gameObject()->Find(style::kCaptionChild)->GetComponent<engine::Text>();
  return back;
}

// The victory popup (stars, reward tiles, the way out and play again) and the defeat popup (continue for gems and
// the way out).
void BuildEndPopups(GameObject* canvas, BattleManagerScript* battle) {
  engine::Ref<BattleManagerScript> self(battle);
  constexpr float w = kEndPanelW;
  engine::Image* victory = style::MakePopup(canvas, "VictoryPopup", {(style::kCanvasWidth - w) / 2, 180, w, 320});
  style::MakeText(victory->gameObject(), "Title", {0, 16, w, 40}, "Victory", style::kTitleSize, style::kPositive,
                  engine::TextAlign::Center, true);
  for (int i = 0; i < 3; ++i) {
    engine::Image* star = style::MakeStar(victory->gameObject(), "Star" + std::to_string(i),
                                          {w / 2 - 24 + static_cast<float>(i - 1) * 65, 66, 48, 48});
    battle->VictoryStarsList.emplace_back(star->gameObject());
  }
  GameObject* rewards = style::MakeNode(victory->gameObject(), "Rewards", {24, 130, w - 48, 110});
  rewards->AddComponent<engine::HorizontalLayoutGroup>()->spacing = 8;
  battle->VictoryRewardsPanel = rewards;
  battle->rewardPrefab = [](GameObject* parent) { return MakeRewardTile(parent); };
  GameObject* victoryButtons = MakeEndButtonRow(victory->gameObject(), 256);
  Bind(MakeExitButton(victoryButtons, battle->VictoryExitCaption), self,
       [](BattleManagerScript& s) { s.VictoryScreenClicked(); });
  battle->VictoryPopupPlayAgainButton =
      style::MakeButton(victoryButtons, "PlayAgain", {0, 0, kEndButtonW, style::kButtonHeight}, "Play Again");
  Bind(battle->VictoryPopupPlayAgainButton.get(), self, [](BattleManagerScript& s) { s.RepeatBattle(); });
  // Until a victory sets it by what is left to enter: usable only where the battle can be fought again.
  battle->VictoryPopupPlayAgainButton->interactable =
      BattleInfoScript::Instance && battle_result::CanRepeat(BattleInfoScript::Instance->stageType);
  battle->VictoryPopup = victory->gameObject()->parent();

  engine::Image* defeat = style::MakePopup(canvas, "DefeatPopup", {(style::kCanvasWidth - w) / 2, 220, w, 240});
  style::MakeText(defeat->gameObject(), "Title", {0, 16, w, 40}, "Defeat", style::kTitleSize, style::kNegativeText,
                  engine::TextAlign::Center, true);
  // Its price as the shops show one: the currency's picture with the amount beside it.
  GameObject* defeatButtons = MakeEndButtonRow(defeat->gameObject(), 160);
  engine::Button* continueButton =
      style::MakeButton(defeatButtons, "Continue", {0, 0, kEndButtonW, style::kButtonHeight}, "Continue");
  continueButton->gameObject()->Find(style::kCaptionChild)->rect = {8, 0, kEndButtonW - 66, 44};
  style::MakeImage(continueButton->gameObject(), "GemIcon", {kEndButtonW - 58, 10, 24, 24}, "currencies/Gems");
  style::MakeText(continueButton->gameObject(), "Cost", {kEndButtonW - 32, 0, 30, 44},
                  std::to_string(BattleManagerScript::kContinueGems), style::kBodySize, engine::kWhite,
                  engine::TextAlign::Left, true);
  Bind(continueButton, self, [](BattleManagerScript& s) { s.ContinueClicked(); });
  battle->DefeatContinueButtonGO = continueButton->gameObject();
  Bind(MakeExitButton(defeatButtons, battle->DefeatExitCaption), self,
       [](BattleManagerScript& s) { s.DefeatScreenClicked(); });
  battle->DefeatPopup = defeat->gameObject()->parent();
  battle->NameExits();
}

engine::Ref<GameObject> MakeCarrier() {
  if (BattleInfoScript::Instance) return {};
  GameObject* g = GameObject::Create("BattleInfo");
  g->AddComponent<BattleInfoScript>();
  return g;
}

// What the hero stats popup shows of a party hero, read off its combatant when the popup opens.
HeroStatsView StatsView(const CharacterIconBattleScript& hero) {
  HeroStatsView view;
  view.artwork = hero.GetArtwork();
  view.element = hero.element;
  view.hero = hero.CharacterCardTemplate();
  view.maxHealth = hero.maxHealth;
  view.attack = hero.Attack();
  view.critChance = hero.critChance;
  view.skillCritChance = hero.skillCritChance;
  view.critDamage = hero.critDamage;
  if (const CharacterCardInstance* record = hero.characterCardInstance.get()) {
    view.level = record->level;
    view.stars = record->stars;
  }
  view.activeBuffs = hero.activeBuffs;
  return view;
}

// The stats popups of both sides, which a long press on a fighter opens.
void BuildStatsPopups(GameObject* canvas) {
  stats_popups::BuildEnemyStatsPopup(canvas);
  stats_popups::BuildHeroStatsPopup(canvas);
  EnemyIconScript::statsPopupExists = [] { return static_cast<bool>(EnemyStatsPopUpScript::Instance); };
  EnemyIconScript::statsPopupIsActive = [] {
    return EnemyStatsPopUpScript::Instance && EnemyStatsPopUpScript::Instance->IsActive();
  };
  EnemyIconScript::openStatsPopup = [](const std::shared_ptr<EnemyCardInstance>& enemy) {
    if (EnemyStatsPopUpScript::Instance) EnemyStatsPopUpScript::Instance->Show(enemy);
  };
  CharacterIconBattleScript::statsPopupIsActive = [] { return HeroStatsPopUpScript::IsActive(); };
  CharacterIconBattleScript::openStatsPopup = [](CharacterIconBattleScript& hero) {
    if (HeroStatsPopUpScript::Instance) HeroStatsPopUpScript::Instance->Show(StatsView(hero));
  };
}

}  // namespace

std::string HeroPath(int slot) { return "Canvas/Party/Slot" + std::to_string(slot) + "/Hero"; }
std::string EnemyPath(int slot) { return "Canvas/Enemies/Slot" + std::to_string(slot) + "/Enemy"; }
std::string NumberName(int index) { return "Number" + std::to_string(index); }
std::string HeroNumberPath(int slot, int index) {
  return std::string(kNumbers) + "/Party/Slot" + std::to_string(slot) + "/" + NumberName(index);
}
std::string EnemyNumberPath(int slot, int index) {
  return std::string(kNumbers) + "/Enemies/Slot" + std::to_string(slot) + "/" + NumberName(index);
}
std::string HeroPart(int slot, std::string_view part) { return HeroPath(slot) + "/" + std::string(part); }
std::string EnemyPart(int slot, std::string_view part) { return EnemyPath(slot) + "/" + std::string(part); }

BattleManagerScript* Controller() { return lastController.get(); }

void BuildBattleScene() {
  BuildSceneServices();
  MakeCarrier();
  GameObject* effectsRoot = GameObject::Create("SkillManager");
  auto* effects = effectsRoot->AddComponent<SkillManagerScript>();
  for (const std::string& name : SkillManagerScript::EffectNames()) effects->effects[name] = MakeSkillEffect(name);

  GameObject* canvas = style::MakeCanvas(kCanvas);
  style::MakeBackground(canvas);
  engine::Image* mine = style::MakeShape(canvas, "MagicMineBackground", style::kFullScreen, style::kDark.WithAlpha(0.25f));

  GameObject* party = style::MakeNode(canvas, "Party", style::kFullScreen);
  GameObject* enemies = style::MakeNode(canvas, "Enemies", style::kFullScreen);
  GameObject* heroAnchors = style::MakeNode(canvas, "HeroEffects", style::kFullScreen);
  GameObject* enemyAnchors = style::MakeNode(canvas, "EnemyEffects", style::kFullScreen);

  // The dialogue player must have started before the battle's start-up looks for it; it is moved over the battle
  // controls below, which leaves that order alone (the controller is on a root after the canvas).
  GameObject* dialogueLayer = style::MakeNode(canvas, "DialogueLayer", style::kFullScreen);
  BuildDialoguePlayer(dialogueLayer);

  // On a root of its own after the canvas: it starts after the dialogue player has registered.
  auto* battle = GameObject::Create(kController)->AddComponent<BattleManagerScript>();
  lastController = battle;
  battle->MagicMineBackground = mine->gameObject();
  for (int i = 0; i < kSlots; ++i) {
    battle->PartySlotList.emplace_back(style::MakeNode(party, "Slot" + std::to_string(i), SlotRect(i, true)));
    battle->EnemiesSlotList.emplace_back(style::MakeNode(enemies, "Slot" + std::to_string(i), SlotRect(i, false)));
    battle->VisualSkillCharacterList.emplace_back(
        style::MakeNode(heroAnchors, "Anchor" + std::to_string(i), {0, 0, 1, 1}));
    battle->VisualSkillEnemyList.emplace_back(
        style::MakeNode(enemyAnchors, "Anchor" + std::to_string(i), {0, 0, 1, 1}));
  }

  battle->timerText = style::MakeText(canvas, "Clock", {590, 12, 100, 32}, "0:00", style::kHeadingSize,
                                      style::kTextPrimary, engine::TextAlign::Center, true);
  battle->selectAllyTextGO = style::MakeText(canvas, "SelectAllyText", {440, 560, 400, 32}, "Select an ally",
                                             style::kHeadingSize, style::kWarning, engine::TextAlign::Center, true)
                                 ->gameObject();
  battle->selectAllyTextGO->SetActive(false);

  const float skillsW = 3 * kSkillW + 2 * 16;
  GameObject* skills = style::MakeNode(
      canvas, "Skills", {(style::kCanvasWidth - skillsW) / 2, style::kCanvasHeight - kSkillH - 16, skillsW, kSkillH});
  engine::Text* cooldown2 = nullptr;
  engine::Text* cooldown3 = nullptr;
  battle->skill1Script = MakeSkillButton(skills, 1, 0, battle, nullptr);
  battle->skill2Script = MakeSkillButton(skills, 2, kSkillW + 16, battle, &cooldown2);
  battle->skill3Script = MakeSkillButton(skills, 3, 2 * (kSkillW + 16), battle, &cooldown3);
  battle->Skill1Button = battle->skill1Script->thisButton;
  battle->Skill2Button = battle->skill2Script->thisButton;
  battle->Skill3Button = battle->skill3Script->thisButton;
  battle->Skill2CooldownText = cooldown2;
  battle->Skill3CooldownText = cooldown3;

  GameObject* autoBattle = style::MakeNode(
      canvas, "AutoBattle", {style::kCanvasWidth - 180 - style::kMargin, style::kCanvasHeight - 60, 180, 44});
  engine::Ref<BattleManagerScript> self(battle);
  battle->StartButton = style::MakeButton(autoBattle, "Start", {0, 0, 180, 44}, "Auto");
  battle->StopButton = style::MakeButton(autoBattle, "Stop", {0, 0, 180, 44}, "Stop Auto", style::ButtonKind::Secondary);
  Bind(battle->StartButton.get(), self, [](BattleManagerScript& s) { s.StartAutoBattle(); });
  Bind(battle->StopButton.get(), self, [](BattleManagerScript& s) { s.StopAutoBattle(); });

  engine::Image* repeatPanel = style::MakePanel(canvas, "AutoRepeat", {style::kMargin, style::kCanvasHeight - 60, 220, 44});
  auto* repeat = repeatPanel->gameObject()->AddComponent<AutoRepeatBattleScript>();
  repeat->widget = repeatPanel->gameObject();
  repeat->autoRepeatCountText = style::MakeText(repeatPanel->gameObject(), "Count", {12, 0, 80, 44}, "",
                                                style::kBodySize, style::kTextPrimary, engine::TextAlign::Left, true);
  engine::Button* cancel =
      style::MakeButton(repeatPanel->gameObject(), "Cancel", {100, 0, 120, 44}, "Cancel", style::ButtonKind::Secondary);
  engine::Ref<AutoRepeatBattleScript> repeatRef(repeat);
  Bind(cancel, repeatRef, [](AutoRepeatBattleScript& s) { s.CancelButtonClicked(); });

  // Before the end popups, whose veils lie over it.
  engine::Button* leave =
      style::MakeButton(canvas, "Leave", {style::kMargin, 12, 120, 44}, "Leave", style::ButtonKind::Danger);
  Bind(leave, self, [](BattleManagerScript& s) { s.RunFromBattleButtonClicked(); });

  BuildNumbersLayer(canvas, battle);
  BuildEndPopups(canvas, battle);

  // The opening dialogue overlays the battle: drawn over every battle control, its blocker takes their presses.
  dialogueLayer->SetAsLastSibling();

  // Over everything else.
  BuildStatsPopups(canvas);
}

}  // namespace battle_scene
