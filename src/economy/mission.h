#pragma once
// One mission: an objective key, a target and progress, and the reward its claim grants.
#include <string>

class Mission {
 public:
  Mission() = default;
  // The description is a format with "{0}" (and "{1}"): for a campaign mission (storyStageLevel not 0) "{0}" is
  // the stage and "{1}" the required amount, otherwise "{0}" is the required amount. It is stored formatted.
  Mission(std::string missionName, std::string objective, int requiredAmount, std::string rewardItem,
          int rewardAmount, const std::string& description, int storyStageLevel, int battlePassStars);

  std::string missionName;
  std::string description;
  int requiredAmount = 0;
  int currentAmount = 0;
  std::string rewardItem;
  int rewardAmount = 0;
  std::string objective;
  int storyStageLevel = 0;
  int battlePassStars = 0;
  bool missionCompleted = false;
  bool missionRewardClaimed = false;
};

// Composite formatting of "{0}" and "{1}" with integers as plain decimal digits; "{{" and "}}" stand for
// braces; any other placeholder is left as it stands.
std::string FormatMissionText(const std::string& format, int arg0, int arg1);
