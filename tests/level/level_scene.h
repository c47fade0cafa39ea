// A small level scene for headless runs of the level controller: four counter slots with coin piles, two
// entry points, pans and plates, the popup holder with both offers, a top bar and customers that stay a
// scripted time, pay and leave. No gtest here, so the benchmark can build the same scene.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/image.h"
#include "engine/text.h"
#include "engine/world.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/level/need_buy_cus.h"
#include "game/state/game_setting.h"
#include "support/scene_parts.h"

namespace level_test {

// What the fake customers do, and what the run saw.
struct Script {
    float stay = 3;           // seconds at the counter before being served
    int payEach = 10;         // coins, one dish and one like per served customer
    bool leaveCoins = false;  // show the slot's coin pile when served
    // setTarget appends to both lists together, so entry i of each describes the same arrival.
    std::vector<double> spawnTimes;
    std::vector<int> spawnSlots;
};

// One visit runs onShow, setTarget, served, leave and then the return to the pool. RemoveCharacter
// cuts it short by going straight to leave without payment.
class FakeCustomer : public game::LevelCustomer {
  public:
    // The script is held by reference, so it must outlive the world's customers. In exchange, a
    // change to stay or payEach applies to customers already registered.
    explicit FakeCustomer(Script& script) : script_(script) {}

    // Pooled copies are shown again for later visits, so the last visit's state is cleared here.
    // With left_ still true, RemoveCharacter would skip the leaving steps.
    void onShow() override {
        target_ = {};
        left_ = false;
        index = 0;
    }
    // Moves the customer to the slot along x and starts the serving timer. With stay at 3, an
    // arrival at 5 seconds is served at 8.
    void setTarget(engine::Object& slot) override {
        target_ = engine::Ref<engine::Object>(slot);
        object().localPosition.x = slot.localPosition.x;
        script_.spawnTimes.push_back(world().time().time);
        script_.spawnSlots.push_back(slot.siblingIndex());
        invoke("Serve", script_.stay, [this] { served(); });
    }
    void setIndexCustomer(int i) override { index = i; }
    // The pending serve is cancelled first, so a removed customer does not pay afterwards. One
    // that has already left is waiting for its Pool timer, and a second leave would report it to
    // the controller twice.
    void RemoveCharacter() override {
        cancelInvoke("Serve");
        if (!left_) leave(4);
    }
    int index = 0;

  private:
    // The totals rise before leave, so the controller already finds this customer's payment in
    // them when AnotherCustomerLeft runs. With the defaults, three served customers make 30 coins,
    // 3 dishes and 3 likes.
    void served() {
        game::GameSetting::Current_Coins += script_.payEach;
        ++game::GameSetting::Current_NrDishes;
        ++game::GameSetting::Current_NrLikes;
        if (script_.leaveCoins && target_)
            if (engine::Object* pile = target_->findChild("Coins")) pile->setActive(true);
        leave(6);
    }
    // Leaving has two stages. The controller is told and the slot's order is marked not ready at
    // once, while the object itself stays for toPool seconds: 6 after being served, 4 after a
    // removal.
    void leave(float toPool) {
        left_ = true;
        if (auto* gm = game::GameManage::instance.get()) gm->AnotherCustomerLeft();
        if (target_)
            if (auto* order = target_->get<game::ListOrder>()) order->customerReady = false;
        // Beyond the slots, which end at 450, and the entry points at 1200 on either side.
        object().localPosition.x = 1500;
        // The controller is looked up again when the timer fires, since it may be gone by then. It
        // drops the customer from its records before the object returns to the pool.
        invoke("Pool", toPool, [this] {
            if (auto* gm = game::GameManage::instance.get()) {
                gm->RemoveSpawnedCustomer(object());
                gm->SpawnedCusNrChange(-1);
            }
            world().pool().despawn(object());
        });
    }
    Script& script_;
    engine::Ref<engine::Object> target_;
    // True from leave until the next onShow.
    bool left_ = false;
};

// Collecting a pile adds 2 coins on top of the payEach that served has already paid, so a default
// customer with a collected pile brings 12.
class FakeCoinPile : public game::CoinPile {
  public:
    FakeCoinPile() { bonus = 2; }
    // Hiding the pile lets the next served customer show it again.
    void DestroyCoins() override {
        game::GameSetting::Current_Coins += bonus;
        object().setActive(false);
    }
};

// Each setter appends its argument, so a test can check the order and number of updates as well as
// the last value. progressText and comboMenu work the other way and feed the controller what the
// test has set.
class FakeTopBar : public game::LevelTopBar {
  public:
    std::vector<int> toCome, timer, progress;
    int timerRestarts = 0;
    // Not changed by the recorded updates; a test assigns it to choose what the controller reads.
    std::string progress_ = "40/50";
    engine::Ref<engine::Object> combo;

