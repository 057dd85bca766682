// The turn loop.
#include "questor/engine/turn_loop.h"

namespace questor {

void play_adventure(Game& g) {
  // Stand-in until the turn loop is built: the game ends here as a closed window ends it.
  end_program(g);
}

}  // namespace questor
