#pragma once
// The saved summon pity counters; one counter per summon type, shared by every banner of that type.

class SummonPities {
 public:
  SummonPities() = default;  // all three counters 0

  int classicPity = 0;
  int darkLightPity = 0;
  int darkLightRateUpPity = 0;
};
