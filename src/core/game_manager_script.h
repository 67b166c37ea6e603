#pragma once
// The persistent service object every scene carries a copy of: shared random helpers and the upload client for
// now (scene navigation and the shared popups join it later). The first copy stays `Instance` across scene loads.
#include <string>

#include "engine/object.h"

class GameManagerScript : public engine::Component {
 public:
  static engine::Ref<GameManagerScript> Instance;

  // ---- shared random helpers (the game's one generator) ----
  // A uniform integer in [min, max): max excluded.
  static int RandomNumber(int min, int max);
  // Draws a uniform integer in [1, 100] and succeeds when it is below percent, so 80 succeeds 79 times in 100;
  // 1 or less never succeeds, 101 or more always does.
  static bool RandomChancePercent(int percent);

  // ---- upload client ----
  // One action-log line ("/log"), posted in the background; not sent while the player has no name.
  static void LogMessage(const std::string& loggedAction);
  // The player's story party and arena points ("/arena"), posted in the background.
  static void PostPlayerParty();
  // The whole save file ("/save"), posted in the background. False (and nothing sent) when there is no save
  // file to read.
  static bool PostPlayerSave();
  // One redeem record ("/transaction"), posted on the caller's thread. False when the post failed (no
  // connection, an error status, no server configured): the caller keeps the record for a later try.
  bool PostShoppingData(const std::string& shoppingIDData);
};
