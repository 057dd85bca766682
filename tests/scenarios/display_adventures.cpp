// Adventures for the room display, the parser and paging scenarios.
#include "questor/authoring/adventure_writer.h"
#include "scenario.h"

namespace questor::testing {
namespace {

// A lit courtyard with a group of monsters, a lamp, an open and a closed box and a hidden ring; a
// dark cellar below; a long gallery whose description runs over several records.
Adventure display() {
  Adventure a;
  a.title = "Display";
  a.rooms = {
      Room{"Courtyard", exits_of({.north = 2, .down = 3}), 1, "A cobbled courtyard under a grey sky."},
      Room{
          "Gallery", exits_of({.south = 1}), 1,
          continued("A long gallery of portraits. Each face seems to follow you as you walk its length.", 1)},
      Room{"Cellar", exits_of({.up = 1}), 0, "A cellar."},
  };
  a.effects = {continued("The portraits are of the same stern old woman, painted at every age.", 2, true),
               "At the far end hangs an empty frame.{14}"};
  a.artifacts = {
      Artifact{"brass lamp", 10, LIGHT_SOURCE, 2, 1, {50}, "A brass lamp, dented but whole."},
      Artifact{"crate", 1, CONTAINER, 20, 1, {0, 1, 1, 5}, "An open crate."},
      Artifact{"apple", 1, EDIBLE, 1, inside(2), {2, 1, 1}, "A red apple."},
      Artifact{"strongbox", 50, CONTAINER, 30, 1, {0, 0, 0, 3}, "An iron strongbox."},
      Artifact{
          "silver ring", 100, ORDINARY, 1, embedded_in(1), {}, "A silver ring glints between the stones."},
      Artifact{"empty crate", 1, CONTAINER, 20, 2, {0, 1, 0, 5}, "A crate with nothing in it."},
  };
  a.monsters = {
      Monster{.name = "orc",
              .count = 3,
              .room = 1,
              .reaction = NEUTRAL,
              .description = "Three grim orcs lean on spears."},
      Monster{
          .name = "raven", .room = 2, .reaction = NEUTRAL, .description = "A raven watches from a frame."},
  };
  return a;
}

// Two quiet rooms: short displays that never fill a page.
Adventure plain() {
  Adventure a;
  a.title = "Plain";
  a.rooms = {Room{"Hall", exits_of({.north = 2}), 1, "A bare hall."},
             Room{"Study", exits_of({.south = 1}), 1, "A dusty study."}};
  a.artifacts = {Artifact{
      "silver ring", 100, ORDINARY, 1, embedded_in(1), {}, "A silver ring glints between the stones."}};
  a.monsters = {Monster{.name = "raven", .room = 2, .reaction = NEUTRAL, .description = "A raven."}};
  return a;
}

// The screen cleared after every command and every page pause; a room whose description runs to
// more than a page.
Adventure pager() {
  Adventure a = plain();
  a.options[3] = 1;
  a.rooms[1].description = continued("The first of many lines about the study.", 1, true);
  for (int n = 1; n <= 24; ++n)
    a.effects.push_back(n < 24 ? continued("Line " + std::to_string(n + 1) + " of the study.", n + 1, true)
                               : std::string("The last line of the study."));
  return a;
}

// A larder of four and an armoury of five first-sight artifacts: the empty lines between their
// entries are not counted, so the larder fits a page and the armoury fills it at its fifth entry.
Adventure spacing() {
  Adventure a;
  a.title = "Spacing";
  a.rooms = {Room{"Hall", exits_of({.north = 2, .east = 3}), 1, "A bare hall."},
             Room{"Larder", exits_of({.south = 1}), 1, "A cool larder."},
             Room{"Armoury", exits_of({.west = 1}), 1, "An empty armoury."}};
  const char* ordinals[] = {"first", "second", "third", "fourth", "fifth"};
  for (int n = 0; n < 4; ++n)
    a.artifacts.push_back(Artifact{
        "jar " + std::to_string(n + 1), 1, ORDINARY, 1, 2, {}, std::string("The ") + ordinals[n] + " jar."});
  for (int n = 0; n < 5; ++n)
    a.artifacts.push_back(Artifact{"sack " + std::to_string(n + 1),
                                   1,
                                   ORDINARY,
                                   1,
                                   3,
                                   {},
                                   std::string("The ") + ordinals[n] + " sack."});
  return a;
}

const bool registered = register_adventure("display", display) && register_adventure("plain", plain) &&
                        register_adventure("pager", pager) && register_adventure("spacing", spacing);

}  // namespace
}  // namespace questor::testing
