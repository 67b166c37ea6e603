/*
 * Reads a regular file whole into a byte vector or a string and reports failure by its result and
 * a reason. Both overloads share ReadInto, which opens the path, checks kind and size on the open
 * descriptor, then appends chunks until the end.
 */
#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

template <class Buffer>
bool ReadInto(const std::filesystem::path& path, Buffer& out, std::string& error, std::size_t maxBytes) {
  out.clear();
  auto fail = [&](const std::string& why) {
    out.clear();
    error = why;
    return false;
  };
  // Without blocking: a pipe put where a file should be must not hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    // Saved first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    return fail(std::strerror(err));
  }
  if (S_ISDIR(st.st_mode)) {
    ::close(fd);
    return fail("is a folder, not a file");
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return fail("is not a regular file");
  }
  auto tooLarge = [&](const std::string& size) {
    ::close(fd);
    return fail(size + ", more than the " + std::to_string(maxBytes) + " bytes this file can be; not read");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge("is " + std::to_string(st.st_size) + " bytes");
  // Only a hint: the loop below reads to the real end, even if the size has changed since.
  out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      // A signal interrupted the call before it read anything, so it is simply repeated.
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(std::string("cannot be read: ") + std::strerror(err));
    }
    // out never holds more than maxBytes, so the subtraction cannot wrap, where a sum could with
    // the largest limit. With a limit of 100 and 90 held, 11 more are refused.
    if (static_cast<std::size_t>(n) > maxBytes - out.size()) return tooLarge("grew while read");
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes) {
  return ReadInto(path, out, error, maxBytes);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error, std::size_t maxBytes) {
  return ReadInto(path, out, error, maxBytes);
}

}  // namespace engine
