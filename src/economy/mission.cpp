/*
 * Turns a mission's description format into its final text once, in the constructor, so code that
 * shows the mission reads plain words and numbers.
 */
#include "economy/mission.h"

#include <utility>

std::string FormatMissionText(const std::string& format, int arg0, int arg1) {
  std::string out;
  out.reserve(format.size() + 8);
  for (std::size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    // A doubled brace gives one brace and skips its twin, so "{{0}}" comes out as "{0}" and is not
    // taken for a placeholder.
    if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
      out += c;
      ++i;
      continue;
    }
    if (c == '{' && i + 2 < format.size() && format[i + 2] == '}' && (format[i + 1] == '0' || format[i + 1] == '1')) {
      out += std::to_string(format[i + 1] == '0' ? arg0 : arg1);
      i += 2;
      continue;
    }
    out += c;
  }
  return out;
}

Mission::Mission(std::string missionName_, std::string objective_, int requiredAmount_, std::string rewardItem_,
                 int rewardAmount_, const std::string& description_, int storyStageLevel_, int battlePassStars_)
    : missionName(std::move(missionName_)),
      requiredAmount(requiredAmount_),
      rewardItem(std::move(rewardItem_)),
      rewardAmount(rewardAmount_),
      objective(std::move(objective_)),
      storyStageLevel(storyStageLevel_),
      battlePassStars(battlePassStars_) {
  // With stage 3 and amount 10, "stage {0}, {1} times" reads "stage 3, 10 times"; with stage 0,
  // "{0}" is the amount.
  description = storyStageLevel != 0 ? FormatMissionText(description_, storyStageLevel, requiredAmount)
                                     : FormatMissionText(description_, requiredAmount, 0);
}
