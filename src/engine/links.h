#pragma once
// Opening an external link (the store page, the makers' page) without a shell: only http, https and market
// addresses are passed on, to the desktop's opener started with the address as its one argument. Tests put a
// fake opener in place.
#include <functional>
#include <string>

namespace engine {

// The application's identifier, as the store page names it.
inline constexpr const char* kApplicationIdentifier = "com.kestrovane.game";

// True when the address is one the game may hand to an opener: http://, https:// or market://, with no
// control characters.
bool IsOpenableLink(const std::string& address);

// Hands the address to the opener. False, with the reason, when it is not an openable address or no opener
// could be started.
bool OpenExternalLink(const std::string& address, std::string* error = nullptr);

// Replaces the opener (null: the desktop's "xdg-open"); it returns false with a reason when it cannot open.
using LinkOpener = std::function<bool(const std::string& address, std::string* error)>;
void SetLinkOpener(LinkOpener opener);

}  // namespace engine
