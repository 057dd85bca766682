// The sample adventure's folder as a player gets it.
#pragma once

#include <filesystem>

namespace questor::demo {

// Lays out the sample adventure in the folder, over what is there, with a copy of its hero and,
// standing in for the gaming system's main program "OPR_SA", a script that lays that hero out
// again when the adventure ends, so that the next start plays it anew.
void write_sample(const std::filesystem::path& folder);

}  // namespace questor::demo
