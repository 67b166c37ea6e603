#pragma once
// Reading a whole file without exceptions. The standard streams throw from deep inside (a folder opened as a
// file, a failing disk) where nothing can catch them sensibly; these give false with a reason instead.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace engine {

// The bytes of a regular file. False, with the reason in error ("is a folder, not a file", "Permission denied",
// ...), for anything else (the caller names the path as it shows it); out is then empty. A missing file is an
// error too: ask first when that is not a fault. A file of more than maxBytes is refused before a byte of it is
// read (one that grows past it while read, when it gets there): a reader that knows how large its file can be need
// not take in whatever is there.
bool ReadWholeFile(const std::filesystem::path& path, std::vector<std::uint8_t>& out, std::string& error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());
bool ReadWholeFile(const std::filesystem::path& path, std::string& out, std::string& error,
                   std::size_t maxBytes = std::numeric_limits<std::size_t>::max());

}  // namespace engine
