#pragma once
// Builds the events screen ("SelectEventBattleScene"): the list of active events, the chosen event's
// information panel, its stage rows and the shared stage details. Object paths, for tests and scripts:
#include <string>

#include "base/constants.h"

namespace events_paths {

inline const char* const kScene = Constants::EventScene.c_str();
inline constexpr const char* kTitle = "Canvas/Title";
inline constexpr const char* kEventButtons = "Canvas/Events/Viewport/Content";
std::string EventButton(const std::string& eventName);  // "<name>Event" under the event buttons
inline constexpr const char* kEventTitle = "EventTitle";     // under an event button
inline constexpr const char* kEventTimer = "Text_TimerInfo";  // under an event button
inline constexpr const char* kInfo = "Canvas/EventInfo";
std::string InfoDesign(const std::string& eventName);  // the information of that event, under the panel
inline constexpr const char* kInfoTitle = "Title";      // under a design
inline constexpr const char* kInfoClose = "Close";      // under a design
inline constexpr const char* kStageList = "Canvas/Stages";
std::string StageRow(const std::string& eventName, int stage);  // "<name><stage>" under the stage list
inline constexpr const char* kRowLabel = "Text";  // under a row
std::string RowStar(int k);                       // "Star<k>" (0 to 2) under a row
inline constexpr const char* kRowNew = "New";
inline constexpr const char* kRowCleared = "Cleared";
inline constexpr const char* kBack = "Canvas/Back";
inline constexpr const char* kHome = "Canvas/Home";
inline constexpr const char* kNoEvents = "Canvas/NoEventsPopup";
inline constexpr const char* kNoEventsClose = "Canvas/NoEventsPopup/Panel/Close";

}  // namespace events_paths

void BuildSelectEventBattleScene();
