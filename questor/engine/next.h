// Where the turn loop goes on after a command: every handler ends by returning one of these.
#pragma once

namespace questor {

enum class Next {
  next_turn,        // a new turn without the monsters acting
  monsters_turn,    // the monsters act, then a new turn
  enter_room,       // the room in next_room is entered
  leave_adventure,  // the leaving sequence, or the death menu
  end_play,         // play_adventure returns: the adventure is over for this character
};

}  // namespace questor
