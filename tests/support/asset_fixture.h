#pragma once
// A test asset root of our own, so record rules can be checked against templates with hand-picked values.
#include <gtest/gtest.h>

#include <string>

#include "engine/resources.h"
#include "support/temp_dir.h"

class OwnAssetsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Resources::SetAssetRoot(dir_.path()); }
  void TearDown() override { engine::Resources::SetAssetRoot({}); }

  // Writes "<folder>/<name>.json" and makes the asset index see it.
  void Asset(const std::string& folder, const std::string& name, const std::string& json) {
    dir_.Write(folder + "/" + name + ".json", json);
    engine::Resources::SetAssetRoot(dir_.path());
  }
  // Gives the sprite path a picture file ("sprites/<path>.png"; its bytes are not a real picture).
  void Picture(const std::string& path) {
    dir_.Write("sprites/" + path + ".png", "picture");
    engine::Resources::SetAssetRoot(dir_.path());
  }

 private:
  testing_support::TempDir dir_;
};
