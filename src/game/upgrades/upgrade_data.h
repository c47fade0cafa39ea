// The tables behind the upgrade screens (data/upgrades): which screens exist, their tiles, the station
// pictures and the recommendation orders. Read once; a table that does not read logs and gives no rows.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::upgrades {

struct SceneRow {
    int Restaurant = 0;
    std::string Event, Stations, Icons, Reco;
};
struct StationRow {
    std::string Set;
    int IdProduct = 0;
    std::string Station;
};
struct IconRow {
    std::string Set, Id, Icon;
};
struct RecoRow {
    std::string List;
    int Step = 0;
    std::string Station;
};

struct UpgradeData {
    std::vector<SceneRow> scenes;
    std::vector<StationRow> stations;
    std::vector<IconRow> icons;
    std::vector<RecoRow> reco;

    [[nodiscard]] static std::filesystem::path defaultFolder();
    [[nodiscard]] static UpgradeData read(const std::filesystem::path& folder = defaultFolder());
    // The game's copy, read on first use.
    [[nodiscard]] static const UpgradeData& shipped();
};

// One screen as the builder uses it.
struct ScreenTile {
    int idProduct = 0;
    int type = 0;
    std::string station;
};
struct Screen {
    int kitchen = 0;  // 1 to 40, or the Easter kitchen
    int scene = 0;
    std::string name;  // "Upgrade7", "UpgradeEaster"
    std::vector<ScreenTile> tiles;
    std::vector<IconRow> icons;
    // Per step the station it tests; a name the kitchen does not have is kept, so checks can name it.
    std::vector<std::string> reco;
};

// The screen of a scene row; none (logged) for a row naming no restaurant or event with a scene.
// Station rows with names the kitchen does not know are logged and left out.
[[nodiscard]] std::optional<Screen> screenOf(const UpgradeData& data, const SceneRow& row);
[[nodiscard]] std::vector<Screen> screens(const UpgradeData& data);

}  // namespace game::upgrades
