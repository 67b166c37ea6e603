#pragma once
// The gallery: every registered scene as it is built, and every popup a scene holds shown over it, for pictures
// (--gallery) and for the layout check of the test suite. The world is made repeatable first: a fixed device and
// network clock, a fixed random seed and a known account, so two runs show the same screens.
#include <string>
#include <vector>

#include "engine/datetime.h"
#include "engine/driver.h"

namespace app {

// The date both clocks stand at while the gallery runs.
engine::DateTime GalleryDate();

// Fixes the clocks and the seed, and makes the player state the singleton from the data folder's save; with no
// save there, from the built-in fixture account (past the tutorial, named, agreements accepted), saved first.
// The data folder must be a scratch one: the scenes save as they would in play.
void PrepareGalleryWorld();
// Writes the fixture account to the data folder's save file. False when it could not be written (logged).
bool WriteGalleryAccount();

// One picture: a scene, or one popup of it.
struct GalleryShot {
  std::string scene;
  std::string popup;              // empty for the scene itself; else the popup's object name
  std::string popupPath;          // the popup root's path, for messages
  std::string root;               // where to find the popup after a fresh build: its root's name...
  std::vector<std::size_t> route;  // ...and the child index at each level below it
  // "<scene>.png" or "<scene>-<popup>.png"; a name used twice in a scene gets "-2", "-3"...
  std::string fileName;
  std::string Label() const { return popup.empty() ? scene : scene + "-" + popup; }
};

// Builds each registered scene in name order and lists it and its popups (those of the objects it keeps across
// scenes too). Each scene is built with nothing kept from the scene before but the player state, as a player
// first comes to it. A scene that does not build is left out and named in *failures with the reason.
std::vector<GalleryShot> ListGalleryShots(engine::Driver& driver, std::vector<std::string>* failures);

// Builds the shot's scene afresh (as above) with the seed reset, shows its popup (the popup and every object above it made
// active) and lets the opening animations run; a scene that moves on to another by itself meanwhile is shown as
// it stands when built.
engine::Outcome ShowGalleryShot(engine::Driver& driver, const GalleryShot& shot);

}  // namespace app
