/*
 * Shows how far the month's login calendar has come and runs the press-and-hold tooltip of its
 * days. The refresh reads the player's monthlyLoginDays and sets marks and focus frame from it,
 * without changing the count. Each LoginRewardScript follows its own press: pointer down arms it,
 * Update measures the hold, and release or exit ends it.
 */
#include "economy/login_panel/login_rewards_manager_script.h"

#include "core/player_script.h"
#include "core/tooltip_manager_script.h"
#include "economy/reset_times.h"
#include "engine/tween.h"

namespace {

using engine::Flip;
using engine::SetShown;

}  // namespace

void LoginRewardsManagerScript::Start() {
  RefreshMonthlyLoginPanel();
  // Measured on the network clock, which does not run offline: no text beats a fixed, false one.
  const PlayerScript* player = PlayerScript::Instance.get();
  if (resetText && player && player->onlineTimeAcquired) resetText->text = GetMonthlyResetTime();
}

void LoginRewardsManagerScript::RefreshMonthlyLoginPanel() {
  const PlayerScript* player = PlayerScript::Instance.get();
  const int days = player ? player->monthlyLoginDays : 0;
  bool focused = false;
  for (std::size_t i = 0; i < monthlyLoginRewardClaimedGOList.size(); ++i) {
    engine::GameObject* mark = monthlyLoginRewardClaimedGOList[i].get();
    if (!mark) continue;
    const int day = static_cast<int>(i);
    // Indexes start at 0: with monthlyLoginDays at 3, indexes 0 to 2 are marked, index 2 gets the
    // stamp effect, and index 3, which is day 4, gets the frame.
    if (day < days) {
      mark->SetActive(true);
      if (day + 1 == days) {
        // The newest stamp lands visibly.
        mark->scale = engine::Vec2{1.5f, 1.5f};
        engine::Tweens::Scale(mark, 1.0f, kStampSeconds);
      }
    } else if (day == days) {
      engine::GameObject* focus = tomorrowRewardFocus.get();
      engine::GameObject* icon = i < monthlyLoginRewardGOList.size() ? monthlyLoginRewardGOList[i].get() : nullptr;
      if (focus && icon) {
        // Its rect is local to its parent, so it keeps its place relative to the new icon.
        focus->SetParent(icon);
        focus->SetActive(true);
        focused = true;
      }
      mark->SetActive(false);
    } else {
      mark->SetActive(false);
    }
  }
  // No tile took the frame, for instance because every day is rewarded, so one left from an
  // earlier refresh must not stay visible.
  if (!focused) SetShown(tomorrowRewardFocus, false);
}

void LoginRewardsManagerScript::ToggleMonthlyLoginRewardsPopup() { Flip(MonthlyLoginRewardsPopup); }

void LoginRewardsManagerScript::ToggleMonthlyLoginHelpPopup() { Flip(MonthlyLoginHelpPopup); }

void LoginRewardScript::OnPointerDown() {
  // Starts the hold from zero, so time gathered by an earlier, shorter press does not count.
  timer.Reset();
  mousedown = true;
  isclick = true;
}

void LoginRewardScript::OnPointerUp() {
  mousedown = false;
  if (TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get()) tooltip->HideTooltip();
}

void LoginRewardScript::OnPointerExit() { OnPointerUp(); }

void LoginRewardScript::Update(float dt) {
  TooltipManagerScript* tooltip = TooltipManagerScript::Instance.get();
  // Time is not counted while a tooltip is already up.
  if (!tooltip || !mousedown || tooltip->IsActive()) return;
  if (timer.Add(dt, kHoldSeconds)) {
    tooltip->ShowTooltip(gameObject(), text, titleText);
    // Disarms the press, so one hold opens the tooltip once; the next needs a new pointer down.
    mousedown = false;
    isclick = false;
  }
}
