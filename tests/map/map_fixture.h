// A game whose save store is seeded as a returning player left it, with helpers to open a world map
// and reach its level buttons, and a cloud that counts what the map asks of it.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "game/map/drag_select_level.h"
#include "game/map/load_data.h"
#include "game/map/scene_numbers.h"
#include "game/state/keys.h"
#include "shell_fixture.h"

namespace map_test {

struct CloudCalls : game::CloudSync {
    bool on = true;
    int requests = 0;
    int lvlUploads = 0;
    std::vector<std::pair<std::string, int>> scores;

    bool signedIn() const override { return on; }
    void receiveUserData(std::function<void(const game::CloudUserData*)>) override { ++requests; }
    void sendScore(std::string_view statistic, int value) override {
        scores.emplace_back(std::string(statistic), value);
    }
    void saveLvl(const std::vector<game::Lvl>&) override { ++lvlUploads; }
};

class MapTest : public shell_test::Shell {
  protected:
    // "Levels" and the open restaurants 2 to openUpTo.
    void progress(int levels, int openUpTo = 1) {
        store.setInt(game::keys::kLevels, levels);
        for (int r = 2; r <= openUpTo; ++r) store.setInt(game::keys::keyRestaurant(r), 1);
    }
    void stars(int level, int count) { store.setInt(game::keys::numberStar(level), count); }

    // Opens a world's map at once; its arrival has run when this returns.
    game::LoadData& openMap(int world) {
        EXPECT_TRUE(w.loadSceneNow(game::scenes::worldMap(world))) << "world " << world;
        game::LoadData* map = game::LoadData::instance.get();
        EXPECT_NE(map, nullptr);
        EXPECT_EQ(map ? map->MAP_NR : -1, world);
        return *map;
    }

    game::DragSelectLevel& button(int level) {
        game::DragSelectLevel* b =
            game::LoadData::instance ? game::LoadData::instance->levelButton(level) : nullptr;
        EXPECT_NE(b, nullptr) << "level " << level;
        return *b;
    }

    // Play on the level screen that a level button opened.
    void tapPlay() { press("WorldMap/MapPopups/LevelScreen/Panel/Play"); }

    [[nodiscard]] bool shown(std::string_view path) {
        engine::Object* o = w.find(path);
        return o && o->activeInHierarchy();
    }

    void bindCloud(CloudCalls& cloud) {
        game::StateServices services;
        services.store = &store;
        services.world = &w;
        services.cloud = &cloud;
        game::state::bind(services);
    }
};

}  // namespace map_test
