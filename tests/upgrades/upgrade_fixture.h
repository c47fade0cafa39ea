// A whole game over a memory store with a recording cloud, and helpers to open an upgrade screen, find
// its tiles and popup, tap and run time.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/world.h"
#include "game/app.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/upgrades/purchase_popup.h"
#include "game/upgrades/upgrade_tile.h"
#include "platform/store.h"

namespace upgrades_test {

struct RecordingCloud : game::CloudSync {
    bool signedInFlag = true;
    std::vector<std::pair<std::string, std::string>> userData;
    std::vector<std::vector<game::Upgrade>> upgradeUploads;
    bool signedIn() const override { return signedInFlag; }
    void sendUserData(std::string_view name, std::string_view value) override {
        userData.emplace_back(std::string(name), std::string(value));
    }
    void saveUpgrades(const std::vector<game::Upgrade>& list) override { upgradeUploads.push_back(list); }
    [[nodiscard]] int sent(std::string_view name) const {
        int n = 0;
        for (const auto& [k, v] : userData) n += k == name;
        return n;
    }
};

class UpgradeScreen : public ::testing::Test {
  protected:
    game::App app{platform::makeMemoryStore()};
    engine::World& w = app.world();
    platform::Store& store = app.store();
    RecordingCloud cloud;

    void SetUp() override {
        game::StateServices services;
        services.store = &store;
        services.cloud = &cloud;
        services.world = &w;
        game::state::bind(services);
    }

    // The upgrade screen of a restaurant (or Easter), with the level number its opener leaves, after
    // the tiles' loads.
    void open(int restaurant, int level) {
        game::GameSetting::Num_Levels = level;
        const auto scene = restaurant == game::kKitchenEaster ? game::scenes::eventUpgrade(game::Mode::Easter)
                                                              : game::scenes::upgradeScene(restaurant);
        ASSERT_TRUE(scene);
        ASSERT_TRUE(w.loadSceneNow(*scene));
        run(0.2);
    }

    void run(double seconds) { w.advance(seconds); }

    [[nodiscard]] game::upgrades::UpgradeTile& tile(int idProduct) {
        for (auto* t : w.findObjectsOfType<game::upgrades::UpgradeTile>(true))
            if (t->idProduct == idProduct) return *t;
        ADD_FAILURE() << "no tile " << idProduct;
        return *w.findObjectOfType<game::upgrades::UpgradeTile>(true);
    }
    [[nodiscard]] game::PurchasePopup& popup() { return *w.findObjectOfType<game::PurchasePopup>(true); }
    [[nodiscard]] bool popupShown() { return popup().object().activeInHierarchy(); }
    [[nodiscard]] bool shown(game::upgrades::UpgradeTile& t, std::string_view child) {
        engine::Object* o = t.object().find(child);
        return o && o->activeInHierarchy();
    }

    // Taps a tile and lets the popup slide in.
    void tap(int idProduct) {
        tile(idProduct).onPointerDown({});
        run(0.2);
    }
    void buy() {
        popup().Upgrade();
        run(1);
    }
};

}  // namespace upgrades_test
