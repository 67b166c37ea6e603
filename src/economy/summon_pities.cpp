/*
 * Each static call turns a summon type into a pointer to one field of the current player's record,
 * then reads, raises or overwrites it there. With no player, writes do nothing and reads of a
 * counted type give 0.
 */
#include "economy/summon_pities.h"

#include "core/player_script.h"

namespace {
constexpr int kClassicPityCount = 30;
}

int* SummonPities::Counter(SummonType summonType) {
  PlayerScript* player = PlayerScript::Instance.get();
  if (!player || !player->SummonPities()) return nullptr;
  ::SummonPities& record = *player->SummonPities();
  switch (summonType) {
    // RateUp counts in classicPity, while Classic itself ends in null.
    case SummonType::RateUp:
      return &record.classicPity;
    case SummonType::DarkLight:
      return &record.darkLightPity;
    case SummonType::DarkLightSelection:
      return &record.darkLightRateUpPity;
    case SummonType::Classic:
      break;
  }
  return nullptr;
}

int SummonPities::ClassicPity() { return GetPityCount(SummonType::RateUp); }
int SummonPities::DarkLightPity() { return GetPityCount(SummonType::DarkLight); }
int SummonPities::DarkLightRateUpPity() { return GetPityCount(SummonType::DarkLightSelection); }

int SummonPities::GetPityCount(SummonType summonType) {
  // Answered before Counter is asked: Counter gives null for Classic, which would come out as 0.
  if (summonType == SummonType::Classic) return kClassicPityCount;
  const int* counter = Counter(summonType);
  return counter ? *counter : 0;
}

void SummonPities::AddOneToPity(SummonType summonType) {
  if (int* counter = Counter(summonType)) ++*counter;
}

void SummonPities::ResetPity(SummonType summonType) { SetPity(summonType, 0); }

void SummonPities::SetPity(SummonType summonType, int value) {
  if (int* counter = Counter(summonType)) *counter = value;
}
