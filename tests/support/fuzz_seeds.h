#pragma once
// The saves the tests write become the seeds of the save fuzzer: with KESTROVANE_FUZZ_SEEDS set to a folder, the
// save fixtures copy every save file of their data folder there (named by content, so repeats collapse) before
// the folder goes. Without the variable nothing happens.
#include <filesystem>

namespace testing_support {

void KeepSavesForFuzzing(const std::filesystem::path& dataFolder);

}  // namespace testing_support
