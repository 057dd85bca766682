// The demo adventure, "The Lamplighter's Tower": a beacon tower on the fen whose keeper has gone
// missing, with goblins on the stair and his apprentice in chains at the top.
#include "samples/demo/demo_adventure.h"

namespace questor::demo {

using namespace questor::authoring;

namespace {

// Room N is entry N - 1 of this list, so the entries must keep the order of DemoRoom: REED_GATE is
// 1 and stands first, JETTY is 9 and stands last. An exit works one way, so a two-way passage is
// written in both rooms: the causeway's ne names EEL_HUT and the hut's sw names CAUSEWAY. The
// tower door stands in one direction: north from the yard goes through_door(TOWER_DOOR), while
// south from the hall names TOWER_YARD directly. The hall and the cellar split their text:
// continued() ends it with a marker, *004 and **005, for the effect that holds the rest.
std::vector<Room> rooms() {
  return {
      {.name = "Reed Gate",
       .exits = exits_of({.north = CAUSEWAY, .south = WAY_OUT}),
       .description = "You stand at a gap in a wall of reeds taller than a rider. A causeway of black planks "
                      "runs north across the fen toward a crooked stone tower. The road south leads back to "
                      "the world, and out of this adventure."},
      {.name = "Plank Causeway",
       .exits = exits_of({.north = TOWER_YARD, .south = REED_GATE, .ne = EEL_HUT, .nw = JETTY}),
       .description = "The planks sway over dark water and the frogs fall silent as you pass. North, the "
                      "causeway reaches the tower; a path of tussocks wanders northeast to a smoking hut, "
                      "and a jetty lies to the northwest."},
      {.name = "Tower Yard",
       .exits = exits_of({.north = through_door(TOWER_DOOR), .south = CAUSEWAY, .west = FALLEN_SHED}),
       .description = "A yard of cracked flagstones rings the foot of the tower, whose great door faces you "
                      "to the north. West, a shed has slumped against the wall; the causeway lies south."},
      {.name = "Tower Hall",
       .exits = exits_of({.south = TOWER_YARD, .up = LAMP_ROOM, .down = CELLAR}),
       .description = continued("A round hall fills the base of the tower, lit grey through arrow slits. A "
                                "stair winds up into the tower, and an open trapdoor shows steps going down.",
                                4)},
      {.name = "Fallen Shed",
       .exits = exits_of({.east = TOWER_YARD}),
       .description = "Half the roof of this shed has fallen in. Rotten nets, broken oars and a heap of "
                      "slates cover the floor. The only way out is east, back to the yard."},
      {.name = "Lamp Room",
       .exits = exits_of({.down = TOWER_HALL}),
       .description = "The top of the tower is one round room of glass and iron. The great beacon lamp "
                      "stands cold in its cradle, and the fen stretches grey to every horizon. The stair "
                      "leads down."},
      {.name = "Eel-Fisher's Hut",
       .exits = exits_of({.sw = CAUSEWAY}),
       .description = "A low hut of turf and driftwood, thick with smoke and the smell of fish. Eels hang "
                      "in rows from the rafters. A path leads back southwest to the causeway."},
      {.name = "Cellar",
       .exits = exits_of({.up = TOWER_HALL}),
       .light = 0,
       .description = continued("Cold steps end in a vaulted cellar that smells of lamp oil and wet earth. "
                                "Casks line the walls.",
                                5, true)},
      {.name = "Jetty",
       .exits = exits_of({.se = CAUSEWAY}),
       .description = "A jetty of grey timber juts into open water. A flat-bottomed boat is tied to a post "
                      "below an empty lantern hook. The causeway lies back to the southeast."},
  };
}

// Artifact N is entry N - 1, in the order of DemoArtifact. The meaning of the numbers in extra
// depends on type, so change the two together. Some facts stand in two places and must agree: the
// chest's 2 items are the iron key and the pouch, both placed inside(SEA_CHEST); the cleaver is
// carried_by(FEN_GOBLIN) and is also that goblin's weapon in monsters(); the logbook's first
// effect 1 and its 3 effects cover entries 1 to 3 of effects(). The bound apprentice names the
// brass key, which her guard carries, and the monster she is freed as.
std::vector<Artifact> artifacts() {
  return {
      {.name = "tower door",
       .type = DOOR,
       .weight = FIXED,
       .location = TOWER_YARD,
       .extra = {/* leads to */ TOWER_HALL, /* key */ IRON_KEY, /* closed */ 1, /* hidden */ 0},
       .description = "A door of tarred oak bound with iron, tall enough for a cart. A heavy lock sits "
                      "below its ring handle."},
      {.name = "iron key",
       .value = 5,
       .location = inside(SEA_CHEST),
       .description = "A long iron key, black with age, its bow shaped like a flame."},
      {.name = "sea chest",
       .value = 20,
       .type = CONTAINER,
       .weight = FIXED,
       .location = FALLEN_SHED,
       .extra = {/* key */ 0, /* open */ 0, /* items inside */ 2, /* holds */ 4},
       .description = "A sailor's chest of salt-grey wood, half buried under the nets. Its lid is shut, "
                      "but there is no lock."},
      {.name = "pouch of coins",
       .value = 40,
       .weight = 2,
       .location = inside(SEA_CHEST),
       .description = "A leather pouch heavy with old copper and a few silver pieces stamped with a "
                      "lighthouse."},
      {.name = "tin lantern",
       .value = 10,
       .type = LIGHT_SOURCE,
       .weight = 3,
       .location = FALLEN_SHED,
       .extra = {/* turns of light */ 60},
       .description = "A dented tin lantern with a little oil sloshing in its well. It will not burn "
                      "forever."},
      {.name = "keeper's logbook",
       .value = 5,
       .type = READABLE,
       .weight = 2,
       .location = TOWER_HALL,
       .extra = {/* first effect */ 1, /* effects */ 3, /* open */ 0},
       .description = "A thick book bound in oilcloth and tied shut with a cord. The lamplighter kept his "
                      "log in it."},
      {.name = "smoked eel",
       .value = 2,
       .type = EDIBLE,
       .location = EEL_HUT,
       .extra = {/* heals */ 3, /* bites */ 3, /* open */ 1},
       .description = "A whole eel, smoked until it is as dark as a boot. It smells better than it looks."},
      {.name = "blue phial",
       .value = 30,
       .type = DRINKABLE,
       .location = CELLAR,
       .extra = {/* heals */ 12, /* swallows */ 2, /* open */ 0},
       .description = "A stoppered phial of blue glass. The liquid inside glimmers, and the label reads "
                      "HEALING in a careful hand."},
      {.name = "boat hook",
       .value = 15,
       .type = WEAPON,
       .weight = 6,
       .location = JETTY,
       .extra = {/* odds */ 5, SPEAR, /* dice */ 1, /* sides */ 6},
       .description = "A long ash pole with an iron hook and spike at its end. Clumsy, but it keeps trouble "
                      "at a distance."},
      {.name = "rusty hatchet",
       .value = 10,
       .type = WEAPON,
       .weight = 4,
       .location = TOWER_YARD,
       .extra = {/* odds */ 0, AXE, /* dice */ 1, /* sides */ 6},
       .description = "A woodsman's hatchet, orange with rust, left stuck in a chopping block."},
      {.name = "fowler's sling",
       .value = 8,
       .type = WEAPON,
       .location = EEL_HUT,
       .extra = {/* odds */ 10, MISSILE, /* dice */ 1, /* sides */ 4},
       .description = "A leather sling for knocking down ducks, with a handful of smooth stones."},
      {.name = "jagged cleaver",
       .value = 12,
       .type = WEAPON,
       .weight = 5,
       .location = carried_by(FEN_GOBLIN),
       .extra = {/* odds */ 0, AXE, /* dice */ 1, /* sides */ 8},
       .description = "A butcher's cleaver with a blade notched like a saw. Goblins are not careful with "
                      "their tools."},
      {.name = "small brass key",
       .value = 1,
       .location = carried_by(FEN_GOBLIN),
       .description = "A small brass key on a loop of greasy string, the kind that fits a set of "
                      "shackles."},
      {.name = "bound apprentice",
       .type = BOUND_MONSTER,
       .weight = 50,
       .location = LAMP_ROOM,
       .extra = {/* freed as */ WENNA, /* key */ BRASS_KEY, /* guard */ FEN_GOBLIN, 0},
       .description = "A young woman in a soot-stained apron sits chained to the iron cradle of the "
                      "beacon. Her eyes go from you to the goblin and back."},
      {.name = "silver candelabrum",
       .value = 150,
       .weight = 8,
       .location = CELLAR,
       .description = "A branched candlestick of heavy silver, tarnished black. It was never meant for a "
                      "cellar."},
      {.name = "beacon crystal",
       .value = 400,
       .weight = 3,
       .location = LAMP_ROOM,
       .description = "A crystal as big as a fist, cut with a hundred faces, that once sat at the heart of "
                      "the beacon. It gathers the daylight and glows a soft gold.{14}"},
      {.name = "keeper's ring",
       .value = 120,
       .location = embedded_in(CELLAR),
       .description = "A heavy gold ring set with a chip of amber, hidden behind a loose brick. A little "
                      "flame is cut into its face."},
  };
}

// Monster N is entry N - 1, in the order of DemoMonster, because artifacts() refers to monsters by
// these numbers: FEN_GOBLIN carries two items and guards the apprentice, and WENNA is the monster
// she is freed as. Wenna therefore exists twice, as the bound artifact in the lamp room and as
// this entry, which waits in room 0 so that she isn't met in both forms. A field left out takes
// the default from the declaration of Monster, so the eel-fisher's entry, for one, relies on
// defaults for his armour and weapon. Designated fields must keep their declared order or the code
// won't compile.
std::vector<Monster> monsters() {
  return {
      {.name = "fen goblin",
       .hardiness = 14,
       .agility = 10,
       .courage = 80,
       .room = LAMP_ROOM,
       .armour = 1,
       .weapon = CLEAVER,
       .natural_dice = 1,
       .natural_sides = 3,
       .reaction = HOSTILE,
       .description = "A wiry goblin with mud-green skin and a mouth full of needle teeth. It hisses and "
                      "hefts a jagged cleaver."},
      {.name = "eel-fisher",
       .hardiness = 16,
       .agility = 9,
       .courage = 40,
       .room = EEL_HUT,
       .reaction = NEUTRAL,
       .description = "A stooped old man in oilskins mends a trap by the fire. He glances up, grunts, and "
                      "goes back to his work."},
      {.name = "grey hound",
       .hardiness = 12,
       .agility = 14,
       .courage = 100,
       .room = REED_GATE,
       .weapon_use = 1,
       .natural_sides = 6,
       .reaction = FRIENDLY,
       .description = "A lean grey hound with a torn ear sits by the path. It thumps its tail, rises and "
                      "comes to your side as if it had been waiting for you."},
      {.name = "ferryman",
       .hardiness = 15,
       .agility = 11,
       .courage = 60,
       .room = JETTY,
       .reaction = undecided(50),
       .description = "A broad man in a patched coat sits in the boat, coiling a rope. He looks you over "
                      "slowly, making up his mind about you."},
      {.name = "Wenna",
       .hardiness = 10,
       .agility = 12,
       .courage = 70,
       .room = 0,  // in chains until freed
       .weapon = -1,
       .natural_sides = 3,
       .reaction = FRIENDLY,
       .description = "Wenna, the lamplighter's apprentice, rubs her wrists and looks about for something "
                      "to fight with. She means to stay at your side."},
  };
}

// Effects are numbered from 1 by their place here, and other builders hold those numbers as plain
// integers: the logbook's extra starts at 1 and runs for 3, and rooms() passes 4 and 5 to
// continued(). An effect added at the end disturbs nothing, but one put in the middle shifts the
// later numbers, and these references must follow. Neighbouring literals join into one string, so
// the comma alone ends an effect; losing the one after "little drawn flame." would merge two
// entries and turn effect 5 into effect 4. Each text goes into one description record, which holds
// 255 bytes.
std::vector<std::string> effects() {
  return {
      // 1 .. 3: the logbook
      "The early pages are neat lists: oil delivered, wicks trimmed, ships sighted and safely past the "
      "shoals. Each night is signed with a little drawn flame.",
      "The later entries grow short and shaky. 'Scratching under the cellar floor again. Wenna says it is "
      "rats. It is not rats.'",
      "The last entry is a scrawl: 'Goblins on the stair. I have hidden my ring where the dark keeps it. "
      "Whoever finds this, see Wenna safe.'",
      // 4: the rest of the tower hall
      "Soot streaks the walls above a cold hearth, and a table lies on its side. Whoever kept this tower "
      "left in a hurry, or did not leave at all. The yard is south.",
      // 5: the rest of the cellar, straight after its first lines
      "Something has gnawed the casks, and oily footprints lead to a corner where the bricks look newer "
      "than the rest. The steps lead up.",
  };
}

// The writer numbers the answers in one run across the hints, so nothing here carries a number:
// the first hint gets answer 1, and the second gets answers 2 and 3, listed in the hint directory
// as 1,1 and 2,2. Within a list of answers the comma separates records while neighbouring literals
// join, so each hint's wrapped lines need care. The wording depends on the other builders: the
// first hint holds while the iron key lies in the chest in the shed west of the yard, the second
// while the goblin guards the apprentice and carries the brass key.
std::vector<Hint> hints() {
  return {
      {.question = "How do I get into the tower?",
       .answers = {"The tower door is locked, but its key is not far away. Look among the ruins just west "
                   "of the yard, and open what you find there."}},
      {.question = "How can I set the apprentice free?",
       .answers =
           {"Her chains have a lock of their own, and the goblin watching her will not let you near "
            "them while it lives.",
            "Defeat the goblin, take the small brass key it leaves behind, then FREE the apprentice."}},
  };
}

// This character takes the place of the writer's default_character() in the NEW-MEAT file. The
// ability lists are positional, so their order matters: the weapon values run axe, missile, club,
// spear, sword, and the 25 at the end belongs to SWORD, the class of both weapons below. Two of
// the four weapon slots are filled, and the others keep the defaults of their type. The opening
// braces of weapons stand for the std::array, the plain array within it and the first weapon. A
// name may take 40 bytes and a weapon name 20; a longer one makes the writer throw.
Character hero() {
  return {.name = "Ysolde Brannock",
          .hardiness = 20,
          .agility = 14,
          .charisma = 13,
          .spell_ability = {/* blast */ 25, /* heal */ 30, /* speed */ 15, /* power */ 10},
          .weapon_ability = {/* axe */ 5, /* missile */ 5, /* club */ 10, /* spear */ 10, /* sword */ 25},
          .armour_expertise = 10,
          .sex = 1,
          .gold = 150,
          .armour_code = 3,  // leather armour and a shield
          .weapons = {{{.name = "sword", .odds = 10, .weapon_class = SWORD, .dice = 1, .sides = 8},
                       {.name = "dagger", .odds = 15, .weapon_class = SWORD, .dice = 1, .sides = 4}}}};
}

}  // namespace

// Joins the builders into one value, new on each call, so a caller may change its copy freely. The
// builders don't call each other and agree through the shared enums and effect numbers alone,
// which the compiler can't check against the order of the lists. Settings not named here, such as
// the direction count and the game directory, keep the defaults of Adventure. A continuation
// number outside 0 to 999 throws here, an overlong text later in write_adventure(); main calls
// both inside its try block.
Adventure demo_adventure() {
  return {.title = "The Lamplighter's Tower",
          .rooms = rooms(),
          .artifacts = artifacts(),
          .monsters = monsters(),
          .effects = effects(),
          .hints = hints(),
          .character = hero()};
}

}  // namespace questor::demo
