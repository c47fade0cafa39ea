// Column names of the table records.
#include "game/state/records.h"

namespace game {

// Ties the column names of each table to the members of its record. Each schema is a
// function-local static, built on the first call and shared by reference afterwards, so the
// reference stays valid for the rest of the run. A name here and the header in the table have to
// change together.
const platform::CsvSchema<GamePlay>& GamePlay::schema() {
    static const platform::CsvSchema<GamePlay> s{
        {"Levels", &GamePlay::Levels},
        {"TIME_LEVEL", &GamePlay::TIME_LEVEL},
        {"NUM_CUS", &GamePlay::NUM_CUS},
        {"STAR_1", &GamePlay::STAR_1},
        {"STAR_2", &GamePlay::STAR_2},
        {"STAR_3", &GamePlay::STAR_3},
        {"TIME_CUS_WAITING", &GamePlay::TIME_CUS_WAITING},
        {"TIME_COOK_MEAT", &GamePlay::TIME_COOK_MEAT},
        {"TIME_COOK_HOTDOG", &GamePlay::TIME_COOK_HOTDOG},
        {"TIME_COOK_SODA", &GamePlay::TIME_COOK_SODA},
        {"TIME_COOK_FRIER", &GamePlay::TIME_COOK_FRIER},
        {"TIME_COOK_CUPCAKE", &GamePlay::TIME_COOK_CUPCAKE},
        {"NUM_FOOD", &GamePlay::NUM_FOOD},
        {"isFinish", &GamePlay::isFinish},
    };
    return s;
}

// The seasonal and endless arrival records are aliases of this type, so a column changed here
// changes for all of them.
const platform::CsvSchema<TimeInitCus>& TimeInitCus::schema() {
    static const platform::CsvSchema<TimeInitCus> s{
        {"Levels", &TimeInitCus::Levels},
        {"THE_LEVEL", &TimeInitCus::THE_LEVEL},
        {"MIN_TIME", &TimeInitCus::MIN_TIME},
        {"MAX_TIME", &TimeInitCus::MAX_TIME},
    };
    return s;
}

// Shared in the same way by the seasonal and endless food tables.
const platform::CsvSchema<FOOD>& FOOD::schema() {
    static const platform::CsvSchema<FOOD> s{
        {"Levels", &FOOD::Levels},
        {"Burger", &FOOD::Burger},
        {"Hotdog", &FOOD::Hotdog},
        {"Potato", &FOOD::Potato},
    };
    return s;
}

// NameItem is the one text column among integers; the member's type decides how a cell is stored.
const platform::CsvSchema<UpgradeRecord>& UpgradeRecord::schema() {
    static const platform::CsvSchema<UpgradeRecord> s{
        {"IdProduct", &UpgradeRecord::IdProduct},
        {"Rank", &UpgradeRecord::Rank},
        {"Index", &UpgradeRecord::Index},
        {"Price", &UpgradeRecord::Price},
        {"levelUnlock", &UpgradeRecord::levelUnlock},
        {"NameItem", &UpgradeRecord::NameItem},
        {"PriceGem", &UpgradeRecord::PriceGem},
    };
    return s;
}

}  // namespace game
