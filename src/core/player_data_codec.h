#pragma once
// The four ways of the save format, one file each: the object graph out and in (what a damaged stream is
// explained by), the bytes out and in (what saving and loading use).
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/player_data_figures.h"
#include "engine/nrbf/nrbf.h"

class PlayerData;

namespace player_data_stream {

// The record as the stream's object graph.
engine::nrbf::ObjectPtr WriteGraph(const PlayerData& record);
// The record from a stream's root; null, with the reason in error, when it is no player record or a member holds
// the wrong kind of value.
std::shared_ptr<PlayerData> ReadGraph(const engine::nrbf::Value& root, std::string& error);
// The record straight to the stream's bytes: exactly the bytes nrbf::Write(WriteGraph(record)) gives, with the
// figures a reader will count of them.
bool WriteBytes(const PlayerData& record, std::vector<std::uint8_t>& bytes, std::string& error,
                PlayerDataFigures& figures);
// The record straight from the stream's bytes; null for a stream this path leaves to the object graph.
std::shared_ptr<PlayerData> ReadBytes(std::span<const std::uint8_t> bytes, const engine::nrbf::ReadOptions& options);

}  // namespace player_data_stream
