// The endless entry and window.
#include "game/map/infinity_window.h"

#include <algorithm>

#include "engine/button.h"
#include "engine/log.h"
#include "game/map/load_data.h"
#include "game/map/map_controller.h"
#include "game/map/scene_numbers.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {
namespace {

platform::Store& store() {
    return state::store();
}

constexpr auto& show = engine::setShown;

// Shows the entry at index i of a list and hides the others.
void showOnly(const std::vector<engine::Ref<engine::Object>>& list, int i) {
    // Everything is hidden first, so an index outside the list, such as -1, leaves the whole list
    // hidden.
    for (auto& o : list) show(o, false);
    if (i >= 0 && static_cast<std::size_t>(i) < list.size()) show(list[static_cast<std::size_t>(i)], true);
}

// A missing key counts as a full set of lives.
int lives() {
    return store().getInt(keys::kInfinityModeHearts, InfinityWindow::kLives);
}

}  // namespace

// Restaurant 41 must be closed both in memory and in the store, because either mark alone already
// means open. The stored level number must be above kLevelCount; being equal to it is not enough.
bool InfinityButton::offered() {
    const auto& open = GameConstan::unlockedRestaurant;
    const bool unlocked = (static_cast<std::size_t>(nextRestaurant) < open.size() &&
                           open[static_cast<std::size_t>(nextRestaurant)]) ||
                          store().getInt(keys::keyRestaurant(nextRestaurant), 0) == 1;
    // Takes the larger count as syncKeysHeld does, but leaves the one in memory unchanged.
    const int keysHeld = std::max(GameConstan::nrCurrentKeys, store().getInt(keys::kNrCurrentKeys, 0));
    return !unlocked && keysHeld >= GameConstan::keysForRestaurant(nextRestaurant) &&
           store().getInt(keys::kLevels, 0) > kLevelCount;
}

void InfinityButton::onStart() {
    // Tested once, at the start: progress made later does not change the entry until it starts
    // again.
    if (!offered()) object().setActive(false);
}

bool InfinityWindow::tierPaid(int upgr) {
    // Tier 1 is free and so is not reported as paid; ChangeUpgrades lets it through by its price
    // of 0. The upper bound keeps a stray stored number from passing.
    return upgr > 1 && upgr <= static_cast<int>(kTierCoins.size()) &&
           store().getInt(keys::infinityUpgradePaid(upgr), 0) == 1;
}

void InfinityWindow::onStart() {
    // A tier paid on an earlier visit is still the one chosen.
    const int last = store().getInt(keys::kInfinityUpgrades, 0);
    // The stored number alone is not enough, because a run start deletes the paid mark but leaves
    // that number. Without the mark the tier set by the layout stays.
    if (tierPaid(last)) upgradeType = last;
    // Tiers count from 1 and the lists from 0.
    showOnly(upgrCircles, upgradeType - 1);
    showOnly(upgrVisuals, upgradeType - 1);
}

void InfinityWindow::onShow() {
    CheckHearts();
    // The name ties the repetition to cancelInvoke in onHide, which stops it when the window
    // hides.
    invokeRepeating("HeartInfo", kInfoFirst, kInfoEvery, [this] {
        if (isShown()) show(heartInfoPop, true);
    });
}

void InfinityWindow::onHide() {
    cancelInvoke("HeartInfo");
}

void InfinityWindow::CheckHearts() {
    show(plusHearts, false);
    // Writes the full count the first time, so that the key exists from then on and later reads do
    // not depend on the default.
    if (!store().hasKey(keys::kInfinityModeHearts)) store().setInt(keys::kInfinityModeHearts, kLives);
    const int n = lives();
    // A stored count above kLives leaves the heart pictures as they are.
    if (n > kLives) return;
    // With 2 lives left, hearts 0 and 1 get the full picture and heart 2 the empty one. Slots
    // without an image are skipped.
    for (std::size_t i = 0; i < hearts.size(); ++i)
        if (engine::Image* heart = hearts[i].get())
            heart->sprite = static_cast<int>(i) < n ? heartOn : heartOff;
    // Hidden at the top and shown again only here, so the plus sign appears when no life is left.
    if (n <= 0) show(plusHearts, true);
}

void InfinityWindow::OpenBuyHeartsPop() {
    SoundManager::instance(world()).SoundButtonClick();
    show(buyHeartsPop, true);
}

