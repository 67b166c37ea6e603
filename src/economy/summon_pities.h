#pragma once
// The saved summon pity counters; one counter per summon type, shared by every banner of that type, so it carries
// over from one event or dated banner to the next. The permanent classic banner has none.
#include "economy/summon_banner_info.h"

class SummonPities {
 public:
  SummonPities() = default;  // all three counters 0

  int classicPity = 0;          // RateUp banners
  int darkLightPity = 0;        // the permanent dark-light banner
  int darkLightRateUpPity = 0;  // dated dark-light selection banners

  // The counters of the player state's record (0 while there is no player state). None of these saves.
  static int ClassicPity();
  static int DarkLightPity();
  static int DarkLightRateUpPity();
  // The counter of the type; 30 for Classic, which has none.
  static int GetPityCount(SummonType summonType);
  // Nothing for Classic.
  static void AddOneToPity(SummonType summonType);
  static void ResetPity(SummonType summonType);
  // Puts a counter back to a value read earlier (a summon refused after its rolls); nothing for Classic.
  static void SetPity(SummonType summonType, int value);

 private:
  static int* Counter(SummonType summonType);
};
