// Every shipped scene, built as the game builds it: no component reference names nothing, no reference
// field is left out of a layout unless it is one of the few optional ones below, every component type
// has a factory and every template a layout names is in the pool.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "engine/log.h"
#include "engine/world.h"
#include "game/layout/component_registry.h"
#include "headless/driver.h"

namespace {

using game::layout::ReferenceAudit;

using Field = std::pair<std::string, std::string>;

// Component type and field that a layout may leave out: the component works without it.
const std::set<Field> kOptional = {
    // Found on their own when left out: the map controller of the scene, the level's tutorial.
    {"MyMapChestBox", "loadData"},
    {"MyRewardNotReady", "loadData"},
    {"myRewardsGems", "loadData"},
    {"UnlockedNewRestaurant", "loadData"},
    {"WorldMenu", "loadData"},
    {"GoalPopup", "tutorial"},
    // May be unset: the newsletter button's reward object, a level without a tutorial overlay, a scene
    // with nothing to hide on tablets.
    {"SubscribeNewsletter", "reward"},
    {"IpadGameplay", "tutorial"},
    {"IpadGameplay", "hideThisOnIpads"},
    // Stations and dishes a kitchen does not have (restaurant 1's fields on a burrito kitchen and back).
    {"GameManage", "Item1"},
    {"GameManage", "Item2"},
    {"GameManage", "Item3"},
    {"GameManage", "Item4"},
    {"GameManage", "Item5"},
    {"GameManage", "Item6"},
    {"GameManage", "Item7"},
    {"GameManage", "Item8"},
    {"GameManage", "clock2"},
    {"GameManage", "clock2_empty"},
    {"GameManage", "clock2_full"},
    {"BurritoStation", "meat"},
    {"BurritoStation", "burrito"},
    {"BurritoTile", "hotdog"},
    {"BurritoTile", "burger"},
    {"BurritoTile", "glass"},
    {"BurritoTile", "clock"},
    {"BurritoHighlight", "taco"},
    {"BurritoHighlight", "meat"},
    // A highlight's two objects default to its set-up's; only the double highlight pops them.
    {"AnimationNewMaterial", "_hotdog1"},
    {"AnimationNewMaterial", "hotdog2"},
    {"AnimationNewMaterial7", "taco"},
    {"AnimationNewMaterial7", "meat"},
    // The later kitchens have no taco plate station, and may stand their nacho machine alone.
    {"FoodManage7", "dish"},
    {"FoodManage7", "NachoTable"},
    {"DragButton", "sausage"},
    {"DragButton", "meat"},
    {"DragOderFood", "hotdog"},
    {"DragOderFood", "burger"},
    {"DragOderFood", "glass"},
    {"DragOderFood", "clock"},
    {"DragButton7", "meat"},
    {"DragButton7", "burrito"},
    {"DragOderFood7", "burger"},
    {"DragOderFood7", "hotdog"},
    {"DragOderFood7", "glass"},
    {"DragOderFood7", "clock"},
    {"FoodManage1", "dish"},
    {"FoodManage4", "dish"},
    {"FoodManage5", "dish"},
    {"FoodManage6", "dish"},
    // A clock whose picture is its own object's.
    {"TimeCooking", "img"},
    {"BurritoClock", "img"},
    {"TimeCooking7", "img"},
    // Level scenes count achievements without their window; the booster switches animate without a clip.
    {"Achievements", "scrolledContainer"},
    {"Achievements", "scrollRect"},
    {"Achievements", "popupTitle"},
    {"Achievements", "popupNewAchievement"},
    {"Achievements", "openButton"},
    {"Achievements", "notificationSign"},
    {"Achievements", "closeButton"},
    {"Achievements", "buttonsHolderProgress"},
    {"Achievements", "butProgress"},
    {"Achievements", "butComplete"},
    {"Achievements", "actualAchievePop"},
    {"BoosterToggle", "anim"},
    // Only the map's cupcake button opens the cupcake window; a level's gives the cupcake.
    {"CupCake", "getCupcakeWindow"},
    // A second message line of the free window's notice; the shipped notice has one text.
    {"FreeCoinGem", "ConTentMessage"},
};

// Map fields still to be placed by the map's own issues; named so that nothing else slips in.
const std::set<Field> kMapOpen = {
    {"DevoDezerPrize", "window"},
    {"TimedOffer", "texty2"},
    {"WatchAd", "TimeWatchAds"},
    {"TopBarMap", "shopPopup"},
    {"TopBarMap", "settingsPopup"},
    {"MapController", "levelScreen"},
    {"LoginPlayfab", "syncPop"},
    {"LoginPlayfab", "loginRewardPopup"},
    {"LoadData", "profileMapBut"},
    {"LoadData", "loginMapBut"},
    {"LoadData", "fbLoginBut"},
    {"HideSoonButsMap", "subscribeBut"},
    {"HideSoonButsMap", "reviewBut"},
    {"HideSoonButsMap", "newGameBut"},
    {"HideSoonButsMap", "dailyTaskBut"},
    {"HideSoonButsMap", "cupcakesBut"},
    {"HideSoonButsMap", "cookbookBut"},
    {"HideSoonButsMap", "collectiblesBut"},
    {"HideSoonButsMap", "achievementsBut"},
    {"CupCake", "mobileCupcakeInfo"},
    {"CupCake", "macHotkeyInfo"},
    {"BuyHeart", "_levelScreenOpen"},
};

std::string describe(const std::string& scene, const ReferenceAudit::Entry& e) {
    std::ostringstream out;
    out << "scene " << scene << " (" << e.file << "): " << e.object << ": " << e.type;
    if (!e.key.empty()) out << "." << e.key;
    if (!e.value.empty()) out << " = " << e.value;
    return out.str();
}

TEST(SceneWalk, EveryShippedSceneBindsItsReferencesAndNamesOnlyKnownTemplates) {
    tools::Driver driver;
    engine::World& world = driver.app().world();
    driver.app().boot();
    std::vector<std::pair<int, std::string>> scenes;
    for (const auto& [number, info] : world.scenes().all()) scenes.emplace_back(number, info.name);
    ASSERT_GT(scenes.size(), 6u);

    for (const auto& [number, name] : scenes) {
        ReferenceAudit audit;
        game::layout::setReferenceAudit(&audit);
        {
            engine::log::Capture quiet;
            world.loadSceneNow(number);
        }
        game::layout::setReferenceAudit(nullptr);
        const std::string scene = std::to_string(number) + " " + name;
        for (const auto& e : audit.unknownTypes) ADD_FAILURE() << "no factory: " << describe(scene, e);
        for (const auto& e : audit.unresolved) ADD_FAILURE() << "names nothing: " << describe(scene, e);
        for (const auto& e : audit.absent)
            if (!kOptional.contains({e.type, e.key}) &&
                !(e.file == "world_map.json" && kMapOpen.contains({e.type, e.key})))
                ADD_FAILURE() << "left unbound: " << describe(scene, e);
        for (const auto& e : audit.templates)
            if (!world.pool().hasTemplate(e.value))
                ADD_FAILURE() << "no such template: " << describe(scene, e);
    }
}

}  // namespace
