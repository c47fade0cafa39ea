// The cloud copy of the station levels: which local key fills each field of each restaurant's record.
#include <gtest/gtest.h>

#include "game/state/game_constan.h"
#include "support/fresh_game.h"
#include "upgrade_fixture.h"

namespace {

using game::GameConstan;

class UpgradeCloud : public ::testing::Test {
  protected:
    std::unique_ptr<platform::Store> store = testing_support::startFreshGame();
    upgrades_test::RecordingCloud cloud;
    void SetUp() override {
        game::StateServices services;
        services.store = store.get();
        services.cloud = &cloud;
        game::state::bind(services);
    }
    void TearDown() override { testing_support::endGame(); }
};

TEST_F(UpgradeCloud, FortyRecordsFromEachRestaurantsOwnKeys) {
    store->setInt("Pan1", 2);
    store->setInt("MeatUp", 3);
    store->setInt("TimeMeat", 4);
    store->setInt("CokeUp", 2);
    store->setInt("Coke2Up", 3);
    store->setInt("Soda2Up", 2);
    store->setInt("R10_BurritoUp", 3);
    store->setInt("R10_TimeTaco", 6);
    store->setInt("R40_Disk2Up", 2);
    GameConstan::SaveUpgradePlayfab();
    ASSERT_EQ(cloud.upgradeUploads.size(), 1u);
    const auto& list = cloud.upgradeUploads[0];
    ASSERT_EQ(list.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(list[static_cast<std::size_t>(i)].index, i + 1);
    // Restaurant 1's stations stand in the burrito kitchen's fields by place.
    EXPECT_EQ(list[0].Pan1Up, 2);
    EXPECT_EQ(list[0].Meat2Up, 3);
    EXPECT_EQ(list[0].TimeBurrito, 4);
    EXPECT_EQ(list[0].CokeUp, 2);
    // Restaurant 2's cola is its own key, not restaurant 1's.
    EXPECT_EQ(list[1].CokeUp, 3);
    EXPECT_EQ(list[1].Soda2Up, 2);
    EXPECT_EQ(list[9].BurritoUp, 3);
    EXPECT_EQ(list[9].TimeTaco, 6);
    EXPECT_EQ(list[39].Disk2Up, 2);
    EXPECT_EQ(list[39].Pan1Up, 0) << "a missing key reads 0";
}

TEST_F(UpgradeCloud, NothingGoesOutWithoutASignedInPlayer) {
    cloud.signedInFlag = false;
    GameConstan::SaveUpgradePlayfab();
    EXPECT_TRUE(cloud.upgradeUploads.empty());
}

}  // namespace
