#pragma once
// The action-log lines the game posts, caught by a loopback game server for the length of one test.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/player_script.h"
#include "engine/guid.h"
#include "engine/net/loopback_peers.h"
#include "engine/settings.h"
#include "engine/worker_pool.h"

namespace tutorial_testing {

class ActionLogCapture {
 public:
  // The player needs a name and an id for its lines to be sent.
  explicit ActionLogCapture(PlayerScript& player) {
    engine::Settings s = engine::GetSettings();
    s.gameServer = server_.base();
    settings_ = std::make_unique<engine::ScopedSettings>(s);
    if (player.playerName.empty()) player.playerName = "Ada";
    player.playerID = *engine::Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  }
  // The lines posted since the last call, in the order they arrived.
  std::vector<std::string> NewLines() {
    engine::WorkerPool::Instance().Drain();
    std::vector<std::string> lines;
    const auto requests = server_.Requests();
    for (; seen_ < requests.size(); ++seen_)
      lines.push_back(nlohmann::json::parse(requests[seen_].body).at("executedAction").get<std::string>());
    return lines;
  }

 private:
  loopback::HttpServer server_;
  std::unique_ptr<engine::ScopedSettings> settings_;
  std::size_t seen_ = 0;
};

}  // namespace tutorial_testing