    void setCustomersToCome(int count) override { toCome.push_back(count); }
    void setTimerText(int seconds) override { timer.push_back(seconds); }
    void updateCustomerProgress(int numberCus) override { progress.push_back(numberCus); }
    void updateProcessTimer() override { ++timerRestarts; }
    std::string progressText() const override { return progress_; }
    engine::Object* comboMenu() const override { return combo.get(); }
};

// The counts run on across scene loads until the owner assigns a new value, as the fixture does in
// SetUp.
struct FakeEffects : game::LevelEffects {
    int clicks = 0, timerSounds = 0, musicPauses = 0, musicPlays = 0, pictureRefreshes = 0, colours = 0;
    std::vector<bool> smokes;
    void SoundButtonClick() override { ++clicks; }
    void Sound_Timer() override { ++timerSounds; }
    void PauseMusic() override { ++musicPauses; }
    void PlayMusic() override { ++musicPlays; }
    void UpdateImages() override { ++pictureRefreshes; }
    void ShowHideSmokes(bool show) override { smokes.push_back(show); }
    void initialColours() override { ++colours; }
};

// Counts shows of a screen and notes the loss cause at that moment.
class ScreenProbe : public engine::Component {
  public:
    int shows = 0;
    // Overwritten at each show, so it describes the latest one and says nothing while shows is 0.
    bool errorPlayAtShow = false;
    void onShow() override {
        ++shows;
        errorPlayAtShow = game::LevelFlags::data().errorPlay;
    }
};

// Handles into the loaded scene for the tests to read. The world owns the objects, and every load
// of the level fills the handles anew.
struct LevelScene {
    engine::Ref<game::GameManage> gm;
    engine::Ref<FakeTopBar> bar;
    engine::Ref<ScreenProbe> win, lose, offerCus, offerTime, pause;
    engine::Ref<game::NeedBuyCus> cusPopup, timePopup;
    engine::Ref<engine::Object> goal, background, closed;
    // Parallel lists: piles[i] is the coin pile under slots[i], and i is also the number recorded
    // in Script::spawnSlots.
    std::vector<engine::Ref<engine::Object>> slots, piles;
};

inline constexpr int kLevelSceneNumber = 3;
inline constexpr float kSlotX[4] = {-450, -150, 150, 450};

// Registers the customer templates and the scene; configure runs on the controller before it starts.
inline void registerLevelScene(engine::World& world, LevelScene& out, Script& script, FakeEffects& fx,
                               std::function<void(game::GameManage&)> configure = {}) {
    // Both templates behave alike and share one script, so results do not depend on which of them
    // is spawned.
    for (const char* name : {"CustomerA", "CustomerB"})
        world.pool().registerTemplate(name, [&script](engine::Object& o) { o.add<FakeCustomer>(script); });
    // This builder runs at each load of the scene. It keeps references to out and fx, which must
    // outlive the world's use of it, but its own copy of configure.
    world.scenes().add(kLevelSceneNumber, "level", [&out, &fx, configure](engine::Object& root) {
        // Slots and piles are appended below, so without this reset a second load would leave
        // eight of each, four of them from the old scene.
        out = {};
        engine::World& w = root.world();
        engine::Object& level = w.create("Level", &root);
        auto& gm = level.add<game::GameManage>();
        out.gm = engine::Ref<game::GameManage>(gm);
        gm.effects = &fx;
        gm.customers = {"CustomerA", "CustomerB"};

        const auto& hidden = testing_support::hiddenChild;
        engine::Object& kitchen = w.create("Kitchen", &level);
        // Three of each kind, all hidden, so any that a test finds shown were shown after the
        // build. Counts above 3 would have no objects to match.
        for (int i = 0; i < 3; ++i) {
            gm.Round_Pan.emplace_back(hidden("RoundPan" + std::to_string(i), kitchen));
            gm.Square_Pan.emplace_back(hidden("SquarePan" + std::to_string(i), kitchen));
            gm.ListDish_Bugger.emplace_back(hidden("PlateA" + std::to_string(i), kitchen));
            gm.ListDish_Hotdog.emplace_back(hidden("PlateB" + std::to_string(i), kitchen));
        }
        // Hint is the sole child of each item, which is why tests can reach it with firstChild().
        engine::Object& item1 = w.create("Item1", &kitchen);
        hidden("Hint", item1);
        engine::Object& item5 = w.create("Item5", &kitchen);
        hidden("Hint", item5);
        gm.Item1 = engine::Ref<engine::Object>(item1);
        gm.Item5 = engine::Ref<engine::Object>(item5);

        engine::Object& background = w.create("Background", &level);
        gm.Background = out.background = engine::Ref<engine::Object>(background);
        // The counter holds nothing but the slots, which keeps a slot's sibling index equal to i.
        // Another child placed ahead of them would shift the recorded spawn slots.
        engine::Object& counter = w.create("Counter", &level);
        for (int i = 0; i < 4; ++i) {
            engine::Object& slot = w.create("Slot" + std::to_string(i), &counter);
            slot.localPosition.x = kSlotX[i];
            slot.add<game::ListOrder>();
            engine::Object& pile = hidden("Coins", slot);
            pile.add<FakeCoinPile>();
            gm.ListOrders.emplace_back(slot);
            gm.coins.emplace_back(pile);
            out.slots.emplace_back(slot);
            out.piles.emplace_back(pile);
        }
        for (float x : {-1200.0f, 1200.0f}) {
            engine::Object& entry = w.create("Entry", &level);
            entry.localPosition.x = x;
            gm.Spawnpoints.emplace_back(entry);
        }
        gm.closed = out.closed = engine::Ref<engine::Object>(hidden("Closed", level));

        engine::Object& top = w.create("TopBar", &level);
        auto& bar = top.add<FakeTopBar>();
        engine::Object& combo = w.create("Combo", &top);
        // Position matters here: the child at index 3 carries the bar image and the one at index 4
        // starts hidden.
        for (int i = 0; i < 5; ++i) {
            engine::Object& part = w.create("Part" + std::to_string(i), &combo);
            if (i == 3) part.add<engine::Image>("combo-bar");
            if (i == 4) part.setActive(false);
        }
        bar.combo = engine::Ref<engine::Object>(combo);
        gm.topBar = engine::Ref<game::LevelTopBar>(bar);
        out.bar = engine::Ref<FakeTopBar>(bar);

        engine::Object& popups = w.create("Popups", &level);
        auto& core = popups.add<game::RestaurantCore>();
        gm.restaurantCore = engine::Ref<game::RestaurantCore>(core);
        // Creates a hidden popup and points both the controller's field and the test's probe at
        // it, so the probe observes the very object the controller opens. The object is returned
        // for adding more parts.
        const auto screen = [&](const char* name, engine::Ref<engine::Object>& field,
                                engine::Ref<ScreenProbe>& probe) {
            engine::Object& o = hidden(name, popups);
            field = engine::Ref<engine::Object>(o);
            probe = engine::Ref<ScreenProbe>(o.add<ScreenProbe>());
            return &o;
        };
        screen("Win", core._gameWin, out.win);
        // Kept because both offers below refer to this screen through GameLost, so it has to be
        // built before them.
        engine::Object* lose = screen("Lose", core._gameLose, out.lose);
        screen("Pause", core.popupPause, out.pause);
        out.goal = core.goldPopup = engine::Ref<engine::Object>(hidden("Goal", popups));
        engine::Object& mission = w.create("Mission", &popups);
        core._textMissionDone = engine::Ref<engine::Text>(mission.add<engine::Text>());
        // Builds on screen, so an offer has a probe as well as its popup component. The two offers
        // get the same parts and differ in their names, fields and timeOffer.
        const auto offer = [&](const char* name, engine::Ref<engine::Object>& field,
                               engine::Ref<ScreenProbe>& probe, engine::Ref<game::NeedBuyCus>& popupOut,
                               bool timeOffer) {
            engine::Object* o = screen(name, field, probe);
            auto& popup = o->add<game::NeedBuyCus>();
            popup.timeOffer = timeOffer;
            popup.GameLost = engine::Ref<engine::Object>(lose);
            popup.txtPrice = engine::Ref<engine::Text>(w.create("Price", o).add<engine::Text>());
            popup.txtSpoon = engine::Ref<engine::Text>(w.create("Gems", o).add<engine::Text>());
            popup.txtCoins = engine::Ref<engine::Text>(w.create("Progress", o).add<engine::Text>());
            popup.txtShort = engine::Ref<engine::Text>(w.create("Short", o).add<engine::Text>());
            popup.LoadBar = engine::Ref<engine::Image>(w.create("Bar", o).add<engine::Image>("bar"));
            // Starts with a sprite that is neither heartIco nor dishIco, so a switch to either can
            // be seen.
            popup.icon = engine::Ref<engine::Image>(w.create("Icon", o).add<engine::Image>("coin"));
            popup.heartIco = "heart";
            popup.dishIco = "dish";
            popupOut = engine::Ref<game::NeedBuyCus>(popup);
        };
        offer("BuyCustomers", core._CusBuy, out.offerCus, out.cusPopup, false);
        offer("BuyTime", core._CusBuyTime, out.offerTime, out.timePopup, true);
        // Runs last, when every part exists, so a test can override any setting or extend the
        // scene, for example by adding a button to the pause popup.
        if (configure) configure(gm);
    });
}

// Present customers: spawned copies under the background.
[[nodiscard]] inline int presentCustomers(const LevelScene& scene) {
    // Gives 0 when no background is loaded. A customer that has left still counts until its Pool
    // timer returns it, up to 6 seconds after being served.
    int n = 0;
    if (engine::Object* bg = scene.background.get())
        for (const auto& c : bg->children())
            if (c->activeSelf() && c->get<game::LevelCustomer>()) ++n;
    return n;
}

}  // namespace level_test
