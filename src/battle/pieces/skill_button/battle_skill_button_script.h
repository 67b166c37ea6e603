#pragma once
// One skill button: the icon, frame and name of one skill of a hero. A press held over 0.5 s shows the skill's
// tooltip until release and is no click; a shorter press is a click, which a button in battle forwards to its
// controller while it is usable (the battle screen listens to SkillClicked). The hero detail popups reuse the button without a controller (icon, name and
// tooltip only). The button is its own pointer target, so a long press works while the controller has made
// thisButton unusable. Outside battle there is no button (thisButton is null): nothing to click.
#include <memory>
#include <string>

#include "battle/skill.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/widgets.h"

class BattleManagerScript;
class CardCharacter;

class BattleSkillButtonScript : public engine::PointerTarget {
 public:
  engine::HeldTime timer;
  bool mousedown = false;
  bool isclick = false;
  engine::Ref<BattleManagerScript> battleManagerScript;  // absent outside battle; the battle screen sets it
  // Raised with skillNumber by a click in battle; the battle screen hands it to its controller's use of that
  // skill (nothing without a controller).
  engine::Event<int> SkillClicked;
  int skillNumber = 1;
  engine::Ref<engine::Button> thisButton;
  Skill skill;
  engine::Ref<engine::Image> skillImage;
  engine::Ref<engine::Image> skillBackgroundImage;
  engine::Ref<engine::Text> skillName;  // may be absent
  std::shared_ptr<const CardCharacter> currentCharacter;

  void SetSkill(std::shared_ptr<const CardCharacter> newCharacter, const Skill& newSkill);
  void UpdateIconGraphics();
  void SetSkillName();
  std::string GetSkillDescription() const { return skill.GetSkillDescription(); }
  std::string GetSkillName() const { return skill.name; }

  // The default icon of its skill number, when the scene was built before the navigation service had started.
  void Start() override;
  void Update(float dt) override;
  void PointerDown(engine::Vec2 pos) override;
  void PointerUp(engine::Vec2 pos) override;
  // A pointer resting over the button for 0.5 s shows the same tooltip as a long press (a desktop has a pointer).
  void PointerEnter(engine::Vec2 pos) override;
  void PointerExit(engine::Vec2 pos) override;
  void PointerClick(engine::Vec2 pos) override;
  // The click in battle: raises SkillClicked.
  void ForwardClick() { SkillClicked.Invoke(skillNumber); }
  // The engine's own long press is not used: the button counts its press itself.
  void LongPress(engine::Vec2 /*pos*/) override {}

 private:
  void Release();
  void ShowTooltip();
  bool hovering_ = false;
  float hoverTimer_ = 0;
};

// Parts of a skill button, by name under its object.
namespace skill_button {
inline constexpr const char* kIcon = "Icon";
inline constexpr const char* kName = "Name";
inline constexpr int kSkillNameMinSize = 10;
}  // namespace skill_button

// A skill button with its frame, its icon and its name under parent; a clickable one (in battle) is a button
// whose click raises SkillClicked, any other shows and explains a skill and forwards nothing (the hero detail
// popups).
BattleSkillButtonScript* BuildSkillButton(engine::GameObject* parent, std::string name, int skillNumber, engine::Rect r,
                                          bool clickable = false);
