// A small level for headless customer runs: the level controller with a counter of four slots (each with
// a coin pile), two entry points, the lose screen, whole-dish tables, and pooled customers with banner
// frame, patience bar, banner templates, check marks and the happy popup. No gtest here, so the
// benchmark builds the same scene.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/customers/order_banner.h"
#include "game/customers/patience.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/store.h"
#include "support/fresh_game.h"

namespace customers_test {

// Counts collections; the customer sets its tip.
class TestPile : public game::CoinPile {
  public:
    // Goes up once per onShow call and is not reset here, so a test compares it with the number of
    // collections it expects from this pile since the scene was loaded.
    int shows = 0;
    void onShow() override { ++shows; }
    // Switching the object off keeps it in the scene, so the references held by the slot, the
    // controller and CustomerScene still point at a live pile that can be shown again.
    void DestroyCoins() override { object().setActive(false); }
};

inline constexpr int kSceneNumber = 5;
// Indexed by slot number. The slots stand 300 apart around zero, so slot 0 is the leftmost at -450
// and slot 3 the rightmost at 450.
inline constexpr float kSlotX[4] = {-450, -150, 150, 450};
// Both entries lie outside the outer slots at -450 and 450, so a customer has to walk in: entry 0
// comes from the left, entry 1 from the right.
inline constexpr float kEntryX[2] = {-1200, 1200};
// Shared by the loop that registers the templates "Banner1" to "Banner19" and the one that lists
// them in every customer. Both need the same count, or a customer could name a banner the pool
// does not have.
inline constexpr int kBanners = 19;

// Four levels of looks per layer, named after the layer and level ("tomato2").
inline game::SpriteLevels looks(const std::string& stem) {
    // The position in the result is the level, from 0 to 3, so the name read from an image in a
    // test tells both the layer and the level that was picked.
    return {stem + "0", stem + "1", stem + "2", stem + "3"};
}

// A customer at the counter of a kitchen test that wants these dish ids.
inline game::PlayerController& counterCustomer(engine::World& world, game::GameManage& gm,
                                               std::array<int, 3> wants) {
    // The name takes the current list size, so the first customer is "Customer0" and the next
    // "Customer1". This object gets the controller alone, without the animator, sounds, banner
    // frame and bar that buildCustomer adds.
    engine::Object& o =
        world.create("Customer" + std::to_string(gm.currentSpawnedCustomer.size()), &world.sceneRoot());
    auto& pc = o.add<game::PlayerController>();
    pc.idFood = wants;
    gm.currentSpawnedCustomer.emplace_back(o);
    return pc;
}

// A dish picture with its six layers (hidden until drawn) on `icon`; optionally a whole-dish object.
inline game::Separation& addDishPicture(engine::Object& icon, bool wholeDish = false) {
    engine::World& w = icon.world();
    auto& dish = icon.add<game::Separation>();
    // The last two parameters are references into the dish component, so one call both creates the
    // child object and wires it to its field and its list of looks. A call that pairs a field with
    // another layer's list would compile and show the wrong picture.
    const auto layer = [&](const char* name, engine::Ref<engine::Object>& field, game::SpriteLevels& lvls) {
        engine::Object& o = w.create(name, &icon);
        o.add<engine::Image>();
        o.setActive(false);
        field = engine::Ref<engine::Object>(o);
        lvls = looks(name);
    };
    layer("plate", dish.plate, dish.plateLvls);
    layer("meat", dish.meat, dish.meatLvls);
    layer("tomato", dish.tomato, dish.tomatoLvls);
    layer("salad", dish.salad, dish.saladLvls);
    layer("sauce", dish.sauce, dish.sauceLvls);
    layer("sauce2", dish.sauce2, dish.sauce2Lvls);
    // The top part is a bare object without an image or a list of looks, so it is made outside the
    // helper.
    engine::Object& top = w.create("topPart", &icon);
    top.setActive(false);
    dish.topPartOfPlate = engine::Ref<engine::Object>(top);
    // Without this option actualBurrito stays an empty reference. The banner icons are built that
    // way; a caller that needs the whole dish as an object passes true.
    if (wholeDish) {
        engine::Object& whole = w.create("whole", &icon);
        whole.add<engine::Image>();
        whole.setActive(false);
        dish.actualBurrito = engine::Ref<engine::Object>(whole);
    }
    return dish;
}

// Banner n: three icons of size 80 x 60 at scale 0.8, each with a dish picture.
inline void buildBanner(engine::Object& o) {
    auto& menu = o.add<game::MenuOrder>();
    auto& done = o.add<game::OrderDoneSprite>();
    done.doneOrderPrefab = "Check";
    for (int i = 0; i < 3; ++i) {
        engine::Object& icon = o.world().create("Icon" + std::to_string(i), &o);
        // Gives x = -60, 0 and 60 for the three icons, so the middle one sits on the banner's
        // centre.
        icon.localPosition = {static_cast<float>(-60 + 60 * i), 0, 0};
        icon.localScale = {0.8f, 0.8f, 1};
        icon.size = {80, 60};
        auto& image = icon.add<engine::Image>("icon");
        addDishPicture(icon);
        // Icons are appended in order, so listFood[i] is the image of "Icon" i and carries the
        // dish picture for that position.
        menu.listFood.emplace_back(image);
    }
}

// The defaults describe the plain "Customer" template. Each other template changes one field and
// keeps the default of the other, so a thief still has clips.
struct CustomerOptions {
    bool thief = false;
    bool withClips = true;
};

inline void buildCustomer(engine::Object& o, CustomerOptions options) {
    engine::World& w = o.world();
    o.add<engine::Animator>();
    auto& voice = o.add<engine::AudioSource>();
    auto& sounds = o.add<game::CharSounds>();
    // The CharSounds component is added either way. A quiet customer has it with the clip names
    // left as they were constructed, which exercises the silent path without removing the
    // component.
    if (options.withClips) {
        sounds.sound_move = "move";
        sounds.sound_hello1 = "hello";
        sounds.sound_eatFood = "eat";
        sounds.sound_drink = "drink";
        sounds.sound_angry1 = "angry1";
        sounds.sound_angry2 = "angry2";
    }
    auto& lists = o.add<game::OrdersList>();
    // Fills index 0, so the banner number is also the index: ordy[1] is "Banner1" and ordy[19] is
    // "Banner19". Without it every number would pick the banner after it.
    lists.ordy.push_back("");
    for (int b = 1; b <= kBanners; ++b) lists.ordy.push_back("Banner" + std::to_string(b));
    lists.expressionPrefab = "Happy";
    auto& pc = o.add<game::PlayerController>();
    pc.isThief = options.thief;
    pc.characterSound = engine::Ref<engine::AudioSource>(voice);

    engine::Object& frame = w.create("OrderBanner", &o);
    frame.localPosition = {0, 200, 0};
    // The frame starts hidden, and the bar, heart and anchor are its children, so they stay out of
    // sight with it until the frame is switched on.
    frame.setActive(false);
    auto& bar = frame.add<game::CountTimeOrder>();
    auto& graphics = frame.add<game::MyCustomerBarsGraphics>();
    graphics.barfull = "bar-full";
    graphics.bar50 = "bar-half";
    graphics.bar20 = "bar-low";
    engine::Object& fill = w.create("Bar", &frame);
    // The bar starts with the same picture name as graphics.barfull, so its first look matches a
    // full patience bar.
    bar.img = engine::Ref<engine::Image>(fill.add<engine::Image>("bar-full"));
    engine::Object& heart = w.create("Heart", &frame);
    heart.setActive(false);
    bar.heart = engine::Ref<engine::Object>(heart);
    engine::Object& anchor = w.create("Anchor", &frame);
    // These two point at different objects: the frame that is shown or hidden as a whole, and the
    // empty anchor inside it. The MenuOrder field holds the anchor object, not the component of
    // that name which the banner templates carry.
    pc._OrderBanner = engine::Ref<engine::Object>(frame);
    pc.MenuOrder = engine::Ref<engine::Object>(anchor);
}

// Filled while the scene is being built, so its references are empty until the first load. Entry i
// of slots and entry i of piles belong together.
struct CustomerScene {
    engine::Ref<game::GameManage> gm;
    engine::Ref<game::BurgersManualAddition> tables;
    engine::Ref<engine::Object> background, lose;
    std::vector<engine::Ref<engine::Object>> slots, piles;
};

// Registers the templates and the scene. The controller's own spawn chain is left to the caller.
inline void registerCustomerScene(engine::World& world, CustomerScene& out) {
    // Templates go in before the scene, so each name the controller or a customer refers to is
    // known to the pool by the time the scene is loaded.
    engine::Pool& pool = world.pool();
    pool.registerTemplate("Customer", [](engine::Object& o) { buildCustomer(o, {}); });
    pool.registerTemplate("Thief", [](engine::Object& o) { buildCustomer(o, {.thief = true}); });
    pool.registerTemplate("Quiet", [](engine::Object& o) { buildCustomer(o, {.withClips = false}); });
    // The same builder serves all the numbers, so the banners differ in name alone and a test can
    // tell which one was picked without the layout changing.
    for (int b = 1; b <= kBanners; ++b) pool.registerTemplate("Banner" + std::to_string(b), buildBanner);
    pool.registerTemplate("Check", [](engine::Object& o) { o.add<engine::Image>("check"); });
    pool.registerTemplate("Happy", [](engine::Object& o) { o.add<engine::Image>("happy"); });
    // The builder keeps a reference to `out` and runs at load time, after this function has
    // returned. The CustomerScene passed in must therefore outlive every load of this scene.
    world.scenes().add(kSceneNumber, "customers", [&out](engine::Object& root) {
        // Drops what an earlier load left behind. Without it a second load would append to slots
        // and piles, giving eight entries of which the first four belong to the old scene.
        out = {};
        engine::World& w = root.world();
        engine::Object& level = w.create("Level", &root);
        auto& gm = level.add<game::GameManage>();
        out.gm = engine::Ref<game::GameManage>(gm);
        // The order is what CustomerWorld::spawn counts on: 0 is the customer, 1 the thief and 2
        // the one without clips.
        gm.customers = {"Customer", "Thief", "Quiet"};
        auto& tables = level.add<game::BurgersManualAddition>();
        out.tables = engine::Ref<game::BurgersManualAddition>(tables);

        engine::Object& background = w.create("Background", &level);
        gm.Background = out.background = engine::Ref<engine::Object>(background);
        engine::Object& counter = w.create("Counter", &level);
        for (int i = 0; i < 4; ++i) {
            engine::Object& slot = w.create("Slot" + std::to_string(i), &counter);
            slot.localPosition.x = kSlotX[i];
            auto& order = slot.add<game::ListOrder>();
            engine::Object& pile = w.create("Coins", &slot);
            pile.setActive(false);
            pile.add<TestPile>();
            // The same pile is reachable from the slot's ListOrder, from gm.coins and from
            // out.piles. The two lists are filled in this loop, so index i means slot i in both.
            order.Coins = engine::Ref<engine::Object>(pile);
            gm.ListOrders.emplace_back(slot);
            gm.coins.emplace_back(pile);
            out.slots.emplace_back(slot);
            out.piles.emplace_back(pile);
        }
        for (float x : kEntryX) {
            engine::Object& entry = w.create("Entry", &level);
            entry.localPosition.x = x;
            gm.Spawnpoints.emplace_back(entry);
        }
        engine::Object& popups = w.create("Popups", &level);
        auto& core = popups.add<game::RestaurantCore>();
        gm.restaurantCore = engine::Ref<game::RestaurantCore>(core);
        // Walks over the addresses of the two fields, so each new screen is stored straight into
        // the core. The name is picked by comparing addresses: the first round makes "Lose", the
        // second "Win".
        for (auto* field : {&core._gameLose, &core._gameWin}) {
            engine::Object& screen = w.create(field == &core._gameLose ? "Lose" : "Win", &popups);
            screen.setActive(false);
            *field = engine::Ref<engine::Object>(screen);
        }
        // Has to follow the loop, because it copies the reference and would copy an empty one
        // before the screen exists.
        out.lose = core._gameLose;
    });
}

// Fresh game state, a memory store and the scene, per run.
class CustomerWorld {
  public:
    CustomerWorld() {
        store = testing_support::startFreshGame();
        auto& s = game::GameSetting::data();
        s.Num_Levels = 41;  // restaurant 3: layered pictures
        s.CUS_NUM = 20;
        s.TIME_LEVEL = 1000;
        s.TIME_CUS = 60;
        s.NUM_FOOD = 5;
        s.isFinish = 1;
        s.FoodID1 = 1;
        s.FoodID2 = 1;
        s.ListTimeCusRandom = {100, 100};
        world = std::make_unique<engine::World>();
        // A fixed seed makes the random choices repeat from run to run, so a failing test or a
        // benchmark can be replayed.
        world->random().seed(11);
    }
    ~CustomerWorld() {
        // The world goes first so that its objects are destroyed while the game state is still
        // there. Left to the member destructors, it would outlive endGame.
        world.reset();
        testing_support::endGame();
    }
    CustomerWorld(const CustomerWorld&) = delete;
    CustomerWorld& operator=(const CustomerWorld&) = delete;

