// Every registered scene, and every popup it holds, as the gallery shows them: no image draws a flat coloured
// shape where a picture belongs. Panels, frames, bars and the other shapes meant to stay plain are marked so by
// their builders; anything else shown without a sprite is a stand-in a player would see.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "app/scenes.h"
#include "core/save_system.h"
#include "core/time_manager_script.h"
#include "engine/art_check.h"
#include "engine/datetime.h"
#include "engine/driver.h"
#include "engine/settings.h"
#include "engine/world.h"
#include "support/scratch_settings.h"
#include "support/temp_dir.h"

namespace {

// Popups (by path, in whichever scene holds them) that the gallery opens with no record to show (no hero, item or
// good picked): their picture slots are filled from the record in play, so here they stand empty. Only those slots
// are passed over; the rest of each popup (frames, stars, badges) is checked as everywhere.
const std::map<std::string, std::set<std::string>> kSlotsOfTheRecord = {
    {"Canvas/EnemyStats/EnemyStatsPopUp", {"Element", "Artwork"}},
    {"Canvas/HeroStatsPopUp", {"AttackType", "Element", "Artwork"}},
    {"GameManager/ShopSliderPopup", {"Currency", "Item"}},
    {"AlbumPopup/HeroPopup", {"Artwork", "Class", "Element"}},
    {"ItemPopups/ItemDetail/EnhanceResult", {"ItemImage"}},
    {"HeroPopups/HeroDetails", {"Artwork"}},
    {"ItemPopups/ItemDetail/Popup", {"Frame", "Picture"}},
    {"Popups/HeroInfo", {"ElementIcon", "Artwork", "TypeIcon"}},
};

bool IsSlotOfTheRecord(const app::GalleryShot& shot, const std::string& path) {
  const auto slots = kSlotsOfTheRecord.find(shot.popupPath);
  return slots != kSlotsOfTheRecord.end() && slots->second.count(path.substr(path.rfind('/') + 1)) > 0;
}

class ArtCheck : public ::testing::Test {
 protected:
  ArtCheck() : scoped_(testing_support::ScratchSettings(data_.path())) {
    engine::World::Reset();
  }
  ~ArtCheck() override {
    engine::World::Reset();
    SaveSystem::TurnSavingOn();
  }

 private:
  testing_support::TempDir data_;
  engine::ScopedSettings scoped_;
  engine::ScopedDeviceClock deviceClock_;
  ScopedNetworkTime networkTime_;
};

TEST_F(ArtCheck, NoSceneOrPopupShowsAStandInWhereAPictureBelongs) {
  app::RegisterGameScenes();
  engine::Driver driver;
  app::PrepareGalleryWorld();
  std::vector<std::string> failures;
  const std::vector<app::GalleryShot> shots = app::ListGalleryShots(driver, &failures);
  for (const std::string& f : failures) ADD_FAILURE() << f;
  // A stand-in built once shows in many shots: each object is named once, with the first shot that shows it.
  std::map<std::string, std::string> seen;
  for (const app::GalleryShot& shot : shots) {
    if (const engine::Outcome o = app::ShowGalleryShot(driver, shot); !o) {
      ADD_FAILURE() << shot.Label() << ": " << o.error;
      continue;
    }
    for (const engine::LayoutFault& f : engine::CheckArt())
      if (!IsSlotOfTheRecord(shot, f.path) && seen.emplace(f.path, shot.Label()).second)
        ADD_FAILURE() << shot.Label() << ": " << f.path << ": " << f.fault;
  }
}

}  // namespace
