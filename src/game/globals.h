// Every piece of the game's global state back at its first-use value, in one call: a new game and
// each test start from here, whatever areas they touch.
#pragma once

namespace game {

void resetGlobals();

}  // namespace game