    // Comes before spawn and before any use of scene.gm, which is empty until the scene has been
    // loaded. The returned reference belongs to that loaded scene.
    game::GameManage& load() {
        registerCustomerScene(*world, scene);
        world->loadSceneNow(kSceneNumber);
        game::GameManage& gm = *scene.gm;
        gm.cancelInvoke(game::GameManage::kSpawnCall);  // tests place their own customers
        return gm;
    }

    // Spawns template `templ` (0 customer, 1 thief, 2 without clips) at entry `entry` for `slot`.
    game::PlayerController& spawn(int slot, int templ = 0, int entry = 0) {
        game::GameManage& gm = *scene.gm;
        // Template and entry are set by hand just before the spawn, so the test decides both and
        // nothing here depends on a random draw.
        gm.randy = templ;
        gm.idSpawnpoint = entry;
        // The size before the call tells a new customer from one spawned earlier: if the list
        // grows from 2 to 3, its last entry is the one just made.
        const std::size_t before = gm.currentSpawnedCustomer.size();
        gm.SpawnNewChar(slot);
        engine::Object* o =
            gm.currentSpawnedCustomer.size() > before ? gm.currentSpawnedCustomer.back().get() : nullptr;
        return *o->get<game::PlayerController>();
    }

    // Frames until the customer orders; returns the seconds it took, or -1.
    double untilOrdering(const game::PlayerController& c, double limit = 10) {
        // Time is read from the world's clock, so the result does not depend on the speed of the
        // machine. A customer that is already ordering gives 0 without running a frame, and the
        // wait can pass the limit by part of a frame.
        const double start = world->time().time;
        while (!c.isOrder && world->time().time - start < limit) world->frames(1);
        return c.isOrder ? world->time().time - start : -1;
    }

    // What a serving tile does with the customer's first open slot; false when none is open.
    static bool serveOne(game::PlayerController& c) {
        for (int j = 0; j < 3; ++j) {
            const int d = c.idFood[static_cast<std::size_t>(j)];
            if (d == 0) continue;
            // The slot is cleared before the serve call, with the id kept in `d`, so the check
            // below sees it as served. With wants {1, 0, 62} the first call serves slot 0 and
            // leaves 62; the second serves slot 2, finds three zeros and calls OrderDone.
            c.idFood[static_cast<std::size_t>(j)] = 0;
            c.OrderServe(d, j);
            if (c.idFood[0] == 0 && c.idFood[1] == 0 && c.idFood[2] == 0) c.OrderDone();
            return true;
        }
        return false;
    }
    // Each successful call empties one slot, so an order of three dishes takes three calls and a
    // fourth that returns false and ends the loop.
    static void serveAll(game::PlayerController& c) {
        while (serveOne(c)) {
        }
    }

    void wait(double seconds) { world->advance(seconds); }

    // Declared first and so destroyed last: the store is still alive while the destructor takes
    // down the world and ends the game.
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    CustomerScene scene;
};

}  // namespace customers_test
