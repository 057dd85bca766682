// The sample adventure's folder as a player gets it.
#include "samples/demo/sample_folder.h"

#include <string>

#include "samples/demo/demo_adventure.h"

namespace questor::demo {

namespace {

// The hero as the sample ships it, under a name the game never reads.
const std::string SHIPPED_HERO = "NEW-MEAT.SHIPPED";

// The game ends every adventure by deleting the hero and starting "OPR_SA" in its folder. A POSIX
// shell is all the stand-in asks of the player's machine.
// clang-format off
const std::string STAND_IN = R"sh(#!/bin/sh
# Stands in for the gaming system's main program beside the sample adventure: the game starts it
# when the adventure ends, having deleted the hero, and it lays the sample's hero out again.
cd "$(dirname "$0")" || exit 1
# Renamed into place whole, so that the game never finds half a hero.
cp )sh" + SHIPPED_HERO + R"sh( NEW-MEAT.new && mv -f NEW-MEAT.new NEW-MEAT || exit 1
if [ -t 1 ]; then
  echo "Your hero is back in the Main Hall; the next start plays the adventure again."
fi
)sh";
// clang-format on

}  // namespace

void write_sample(const std::filesystem::path& folder) {
  using std::filesystem::perms;
  const authoring::Adventure sample = demo_adventure();
  authoring::write_adventure(sample, folder);
  authoring::write_file(folder / SHIPPED_HERO, authoring::character_record(*sample.character));
  authoring::write_file(folder / "OPR_SA", STAND_IN);
  std::filesystem::permissions(folder / "OPR_SA", perms::owner_all | perms::group_read | perms::group_exec |
                                                      perms::others_read | perms::others_exec);
}

}  // namespace questor::demo