void InfinityWindow::BuyHearts() {
    SoundManager& sound = SoundManager::instance(world());
    // With 99 gems the press only clicks: nothing is taken and the popup stays open.
    if (GameConstan::GetGem() < kRefillGems) {
        sound.SoundButtonClick();
        return;
    }
    sound.Sound_CollectGem();
    GameConstan::AddGem(-kRefillGems);
    // Sets the count and does not add to it: a refill with 1 life left gives 3, not 4.
    store().setInt(keys::kInfinityModeHearts, kLives);
    show(plusHearts, false);
    show(buyHeartsPop, false);
    // Reads the count back from the store, so it has to follow the write above to draw the new
    // hearts.
    CheckHearts();
}

void InfinityWindow::Close() {
    // A MapPopup on the same object does the whole closing; the sound and the hiding below are for
    // a window without one.
    if (auto* popup = object().get<MapPopup>()) {
        popup->Close();
        return;
    }
    SoundManager::instance(world()).SoundButtonClosed();
    object().setActive(false);
}

void InfinityWindow::StartInifinityMode() {
    // A second press while the scene load is pending must not set up another run. This and the two
    // tests below come before any change, so a refused start leaves the paid tier in the store.
    if (pending_.running()) return;
    if (lives() < 1) {
        OpenBuyHeartsPop();
        return;
    }
    // Without the endless scene the run would spend a life and open nothing.
    if (!world().scenes().byNumber(scenes::kEndless)) {
        engine::log::warn("endless mode: scene ", scenes::kEndless, " is not built yet; no run starts");
        return;
    }
    // The chosen tier is handed over first; after that its mark is deleted, and tierPaid is false
    // for it until it is bought again.
    GameConstan::InfinityModeInit(upgradeType);
    // The run uses the tier: the next one is paid again.
    store().deleteKey(keys::infinityUpgradePaid(upgradeType));
    if (LoadData* map = LoadData::instance.get()) map->PrepareInfinityMissions();
    // Missing rows are only logged; the loading below still goes ahead.
    if (!LevelTableLoader().LoadLevel(Mode::Infinity, GameSetting::Num_Levels_Infinity)) {
        engine::log::error("endless level ", GameSetting::Num_Levels_Infinity, " has no table rows");
    }
    // Climbs to the topmost ancestor, so the loading call gets the root of the window's tree and
    // not the window itself.
    engine::Object* root = &object();
    while (root->parent()) root = root->parent();
    pending_ =
        loadingDay(*this, *root, kSceneLoadDelay, scenes::kEndless, OverlayTiming::AtOnce, loadingPrefab);
}

void InfinityWindow::OpenBuyUpgradesPop() {
    SoundManager::instance(world()).SoundButtonClick();
    show(buyUpgradesPop, true);
}

// Numbers outside 1 to 3 are ignored, which also keeps the price lookup in range: tier 2 reads
// entry 1, 12000 coins.
void InfinityWindow::ChangeUpgrades(int upgr) {
    if (upgr < 1 || upgr > static_cast<int>(kTierCoins.size())) return;
    const int price = kTierCoins[static_cast<std::size_t>(upgr - 1)];
    // A free tier, or one already paid and not yet used, is chosen without a charge.
    if (price == 0 || tierPaid(upgr)) {
        ActualSetUpgrade(upgr);
        return;
    }
    if (GameConstan::GetCoin() < price) {
        SoundManager::instance(world()).SoundButtonClick();
        return;
    }
    ActualSetUpgrade(upgr);
    GameConstan::AddCoin(-price);
    // Each tier has its own mark, so buying tier 3 does not lose a tier 2 that is still waiting.
    // Choosing tier 2 again then costs nothing.
    store().setInt(keys::infinityUpgradePaid(upgr), 1);
}

// Applies a tier without looking at its range or price; ChangeUpgrades does both before it calls
// here. The number is stored so that onStart can pick the tier up again.
void InfinityWindow::ActualSetUpgrade(int upgr) {
    store().setInt(keys::kInfinityUpgrades, upgr);
    SoundManager::instance(world()).Sound_ClickCoin();
    showOnly(upgrCircles, upgr - 1);
    upgradeType = upgr;
    show(buyUpgradesPop, false);
    showOnly(upgrVisuals, upgr - 1);
}

std::string InfinityWindow::describe() const {
    std::string line = "lives=";
    line += std::to_string(lives());
    line += " tier=";
    line += std::to_string(upgradeType);
    return line;
}

}  // namespace game

