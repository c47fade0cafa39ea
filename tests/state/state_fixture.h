// A fresh game state per test: a memory store, recording neighbours, and both static records reset.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"

namespace state_test {

// Supplies the surroundings for the state tests: fakes that append each call to a list or raise a
// counter, a clock that stands still, and a base class that plugs them into the game state. A test
// acts on the static game state, which reaches the fakes through the bound services, and then
// reads the lists. The player starts signed out, so a test about uploads has to set the flag
// itself.
struct RecordingCloud : game::CloudSync {
    bool signedInFlag = false;
    std::vector<std::pair<std::string, std::string>> userData;
    std::vector<std::pair<std::string, int>> scores;
    std::vector<std::vector<game::Collectible>> collectibleUploads;
    std::vector<std::vector<game::UnlockedRestaurant>> restaurantUploads;
    std::vector<std::vector<game::Lvl>> lvlUploads;

    bool signedIn() const override { return signedInFlag; }
    void sendUserData(std::string_view name, std::string_view value) override {
        // The views may end with the call, so the text is copied into strings that the test can
        // read later.
        userData.emplace_back(std::string(name), std::string(value));
    }
    void sendScore(std::string_view statistic, int value) override {
        scores.emplace_back(std::string(statistic), value);
    }
    void saveCollectibles(const std::vector<game::Collectible>& list) override {
        collectibleUploads.push_back(list);
    }
    void saveUnlockedRestaurants(const std::vector<game::UnlockedRestaurant>& list) override {
        restaurantUploads.push_back(list);
    }
    void saveLvl(const std::vector<game::Lvl>& list) override { lvlUploads.push_back(list); }
};

struct RecordingLeaderboard : game::CoinLeaderboard {
    std::vector<int> scores;
    void reportScore(int amount) override { scores.push_back(amount); }
};

struct RecordingHeartRefill : game::HeartRefill {
    int starts = 0;
    void start() override { ++starts; }
};

struct RecordingTopBar : game::MapTopBarHook {
    int refreshes = 0;
    void updateCoinGem() override { ++refreshes; }
};

struct RecordingAchievements : game::AchievementsHook {
    std::vector<std::pair<std::string, float>> updates;
    void AchievementsUpdate(std::string_view id, float value) override {
        updates.emplace_back(std::string(id), value);
    }
};

struct FixedClock : game::Clock {
    // Taken once when the fixture is built and fixed from then on; a test moves time by assigning
    // to it.
    std::chrono::system_clock::time_point at = std::chrono::system_clock::now();
    std::chrono::system_clock::time_point now() const override { return at; }
};

class StateTest : public ::testing::Test {
  protected:
    // The services hold plain pointers to the members below, and the static records are reset once
    // the new store is bound. RecordingTopBar and RecordingAchievements are not connected here, so
    // a test that wants them must do so itself.
    void SetUp() override {
        store = platform::makeMemoryStore();
        game::StateServices services;
        services.store = store.get();
        services.clock = &clock;
        services.cloud = &cloud;
        services.leaderboard = &leaderboard;
        services.heartRefill = &heartRefill;
        services.device = &device;
        game::state::bind(services);
        game::GameConstan::reset();
        game::GameSetting::reset();
    }
    void TearDown() override {
        // Unbinds while the members still exist; otherwise the global state would keep pointers
        // into a destroyed fixture.
        game::state::bind({});
        game::GameConstan::reset();
        game::GameSetting::reset();
    }

    std::unique_ptr<platform::Store> store;
    FixedClock clock;
    RecordingCloud cloud;
    RecordingLeaderboard leaderboard;
    RecordingHeartRefill heartRefill;
    engine::FixedDevice device;
};

}  // namespace state_test
