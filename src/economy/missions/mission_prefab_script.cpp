/*
 * Fills one row of the popup from its mission and passes the click on its claim button to
 * MissionScript. The mission must be set before Start runs, since the row is drawn there once and
 * does not follow later changes. After a claim, the popup's rebuild replaces the row.
 */
#include "economy/missions/mission_prefab_script.h"

#include <string>

#include "economy/mission.h"
#include "economy/mission_rules.h"
#include "economy/mission_script.h"

namespace {

using engine::SetShown;

}  // namespace

void MissionPrefabScript::Start() {
  if (!mission) return;
  const Mission& m = *mission;
  const bool claimable = m.missionCompleted && !m.missionRewardClaimed;
  // Exactly one of the first two groups is shown. A claimed mission uses the not-completed group
  // with the claimed mark added to it.
  SetShown(missionCompletedGO, claimable);
  SetShown(missionNotCompletedGO, !claimable);
  SetShown(missionCompletedAndClaimedGO, m.missionRewardClaimed);
  // Picks the reward widgets of the group just shown; those in the hidden group keep their old
  // content.
  engine::Text* rewardText = (claimable ? missionCompletedRewardText : missionNotCompletedRewardText).get();
  engine::Image* rewardIcon = (claimable ? missionCompletedRewardIcon : missionNotCompletedRewardIcon).get();
  if (rewardText) rewardText->text = std::to_string(m.rewardAmount);
  if (engine::GameObject* stars = battlePassStarsGO.get()) {
    stars->SetActive(m.battlePassStars != 0);
    if (m.battlePassStars != 0 && battlePassStarsText) battlePassStarsText->text = std::to_string(m.battlePassStars);
  }

  if (engine::Image* icon = missionIconGO.get()) {
    switch (MissionIconFor(m.missionName)) {
      case MissionIcon::Gold: icon->sprite = goldIconSprite; break;
      case MissionIcon::Trophy: icon->sprite = trophyIconSprite; break;
      case MissionIcon::Crown: icon->sprite = crownIconSprite; break;
      case MissionIcon::Ad: icon->sprite = adIconSprite; break;
      case MissionIcon::Book: icon->sprite = bookIconSprite; break;
    }
  }
  // Any other reward keeps the row's own picture.
  if (rewardIcon && m.rewardItem == "Gold") rewardIcon->sprite = goldRewardIconSprite;
  if (rewardIcon && m.rewardItem == "Gems") rewardIcon->sprite = gemRewardIconSprite;

  if (missionNameText) missionNameText->text = m.missionName;
  if (missionDescriptionText) missionDescriptionText->text = m.description;
  if (engine::Slider* slider = progressSlider.get()) {
    // The range goes in before the value, so the bar is measured on this mission's scale, such as
    // 0 to 300.
    slider->SetMinValue(0);
    slider->SetMaxValue(static_cast<float>(m.requiredAmount));
    slider->SetValue(static_cast<float>(m.currentAmount));
  }
  if (missionProgressText)
    missionProgressText->text = std::to_string(m.currentAmount) + "/" + std::to_string(m.requiredAmount);
}

// No state is checked here: AwardMissionReward itself ignores an open or already claimed mission.
void MissionPrefabScript::ClaimButtonClicked() {
  if (mission) MissionScript::AwardMissionReward(*mission);
}
