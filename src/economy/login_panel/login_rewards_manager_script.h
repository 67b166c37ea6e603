#pragma once
// The monthly login panel of the lobby: one icon per rewarded day of the month, a claimed mark on each day
// already rewarded (the newest one landing with a short shrink), a focus frame on the day rewarded next, the
// countdown to the monthly reset and a help popup. The rewards themselves reach the inbox by the daily reset.
// Holding a day icon for half a second shows that day's reward in the tooltip (LoginRewardScript).
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/widgets.h"

class LoginRewardsManagerScript : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> monthlyLoginRewardList;
  engine::Ref<engine::GameObject> tomorrowRewardFocus;
  std::vector<engine::Ref<engine::GameObject>> monthlyLoginRewardGOList;         // day icons, index 0 = day 1
  std::vector<engine::Ref<engine::GameObject>> monthlyLoginRewardClaimedGOList;  // one mark per day icon
  engine::Ref<engine::Text> resetText;
  engine::Ref<engine::GameObject> MonthlyLoginRewardsPopup;
  engine::Ref<engine::GameObject> MonthlyLoginHelpPopup;

  // How long the newest mark takes to shrink from 1.5 to its size.
  static constexpr float kStampSeconds = 1.5f;

  // Drawn once, on the panel's first frame shown: the marks, the focus and the reset countdown (only while the
  // network clock runs; otherwise the text keeps its placeholder).
  void Start() override;
  void RefreshMonthlyLoginPanel();
  void ToggleMonthlyLoginRewardsPopup();
  void ToggleMonthlyLoginHelpPopup();
};

// One day icon's tooltip: shown once the icon has been held for more than half a second, hidden when the press
// ends or the pointer leaves the icon.
class LoginRewardScript : public engine::Component {
 public:
  static constexpr float kHoldSeconds = 0.5f;

  engine::HeldTime timer;
  bool mousedown = false;
  bool isclick = false;
  std::string text;
  std::string titleText;

  void OnPointerDown();
  void OnPointerUp();
  void OnPointerExit();
  void Update(float dt) override;
};
