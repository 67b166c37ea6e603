#include "engine/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {
namespace {

template <class Buffer>
bool ReadInto(const std::filesystem::path& path, Buffer& out, std::string& error) {
  out.clear();
  auto fail = [&](const std::string& why) {
    out.clear();
    error = path.string() + ": " + why;
    return false;
  };
  // Without blocking: a pipe put where a file should be must not hang the game.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return fail(std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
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
  out.reserve(static_cast<std::size_t>(st.st_size));
  char chunk[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return fail(std::string("cannot be read: ") + std::strerror(err));
    }
    out.insert(out.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

}  // namespace

bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error) {
  return ReadInto(path, out, error);
}

bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error) {
  return ReadInto(path, out, error);
}

}  // namespace engine
