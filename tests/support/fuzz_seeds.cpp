/*
 * Copies the save files of a data folder into the seed folder under names hashed from their bytes,
 * passing error codes so that a failing file system call skips an entry or ends the walk instead
 * of throwing.
 */
#include "support/fuzz_seeds.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

void KeepSavesForFuzzing(const std::filesystem::path& dataFolder) {
  const char* seeds = std::getenv("KESTROVANE_FUZZ_SEEDS");
  // An empty value counts as unset.
  if (!seeds || !*seeds) return;
  constexpr std::uintmax_t kLargest = 256 * 1024;  // larger saves teach the fuzzer nothing new
  std::error_code ec;
  std::filesystem::create_directories(seeds, ec);
  for (std::filesystem::directory_iterator it(dataFolder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code e2;
    // A failed size query yields the largest possible number, so that entry is skipped too.
    if (!it->is_regular_file(e2) || it->file_size(e2) > kLargest) continue;
    if (!it->path().filename().string().starts_with("brovinta.pelgo")) continue;
    std::ifstream in(it->path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a: one seed per distinct file
    // Equal bytes give equal names, so a repeat overwrites its own copy.
    for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.save", static_cast<unsigned long long>(h));
    std::ofstream(std::filesystem::path(seeds) / name, std::ios::binary) << bytes;
  }
}

}  // namespace testing_support
