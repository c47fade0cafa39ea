// Level screen restaurant preparation: shared pan and plate levels, title, upgrade progress, the
// upgrade-tutorial hint and the max-upgrade gift.
#include <array>
#include <cmath>
#include <string_view>

#include "engine/log.h"
#include "game/kitchens/kitchen_record.h"
#include "game/map/level_screen.h"
#include "game/map/tutorial_flags.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "game/state/station_levels.h"

namespace game {
namespace {

// Brings saved station levels into GameSetting and turns them into what the level screen shows:
// the title, the upgrade bars and the gift. prepareLevelRestaurant has to run before the progress
// is counted, because upgradeCount takes the four shared pan and plate levels from GameSetting and
// the other stations straight from the store. Count and maximum then feed both the bars and the
// choice between the two gift popups. Paying the gift is a separate step, guarded by a stored flag
// per restaurant.
constexpr std::array<std::string_view, 8> kFirstStations{"MeatUp",    "SausageUp", "TomatoUp", "CokeUp",
                                                         "LettuceUp", "CheeseUp",  "SodaUp",   "KetchupUp"};
constexpr std::array<std::string_view, 11> kSecondStations{
    "BurritoUp", "TacoUp",      "BurritoBunUp", "Meat2Up",        "SaladUp", "Soda2Up",
    "Cheese2Up", "GuacamoleUp", "ChilliUp",     "MachineNachoUp", "NachoUp"};
constexpr std::array<std::string_view, 11> kLaterStations{
    "BurritoUp",   "TacoUp",   "Meat2Up",        "SaladUp", "Soda2Up", "Cheese2Up",
    "GuacamoleUp", "ChilliUp", "MachineNachoUp", "NachoUp", "YogurtUp"};

// Two upgrade steps for each station upgradeCount adds. First-style kitchens have 4 shared and 8
// named stations, so 12 * 2 = 24; the others have 4 and 11, so 15 * 2 = 30. Adding a station to a
// list above means raising its maximum too, or the count no longer meets it at full upgrades.
constexpr int kFirstMaximum = 24, kOtherMaximum = 30;
constexpr int kGiftFromLevel = 13;

// The four shared levels in the order the screen reads them: round pan, first plates, square pan,
// second plates (slots of keys::panOrPlate).
constexpr std::array<int, 4> kReadOrder{0, 2, 1, 3};

// Entries stand in keys::panOrPlate slot order, which readSharedLevels relies on when it uses one
// slot number for both the key and the target.
std::array<int*, 4> sharedLevels() {
    return {&GameSetting::Round_Pan_Num, &GameSetting::Square_Pan_Num, &GameSetting::Dish_Bugger_Num,
            &GameSetting::Dish_Hotdog_Num};
}

// A station with nothing stored counts as level 1, which adds no upgrade once upgradeCount
// subtracts one per station.
int storedLevel(const std::string& key) {
    return state::store().getInt(key, 1);
}

void readSharedLevels(int restaurant) {
    const auto shared = sharedLevels();
    for (int slot : kReadOrder)
        *shared[static_cast<std::size_t>(slot)] = state::readIndex(
            keys::panOrPlate(restaurant, slot), 1, SavedStations::kLowestLevel, SavedStations::kHighestLevel);
}

void setText(const engine::Ref<engine::Text>& t, const std::string& value) {
    if (engine::Text* p = t.get()) p->text = value;
}

constexpr auto& show = engine::setShown;

// Switches the bar's parent, so everything else under that box appears and disappears with the
// bar.
void showBox(const engine::Ref<engine::Image>& bar, bool on) {
    if (engine::Image* i = bar.get())
        if (engine::Object* box = i->object().parent()) box->setActive(on);
}

// A restaurant without an entry in the list pays 0 and logs a warning instead of reading outside
// the vector.
int giftCoins(const std::vector<int>& coins, int restaurant) {
    if (restaurant < 0 || static_cast<std::size_t>(restaurant) >= coins.size()) {
        engine::log::warn("level screen: no max-upgrade gift for restaurant ", restaurant);
        return 0;
    }
    return coins[static_cast<std::size_t>(restaurant)];
}

}  // namespace

// Gives 0 for a level past the map. Callers use that 0 as "no restaurant", and it also picks entry
// 0 of the titles and gift coins.
int restaurantNrOfLevel(int level) noexcept {
    return level > kLevelCount ? 0 : restaurantOfLevel(level);
}

int LevelScreen::GetRestNr() noexcept {
    return restaurantNrOfLevel(GameSetting::Num_Levels);
}

int upgradeMaximum(int restaurant) noexcept {
    return kitchenRecord(restaurant).names == NameStyle::First ? kFirstMaximum : kOtherMaximum;
}

// Every station starts at level 1, so the upgrades bought are the sum of levels minus the number
// of stations. Twelve stations with two at level 3 and ten at level 1 sum to 16, which counts as
// 4.
int upgradeCount(int restaurant) {
    int sum = 0, stations = 0;
    const auto add = [&](int level) {
        sum += level;
        ++stations;
    };
    for (int* shared : sharedLevels()) add(*shared);
    const NameStyle names = kitchenRecord(restaurant).names;
    if (names == NameStyle::First) {
        for (std::string_view key : kFirstStations) add(storedLevel(std::string(key)));
    } else if (names == NameStyle::Second) {
        for (std::string_view key : kSecondStations) add(storedLevel(std::string(key)));
    } else {
        // "R" + r + "_" for every other r, restaurant 0 past the map included.
        std::string key("R");
        key += std::to_string(restaurant);
        key += '_';
        const std::size_t prefix = key.size();
        for (std::string_view suffix : kLaterStations) {
            // Cuts the key back to its prefix before the next suffix, so for restaurant 7
            // "R7_BurritoUp" becomes "R7_" and then "R7_TacoUp".
            key.resize(prefix);
            key.append(suffix);
            add(storedLevel(key));
        }
    }
    return sum - stations;
}

// The equality test comes first, so a full count reads exactly "100%" and 0 of 0 does as well. The
// zero tests then keep both divisions defined. For 4 of 24 the result is 100 / 6 = 16.67, shown as
// "17%".
std::string upgradePercent(int count, int maximum) {
    if (count == maximum) return "100%";
    if (count == 0 || maximum == 0) return "0%";
    const float p = 100.0f / (static_cast<float>(maximum) / static_cast<float>(count));
    return std::to_string(std::lround(p)) + "%";
}

const std::vector<int>& defaultGiftUpgrMaxCoins() {
    // Entry 0 for a level past the map; then grows with the restaurant's upgrade prices.
    static const std::vector<int> coins = [] {
        std::vector<int> c{0, 500, 1000};
        // Starts at 3 because three entries are already there, which keeps the index equal to the
        // restaurant number. Restaurant 3 gets 1250 coins and restaurant 40 gets 10500.
        for (int r = 3; r <= 40; ++r) c.push_back(1000 + 250 * (r - 2));
        return c;
    }();
    return coins;
}

// The tests give only upper bounds, so their order matters: level 8 falls through to n <= 9 and
// gets all twos. Levels 1 and 2 force nothing and keep the stored values.
std::optional<ForcedLevels> eventForcedLevels(int n) noexcept {
    if (n <= 2) return std::nullopt;
    if (n <= 4) return ForcedLevels{2, 1, 2, 1, 1, 1};
    if (n == 5) return ForcedLevels{2, 2, 2, 2, 1, 1};
    if (n == 6) return ForcedLevels{2, 2, 2, 2, 2, 1};
    if (n <= 9) return ForcedLevels{2, 2, 2, 2, 2, 2};
    if (n <= 11) return ForcedLevels{3, 2, 3, 2, 2, 2};
    if (n <= 13) return ForcedLevels{3, 3, 3, 3, 2, 2};
    if (n == 14) return ForcedLevels{3, 3, 3, 3, 3, 2};
    return ForcedLevels{3, 3, 3, 3, 3, 3};
}

// Endless levels leave the shared levels untouched, and so does a main level past the map. For
// events the forced levels are applied after the stored ones are read, so that the read cannot
// overwrite them.
void prepareLevelRestaurant(Mode mode) {
    if (mode == Mode::Infinity) return;
    if (mode == Mode::Main) {
        if (const int r = restaurantNrOfLevel(GameSetting::Num_Levels)) readSharedLevels(r);
        return;
    }
    const int kitchen = kitchenOf(mode);
    readSharedLevels(kitchen);
    if (const auto forced = eventForcedLevels(GameSetting::levelNumber(mode)))
        SavedStations::force(kitchen, *forced);
}

void LevelScreen::PrepareNormalMission() {
    const std::string prefix = engine::Text::localized("UI.Tag.restaurant") + " ";
    const int r = GetRestNr();
    prepareLevelRestaurant(Mode::Main);
    PrintCorrectRestaurantName(r);
    ShowUpgradesProgress(r, false);
    upgradeTutorialHint();
    setText(restaurantNr, prefix + std::to_string(r));
    // The gift button does not wait for full upgrades; ClickOnGiftUpgrMax decides which popup a
    // tap opens.
    show(giftUpgrMax,
         GameSetting::Num_Levels >= kGiftFromLevel && !state::store().hasKey(keys::giftUpgrMaxClaimed(r)));
}

// Play waits for the upgrade tutorial at its level. Coming back from the upgrade screen without
// finishing it (a purchase that failed, the back button) skips it, so Play always opens again.
void LevelScreen::upgradeTutorialHint() {
    auto& store = state::store();
    const bool pending =
        !store.hasKey("TutorialUpgrade") && GameSetting::Num_Levels == GameConstan::levelTutorialUpgrade;
    if (pending && GameConstan::comingToMapFrom == "Upgrades") {
        engine::log::info("level screen: the upgrade tutorial was left unfinished; it counts as skipped");
        store.setInt("TutorialUpgrade", 1);
        TutorialUpgrade::isTutorial = false;
        return;
    }
    TutorialUpgrade::isTutorial = pending;
    if (!pending) return;
    invoke("TutorialMapUpgrade", kTutorialDelay, [] {
        // The instance is looked up when the delay ends, since the tutorial object may be gone by
        // then.
        if (TutorialMap* t = TutorialMap::instance.get()) t->SetStep(4);
    });
}

void LevelScreen::prepareEvent(Mode mode) {
    prepareLevelRestaurant(mode);
    TutorialUpgrade::isTutorial = false;
}

// All titles go off first, so a number outside the list leaves none showing.
void LevelScreen::PrintCorrectRestaurantName(int curRest) {
    for (auto& title : restaurantTitles) show(title, false);
    if (curRest >= 0 && static_cast<std::size_t>(curRest) < restaurantTitles.size())
        show(restaurantTitles[static_cast<std::size_t>(curRest)], true);
}

void LevelScreen::ShowUpgradesProgress(int restNr, bool forceOn) {
    const int x = world().random().range(0, 20);
    if (engine::Text* t = upgradePercentText.get()) t->object().setActive(false);
    // Without forceOn the progress shows only on a draw of 0; other draws hide both texts and both
    // bars.
    if (x != 0 && !forceOn) {
        if (engine::Text* t = upgradePercentText2.get()) t->object().setActive(false);
        showBox(upgradePercentGraphic, false);
        showBox(upgradePercentGraphic2, false);
        return;
    }
    for (const auto& t : {upgradePercentText, upgradePercentText2})
        if (engine::Text* p = t.get()) p->object().setActive(true);
    showBox(upgradePercentGraphic, true);
    showBox(upgradePercentGraphic2, true);
    const int c = upgradeCount(restNr), m = upgradeMaximum(restNr);
    const std::string text = upgradePercent(c, m) + " Complete";
    setText(upgradePercentText, text);
    setText(upgradePercentText2, text);
    // Tests the cases in the same order as upgradePercent so that bar and text agree: 4 of 24
    // fills about 0.17 beside "17%".
    const float fill = c == m ? 1.0f : c == 0 ? 0.0f : static_cast<float>(c) / static_cast<float>(m);
    for (const auto& bar : {upgradePercentGraphic, upgradePercentGraphic2})
        if (engine::Image* i = bar.get()) i->setFill(fill);
    show(popupUpgr, c != m);
}

// Only opens a popup and pays nothing. While upgrades are incomplete it also forces the progress
// on, so the player sees what is left whatever the random draw did earlier.
void LevelScreen::ClickOnGiftUpgrMax() {
    const int r = GetRestNr();
    const std::string amount = std::to_string(giftCoins(giftUpgrMaxCoins, r));
    if (upgradeCount(r) == upgradeMaximum(r)) {
        if (!upgrMaxTrue) return;
        setText(upgrMaxRewardValue, amount);
        show(upgrMaxTrue, true);
        return;
    }
    if (!upgrMaxFalse) return;
    setText(upgrMaxRewardValue2, amount);
    show(upgrMaxFalse, true);
    ShowUpgradesProgress(r, true);
}

void LevelScreen::ClaimGiftUpgrMax() {
    const int r = GetRestNr();
    auto& store = state::store();
    const std::string key = keys::giftUpgrMaxClaimed(r);
    // A second tap while the popup closes must not pay twice.
    if (store.hasKey(key)) {
        show(giftUpgrMax, false);
        show(upgrMaxTrue, false);
        return;
    }
    // The claim is stored before the coins are added, so a repeated call already finds the key and
    // takes the early return.
    store.setInt(key, 1);
    SoundManager::instance(world()).Sound_BuyIAP();
    GameConstan::AddCoin(giftCoins(giftUpgrMaxCoins, r));
    if (MapTopBarHook* bar = state::mapTopBar()) bar->updateCoinGem();
    show(giftUpgrMax, false);
    show(upgrMaxTrue, false);
}

}  // namespace game
