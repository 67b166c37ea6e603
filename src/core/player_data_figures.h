#pragma once
// What a reader counts of a player record's stream against its limits (engine::nrbf::ReadOptions), as the byte
// writer tallies it while it writes (PlayerData::ToBytes): records, array elements and text bytes exactly as the
// reader counts them, depth the most the record types allow. A stream the byte writer wrote loads again while
// each is within its limit.
#include <cstddef>

#include "engine/nrbf/nrbf.h"

struct PlayerDataFigures {
  std::size_t records = 0;
  std::size_t array_elements = 0;
  std::size_t text_bytes = 0;
  std::size_t depth = 0;

  bool Within(const engine::nrbf::ReadOptions& limits) const {
    return records <= limits.max_records && array_elements <= limits.max_array_elements &&
           text_bytes <= limits.max_string_bytes && depth <= limits.max_depth;
  }
};
