#pragma once
// Shorthand for writing catalogue rows: a stage gives its default level and difficulty once, and each row says
// only where it differs. Internal to the catalogue's source files.
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "content/stage_info.h"

namespace catalogue {

// One enemy row, or `times` equal rows. Zero level or difficulty means the stage's default.
struct Row {
  const char* name;
  int times = 1;
  int level = 0;
  int stars = 0;
  int attack = 0;
  int health = 0;
  float difficulty = 0.0f;
};

inline void AddRows(std::vector<EnemyInfoClass>& out, int level, float difficulty, const std::vector<Row>& rows) {
  for (const Row& r : rows)
    for (int i = 0; i < r.times; ++i)
      out.emplace_back(r.name, r.level != 0 ? r.level : level, r.stars, r.attack, r.health,
                       r.difficulty != 0.0f ? r.difficulty : difficulty);
}

// The random equipment row a stage may pay; a null name means none.
struct RandomItem {
  const char* name = nullptr;
  int chance = 0;
};

inline void AddRandomItem(std::vector<RewardInfoClass>& out, const RandomItem& item) {
  if (item.name) out.emplace_back(item.name, 1, item.chance, "");
}

inline StageInfoPtr MakeStage(std::vector<EnemyInfoClass> enemies, int cardXP, int playerXP,
                              std::vector<RewardInfoClass> rewards) {
  return std::make_shared<StageInfoClass>(std::move(enemies), cardXP, playerXP, std::move(rewards));
}

}  // namespace catalogue
