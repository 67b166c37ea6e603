/*
 * Checks an address's scheme and bytes, then passes it to a replaceable opener if one is set, else
 * to xdg-open as a child process. OpenExternalLink refuses before either runs, so a replacement
 * sees only addresses that passed IsOpenableLink. The replacement lives in one process-wide slot,
 * read and written without a lock.
 */
#include "engine/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <vector>

extern char** environ;

namespace engine {

namespace {

LinkOpener& Opener() {
  static LinkOpener opener;
  return opener;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

// Starts xdg-open with the address as its one argument; no shell ever sees the address.
bool DesktopOpen(const std::string& address, std::string* error) {
  std::vector<char> program{'x', 'd', 'g', '-', 'o', 'p', 'e', 'n', '\0'};
  std::vector<char> arg(address.begin(), address.end());
  arg.push_back('\0');
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns its error number instead of setting errno, hence strerror(rc) below.
  const int rc = posix_spawnp(&pid, program.data(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    if (error) *error = std::string("cannot start xdg-open: ") + std::strerror(rc);
    return false;
  }
  int status = 0;
  // Blocks the caller until xdg-open exits; a nonzero exit status or death by a signal counts as
  // failure.
  if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    if (error) *error = "xdg-open could not open " + address;
    return false;
  }
  return true;
}

}  // namespace

bool IsOpenableLink(const std::string& address) {
  const bool scheme = StartsWith(address, "http://") || StartsWith(address, "https://") ||
                      StartsWith(address, "market://");
  if (!scheme) return false;
  // Unsigned, because as a signed char a UTF-8 byte from 0x80 up would be negative and refused as
  // a control character.
  for (unsigned char c : address)
    if (c < 0x20 || c == 0x7F) return false;
  return true;
}

bool OpenExternalLink(const std::string& address, std::string* error) {
  if (!IsOpenableLink(address)) {
    if (error) *error = address.empty() ? "no address to open" : "not a web or store address: " + address;
    return false;
  }
  if (Opener()) return Opener()(address, error);
  return DesktopOpen(address, error);
}

void SetLinkOpener(LinkOpener opener) { Opener() = std::move(opener); }

}  // namespace engine
