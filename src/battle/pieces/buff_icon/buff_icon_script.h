#pragma once
// A buff's icon: its kind's symbol on the kind's tint with the turns left. The combatants in battle carry a row
// of them; the hero stats popup lists them with the buff's name and description.
#include <memory>

#include "battle/buff_instance.h"
#include "engine/object.h"
#include "engine/render.h"
#include "engine/resources.h"
#include "engine/widgets.h"

class BuffIconScript : public engine::Component {
 public:
  engine::Ref<engine::Image> iconImage;
  engine::Ref<engine::Image> backgroundImageColor;
  engine::Ref<engine::Text> durationText;
  std::shared_ptr<BuffInstance> _buffInstance;  // shared with the combatant's list

  // With a buff: shows it; without: hides the icon (the last buff stays stored).
  virtual void SetBuff(std::shared_ptr<BuffInstance> buff);
  void SetBackgroundColor();
  void SetBackgroundSprite();
  void RefreshDuration();
  // The symbol of the buff's kind, held by the navigation service (none while it is absent).
  std::shared_ptr<const engine::Sprite> GetIconSprite() const;

  // The tints of buff kinds.
  static engine::Color BlueIconColor();
  static engine::Color GreenIconColor();
  static engine::Color YellowIconColor();
};

// A buff line of the hero stats popup: the icon with the buff's name and description.
class BuffIconStatsScript : public BuffIconScript {
 public:
  engine::Ref<engine::Text> descriptionText;
  engine::Ref<engine::Text> nameText;

  void SetBuff(std::shared_ptr<BuffInstance> buff) override;
  void SetTextInfo();
};
