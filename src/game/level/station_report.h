// What a station did, told to the level: the level shows it (the top bar's goal and XP), so a station
// never writes another object's texts.
#pragma once

namespace game {

struct StationReport {
    bool coinsChanged = false;  // the level's coins moved (a bin penalty, a sale)
    int xpChange = 0;           // XP won or lost by the station's act
};

}  // namespace game
