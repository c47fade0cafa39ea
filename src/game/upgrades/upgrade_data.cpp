// Reading the upgrade screen tables and putting one screen together.
#include "game/upgrades/upgrade_data.h"

#include <algorithm>
#include <sstream>

#include "engine/log.h"
#include "game/map/scene_numbers.h"
#include "game/state/tables.h"
#include "game/upgrades/station_types.h"

namespace game::upgrades {
namespace {

// Turns four CSV tables into ready screens. read() fills the rows through the schemas, which tie
// column names to members, and shipped() keeps one copy of the result. screens() hands each scene
// row to screenOf(), which settles the kitchen first, because station names are looked up in it,
// and then gathers the tiles, icons and recommendation steps that the row refers to by set or list
// name. An unknown station costs one tile, an unknown restaurant or event the whole screen.
const platform::CsvSchema<SceneRow>& sceneSchema() {
    static const platform::CsvSchema<SceneRow> s{{"Restaurant", &SceneRow::Restaurant},
                                                 {"Event", &SceneRow::Event},
                                                 {"Stations", &SceneRow::Stations},
                                                 {"Icons", &SceneRow::Icons},
                                                 {"Reco", &SceneRow::Reco}};
    return s;
}
const platform::CsvSchema<StationRow>& stationSchema() {
    static const platform::CsvSchema<StationRow> s{
        {"Set", &StationRow::Set}, {"IdProduct", &StationRow::IdProduct}, {"Station", &StationRow::Station}};
    return s;
}
const platform::CsvSchema<IconRow>& iconSchema() {
    static const platform::CsvSchema<IconRow> s{
        {"Set", &IconRow::Set}, {"Id", &IconRow::Id}, {"Icon", &IconRow::Icon}};
    return s;
}
const platform::CsvSchema<RecoRow>& recoSchema() {
    static const platform::CsvSchema<RecoRow> s{
        {"List", &RecoRow::List}, {"Step", &RecoRow::Step}, {"Station", &RecoRow::Station}};
    return s;
}

// Splits at any whitespace; repeated blanks give no empty words, and an empty cell gives an empty
// list and so no tiles or icons.
std::vector<std::string> words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

}  // namespace

std::filesystem::path UpgradeData::defaultFolder() {
    return std::filesystem::path(KITCHORA_DATA_DIR) / "upgrades";
}

UpgradeData UpgradeData::read(const std::filesystem::path& folder) {
    UpgradeData d;
    // A table that does not read is logged by the reader and leaves its rows empty.
    (void)readTableFile(folder / "scenes.csv", sceneSchema(), d.scenes);
    (void)readTableFile(folder / "stations.csv", stationSchema(), d.stations);
    (void)readTableFile(folder / "icons.csv", iconSchema(), d.icons);
    (void)readTableFile(folder / "reco.csv", recoSchema(), d.reco);
    return d;
}

const UpgradeData& UpgradeData::shipped() {
    // Initialised once, on the first call; later changes to the files are not seen until the game
    // restarts.
    static const UpgradeData data = read();
    return data;
}

std::optional<Screen> screenOf(const UpgradeData& data, const SceneRow& row) {
    Screen s;
    // An empty Event makes this a restaurant row; otherwise the Restaurant column is ignored.
    if (row.Event.empty()) {
        s.kitchen = row.Restaurant;
        const auto scene = scenes::upgradeScene(row.Restaurant);
        if (!scene) {
            engine::log::error("upgrade screens: restaurant ", row.Restaurant, " has no upgrade scene");
            return std::nullopt;
        }
        s.scene = *scene;
        s.name = "Upgrade" + std::to_string(row.Restaurant);
    } else if (row.Event == modeName(Mode::Easter)) {
        // The only seasonal kitchen with purchase cells.
        s.kitchen = kKitchenEaster;
        s.scene = *scenes::eventUpgrade(Mode::Easter);
        s.name = "Upgrade" + row.Event;
    } else {
        engine::log::error("upgrade screens: the event \"", row.Event, "\" has no upgrade screen");
        return std::nullopt;
    }
    // Tiles follow the order of the sets in the cell, then the file order inside each set. A set
    // named twice adds its tiles twice.
    for (const std::string& set : words(row.Stations))
        for (const StationRow& r : data.stations) {
            if (r.Set != set) continue;
            const auto type = stationByName(s.kitchen, r.Station);
            if (!type) {
                engine::log::error("upgrade screens: ", s.name, " has no station \"", r.Station, "\"");
                continue;
            }
            s.tiles.push_back({r.IdProduct, *type, r.Station});
        }
    for (const std::string& set : words(row.Icons))
        for (const IconRow& r : data.icons)
            if (r.Set == set) s.icons.push_back(r);
    std::vector<const RecoRow*> steps;
    // The Reco cell is compared whole, not split into words, so a screen has one list.
    for (const RecoRow& r : data.reco)
        if (r.List == row.Reco) steps.push_back(&r);
    // Rows with equal steps keep their file order. The numbers only sort: steps 1, 2 and 5 end up
    // at positions 0, 1 and 2.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const RecoRow* a, const RecoRow* b) { return a->Step < b->Step; });
    for (const RecoRow* r : steps) s.reco.push_back(r->Station);
    return s;
}

std::vector<Screen> screens(const UpgradeData& data) {
    std::vector<Screen> out;
    // A rejected row leaves no gap, so a screen's position can differ from its row's.
    for (const SceneRow& row : data.scenes)
        if (auto s = screenOf(data, row)) out.push_back(std::move(*s));
    return out;
}

}  // namespace game::upgrades
