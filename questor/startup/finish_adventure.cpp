// Clearing the saved games and the character file, then starting "OPR_SA".
#include "questor/startup/finish_adventure.h"

#include "questor/startup/database.h"

namespace questor {

void finish_adventure(Game& g) {
  file_close_all(g);
  file_open(g, 1, "GAMEDIR.DAT", FileMode::OUTPUT);
  file_write_item(g, 1, Real(-1));
  for (int slot = 1; slot <= 5; ++slot) file_write_item(g, 1, "(none)");
  file_close_all(g);
  for (int slot = 1; slot <= 5; ++slot) {
    g.message_text = "GAME" + std::to_string(slot) + ".SAV";
    // Writing the file first means the delete never meets a missing one.
    file_open(g, 1, g.message_text, FileMode::OUTPUT);
    file_write_item(g, 1, "ARGH!");
    file_close_all(g);
    file_delete(g, g.message_text);
  }
  file_open(g, 1, "NEW-MEAT", FileMode::RECORDS, CHARACTER_RECORD_LENGTH);
  g.character_buffer = file_read_record(g, 1, 1);
  file_close_all(g);
  file_delete(g, "NEW-MEAT");
  start_program(g, "OPR_SA");
  // Only an error screen that lets the program go on gets here; nothing is left to do.
  end_program(g);
}

}  // namespace questor
