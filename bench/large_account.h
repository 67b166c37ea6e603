#pragma once
// The large account of a long-playing player (130 heroes each wearing four items, 400 more items, 60 consumable
// stacks, 50 inbox entries), or a multiple of it, saved into a folder of its own that goes with it.
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/player_script.h"
#include "core/save_account_fixture.h"
#include "core/time_manager_script.h"
#include "engine/datetime.h"
#include "engine/log.h"
#include "engine/settings.h"
#include "engine/world.h"

namespace bench_account {

namespace fs = std::filesystem;

// A folder of its own, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "kestrovane-bench-XXXXXX").string();
    if (mkdtemp(pattern.data())) folder_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    if (!folder_.empty()) fs::remove_all(folder_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return folder_; }

 private:
  fs::path folder_;
};

inline save_testing::AccountSize LargeSize(int times) {
  save_testing::AccountSize size;
  size.heroes = 130 * times;
  size.extraItems = 400 * times;
  size.consumables = 60 * times;
  size.inbox = 50 * times;
  return size;
}

// The player-state singleton of the running world, kept across scene loads, holding `times` the large account,
// saved in the folder. The world is reset first; the game's scenes are registered by the caller.
class LiveAccount {
 public:
  explicit LiveAccount(int times) {
    engine::SetLogToStderr(false);
    engine::Settings s;
    s.dataFolder = folder_.path().string();
    s.gameServer = "";
    settings_ = std::make_unique<engine::ScopedSettings>(s);
    engine::World::Reset();
    PlayerScript::Instance.reset();
    auto* go = engine::GameObject::Create("PlayerState");
    engine::GameObject::DontDestroyOnLoad(go);
    player_ = go->AddComponent<PlayerScript>();
    engine::World::Get().FlushLifecycle();
    save_testing::FillAccount(*player_, LargeSize(times));
    save_testing::SettleAccount(*player_);
    PlayerScript::SavePlayer();
  }
  ~LiveAccount() {
    engine::World::Reset();
    PlayerScript::Instance.reset();
  }
  PlayerScript& player() { return *player_; }
  const fs::path& folder() const { return folder_.path(); }

 private:
  Folder folder_;
  // The days the built-in schedule runs, without asking a time server.
  ScopedNetworkTime net_{engine::DateTime(2022, 6, 15, 10, 0)};
  engine::ScopedDeviceClock device_{engine::DateTime(2022, 6, 15, 10, 0)};
  std::unique_ptr<engine::ScopedSettings> settings_;
  PlayerScript* player_ = nullptr;
};

}  // namespace bench_account
