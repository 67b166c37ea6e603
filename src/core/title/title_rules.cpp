/*
 * Answers two questions from the saved state: whether the title's gates are behind the player, and
 * where the tutorial resumes.
 */
#include "core/title/title_rules.h"

#include "base/constants.h"
#include "core/player_script.h"

bool GatesPassed(const PlayerScript* titlePlayer) {
  // The null tests come first, because the reads after them go through titlePlayer.
  return PlayerScript::Instance && titlePlayer && titlePlayer->ScuffedWarningAccepted && titlePlayer->EulaAccepted &&
         !titlePlayer->playerName.empty();
}

std::optional<std::string> TutorialSceneForLevel(int tutorialLevel) {
  switch (tutorialLevel) {
    case 0: return Constants::Tutorial0Lobby;
    case 2:
    case 6:
    case 8: return Constants::Tutorial2Lobby;
    case 10: return Constants::Tutorial10Lobby;
    case 12: return Constants::Tutorial12Lobby;
    default: return std::nullopt;
  }
}