namespace game {
namespace {

// Adds the button when the layout gave the object none, so the callers can attach a listener
// either way.
engine::Button& buttonOf(engine::Object& o) {
    auto* b = o.get<engine::Button>();
    return b ? *b : o.add<engine::Button>();
}

void addInfinityButton(engine::Object& o, const layout::Params& p) {
    o.add<InfinityButton>();
    // Both objects are held by Ref and checked at the press, since either may be gone by then.
    buttonOf(o).addListener([self = engine::Ref<engine::Object>(o), window = p.ref("window")] {
        engine::Object* shown = window.get();
        if (!self || !shown) return;
        SoundManager::instance(self->world()).SoundButtonClick();
        shown->setActive(true);
    });
}

void addInfinityWindow(engine::Object& o, const layout::Params& p) {
    auto& w = o.add<InfinityWindow>();
    // Each value already in the field serves as the fallback, so a parameter left out keeps the
    // default of the class.
    w.loadingPrefab = p.templateName("loadingPrefab", w.loadingPrefab);
    // Keeps the tier a valid place in the price table: 0 becomes 1 and 5 becomes 3.
    w.upgradeType = std::clamp(p.integer("upgradeType", w.upgradeType), 1, 3);
    w.heartOn = p.string("heartOn", w.heartOn);
    w.heartOff = p.string("heartOff", w.heartOff);
    const std::vector<engine::Object*> hearts = p.objects("hearts");
    // Paths beyond the three slots are ignored, and an entry that names no object leaves its slot
    // empty without shifting the others.
    for (std::size_t i = 0; i < hearts.size() && i < w.hearts.size(); ++i)
        if (hearts[i]) w.hearts[i] = engine::Ref<engine::Image>(hearts[i]->get<engine::Image>());
    w.plusHearts = p.ref("plusHearts");
    w.buyHeartsPop = p.ref("buyHeartsPop");
    w.heartInfoPop = p.ref("heartInfoPop");
    w.buyUpgradesPop = p.ref("buyUpgradesPop");
    w.upgrCircles = p.refs("upgrCircles");
    w.upgrVisuals = p.refs("upgrVisuals");
}

// A button of the window: the operation it is bound to, by name, with the tier for ChangeUpgrades.
void addInfinityWindowCall(engine::Object& o, const layout::Params& p) {
    using Call = void (*)(InfinityWindow&, int);
    // The lambdas capture nothing, so they convert to the plain function pointer that the table
    // holds. All share one signature, and only ChangeUpgrades uses the tier.
    static constexpr std::pair<std::string_view, Call> kCalls[] = {
        {"OpenBuyHeartsPop", [](InfinityWindow& w, int) { w.OpenBuyHeartsPop(); }},
        {"BuyHearts", [](InfinityWindow& w, int) { w.BuyHearts(); }},
        {"Close", [](InfinityWindow& w, int) { w.Close(); }},
        {"StartInifinityMode", [](InfinityWindow& w, int) { w.StartInifinityMode(); }},
        {"OpenBuyUpgradesPop", [](InfinityWindow& w, int) { w.OpenBuyUpgradesPop(); }},
        {"ChangeUpgrades", [](InfinityWindow& w, int tier) { w.ChangeUpgrades(tier); }},
    };
    const std::string name = p.string("call");
    const auto it =
        std::find_if(std::begin(kCalls), std::end(kCalls), [&](const auto& c) { return c.first == name; });
    // An unknown name ends here, before a button or listener is added.
    if (it == std::end(kCalls)) {
        engine::log::warn("layout ", p.file(), ": InfinityWindowCall has no operation \"", name, "\"");
        return;
    }
    // The window is looked up at the press and not now, so it does not matter whether the parent
    // has its InfinityWindow yet while the layout is being built.
    buttonOf(o).addListener(
        [self = engine::Ref<engine::Object>(o), call = it->second, tier = p.integer("tier")] {
            engine::Object* button = self.get();
            InfinityWindow* window = button ? button->getInParent<InfinityWindow>() : nullptr;
            if (window) call(*window, tier);
        });
}

}  // namespace

// Layouts refer to the components by these exact names.
void registerInfinityComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("InfinityButton", addInfinityButton);
    registry.registerComponent("InfinityWindow", addInfinityWindow);
    registry.registerComponent("InfinityWindowCall", addInfinityWindowCall);
}

}  // namespace game
