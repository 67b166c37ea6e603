#pragma once
// The lobby's rules, stated without a scene: whether its opening runs the rollover check, and the upload of
// the queued transaction records.
#include <functional>
#include <string>
#include <string_view>

class PlayerScript;

// Records of this many UTF-16 code units or more are dropped unsent.
inline constexpr std::size_t kLongestShoppingRecord = 239;

// The text's length in UTF-16 code units (a character outside the Basic Multilingual Plane counts two, a bad
// piece of UTF-8 one: the U+FFFD it is sent as).
std::size_t Utf16Length(std::string_view utf8);

// Network time not obtained in this run, or the running clock's calendar date differs from the date the daily
// reset last ran.
bool LobbyNeedsRolloverCheck(const PlayerScript& player);

// Posts the queued records in order through post (true: sent). A record of 240 UTF-16 units or more is dropped
// without posting. The first failed post stops the run: that record and the later ones stay queued. False when
// the queue is empty, network time was not obtained, or a post failed; true when every record was handled.
bool SendQueuedShoppingData(PlayerScript& player, const std::function<bool(const std::string&)>& post);
