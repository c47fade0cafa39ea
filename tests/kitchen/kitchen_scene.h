// A small restaurant-1 level for headless kitchen, serving and clock runs: the level controller with its
// pans, plates, serving tiles, clocks, fryer, drink cups and bin, the set-up of the stations, a lose
// screen, a step-recording tutorial and customers that only hold an order. No gtest here, so the
// benchmark builds the same scene. Objects are named as a script would address them.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/image.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/hud/level_popups.h"
#include "game/level/level_flags.h"
#include "game/level/restaurant_core.h"
#include "game/map/tutorial_flags.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"
#include "platform/store.h"
#include "support/fresh_game.h"

namespace kitchen_test {

using Kind = game::DragButton::Function;
using Option = game::TimeCooking::FoodOption;
using Tile = game::DragOderFood::ListFood;
using ObjectRef = engine::Ref<engine::Object>;

// Builds a restaurant level in code and wraps it in KitchenWorld, which the tests drive by tapping
// stations and running time. The constructor resets the game state and writes default settings,
// load() builds the scene through buildKitchen() and shows the set-up last, and the remaining
// methods look up objects by path or read the level's state tables. KitchenScene holds references
// to the parts tests ask for. Names tie it together: object paths, state keys and pool template
// names are plain strings that must agree across the builder, the templates and the lookups.
inline constexpr int kScene = 3;

// Records the steps the kitchen asks of restaurant 1's tutorial.
class StepLog : public game::TutorialController {
  public:
    // Steps are kept in the order they were asked for, repeats included, so a test can compare the
    // whole list or just the last one.
    std::vector<int> steps;
    // The test sets the lesson's flag and step itself.
    void onStart() override {}

  protected:
    // Nothing is carried out, so the kitchen's requests can be checked without the lesson's own
    // objects.
    void runStep(int step) override { steps.push_back(step); }
};

// Counts the shows of a screen.
class ShowCount : public engine::Component {
  public:
    // Tells a screen that was shown twice from one shown once, which its active flag cannot.
    int shows = 0;
    void onShow() override { ++shows; }
};

// Four looks per layer ("tomato2" is the tomato at level 2).
inline game::SpriteLevels looks(const std::string& stem) {
    // The level is the index, with no offset: level 1 of "plate" is "plate1". Entry 0 keeps the
    // positions aligned.
    return {stem + "0", stem + "1", stem + "2", stem + "3"};
}

// Gives an object a dish with six picture layers. Child name, field and sprite names come from one
// string, so an expected sprite can be written down from the layer and the level.
inline game::Separation& addDish(engine::Object& o) {
    engine::World& w = o.world();
    auto& dish = o.add<game::Separation>();
    const auto layer = [&](const char* name, ObjectRef& field, game::SpriteLevels& lvls) {
        engine::Object& l = w.create(name, &o);
        l.add<engine::Image>();
        // Layers start hidden, so one that is active later was shown by the game code.
        l.setActive(false);
        field = ObjectRef(l);
        lvls = looks(name);
    };
    layer("plate", dish.plate, dish.plateLvls);
    layer("meat", dish.meat, dish.meatLvls);
    layer("tomato", dish.tomato, dish.tomatoLvls);
    layer("salad", dish.salad, dish.saladLvls);
    layer("sauce", dish.sauce, dish.sauceLvls);
    layer("sauce2", dish.sauce2, dish.sauce2Lvls);
    return dish;
}

// Gives an item its raw, cooked and burnt pictures. The look refers to a child that carries the
// image, so hiding the item hides the picture with it.
inline game::SeparationCooking& addPanLook(engine::Object& o, const std::string& stem) {
    auto& look = o.add<game::SeparationCooking>();
    engine::Object& item = o.world().create("look", &o);
    item.add<engine::Image>();
    look.meat = ObjectRef(item);
    look.meatRawLvls = looks(stem + "-raw");
    look.meatCookedLvls = looks(stem + "-cooked");
    look.meatBurntLvls = looks(stem + "-burnt");
    return look;
}

// Wires a complete clock onto an object: three face images, the fast cooking mark, an audio source
// and two sounds. The img field, the thing being cooked, is left to the caller, as the fryer's
// clock goes without one.
inline game::TimeCooking& addClock(engine::Object& o, Option option) {
    engine::World& w = o.world();
    auto& clock = o.add<game::TimeCooking>();
    clock._foodOption = option;
    const auto image = [&](const char* name) {
        return engine::Ref<engine::Image>(w.create(name, &o).add<engine::Image>());
    };
    clock.imgClock = image("frame");
    clock.imgClockEmpty = image("empty");
    clock.imgClockFull = image("full");
    engine::Object& mark = w.create("fastCook", &o);
    clock.fastCook = ObjectRef(mark);
    clock.audio = engine::Ref<engine::AudioSource>(o.add<engine::AudioSource>());
    // Indexed by the option's number, so the order has to follow FoodOption; a fifth option needs
    // a fifth name here, or the read goes past the end.
    static constexpr const char* kNames[] = {"meat", "sausage", "drink", "fryer"};
    const std::string name = kNames[static_cast<int>(option)];
    // Cooking and done sounds differ by food, so a test can tell from the clip name which clock
    // made a sound.
    clock.sound_cooking = "cooking-" + name;
    clock.sound_done = "done-" + name;
    // Hidden last, once the parts are in place; a clock becomes visible when the kitchen starts
    // it.
    o.setActive(false);
    return clock;
}

// What buildKitchen() hands back. The references do not own anything and are replaced when the
// level is loaded again.
struct KitchenScene {
    engine::Ref<game::GameManage> gm;
    engine::Ref<StepLog> tutorial;
    engine::Ref<engine::Object> lose, bin, background, kitchen, setUp;
    engine::Ref<ShowCount> loseShows;
};

// Creates one tappable station. Pass false for shown when the menu or the level decides later
// whether it appears.
inline engine::Object& station(engine::World& w, engine::Object& parent, const std::string& name, Kind kind,
                               bool shown = true) {
    engine::Object& o = w.create(name, &parent);
    o.size = {80, 80};
    o.raycastTarget = true;
    o.add<game::DragButton>().FoodID = kind;
    o.setActive(shown);
    return o;
}

// Builds the whole level under root and fills both the controller's lists and out. The controller
// finds pans, items, clocks and tiles by list position, so each list must be filled in slot order.
inline void buildKitchen(engine::Object& root, KitchenScene& out) {
    engine::World& w = root.world();
    engine::Object& level = w.create("Level", &root);
    auto& gm = level.add<game::GameManage>();
    out.gm = engine::Ref<game::GameManage>(gm);
    // These strings name pool templates and have to match the ones in registerTemplates().
    gm.customers = {"Customer"};
    gm.smokeCooking = "SmokeCooking";
    gm.smokeBurnt = "SmokeBurnt";
    gm.combo = "Combo";
    gm.finishedBurgerDish = "FlyBurger";
    gm.finishedHotdogDish = "FlyHotdog";
    gm.finishedSodaDish = "FlyDrink";
    gm.finishedFriesDish = "FlyFries";
    auto& pics = level.add<game::StationPictures>();
    pics.drinkGlassLvls = looks("glass-full");
    pics.drinkGlassEmptyLvls = looks("glass-empty");

    engine::Object& background = w.create("Background", &level);
    gm.Background = out.background = ObjectRef(background);
    engine::Object& kitchen = w.create("Kitchen", &level);
    out.kitchen = ObjectRef(kitchen);

    // Three slots of each kind are built although the settings start with two in use, so tests can
    // reach the limit and can also raise it.
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i);
        for (bool square : {false, true}) {
            // Pans start hidden, unlike the bun, patty and drink stations.
            engine::Object& pan = station(w, kitchen, (square ? "PanSausage" : "PanMeat") + n,
                                          square ? Kind::PanSausage : Kind::PanMeat, false);
            // Slots lie 150 apart, at x 300, 450 and 600, with the square pans in a row 150 below
            // the round ones.
            pan.localPosition = {300.0f + 150.0f * static_cast<float>(i), square ? -250.0f : -100.0f, 0};
            auto& button = *pan.get<game::DragButton>();
            engine::Object& item = w.create((square ? "SausageItem" : "MeatItem") + n, &pan);
            item.setActive(false);
            addPanLook(item, square ? "sausage" : "patty");
            engine::Object& clock = w.create((square ? "ClockSquare" : "ClockRound") + n, &pan);
            // The clock is given the item as its img, the same object that the button and the
            // controller's list refer to; the three must stay the same object.
            addClock(clock, square ? Option::Sucsage : Option::Meat).img = ObjectRef(item);
            if (square) {
                // Equal to the position this pan gets in Square_Pan below, so button and
                // controller mean the same slot.
                button.PanSucsageID = i;
                button.sausage = ObjectRef(item);
                gm.Square_Pan.emplace_back(pan);
                gm.Sausage.emplace_back(item);
                gm.Clock_Square.emplace_back(clock);
            } else {
                button.PanMeatID = i;
                button.meat = ObjectRef(item);
                gm.Round_Pan.emplace_back(pan);
                gm.Meat.emplace_back(item);
                gm.Clock_Round.emplace_back(clock);
            }
        }
        for (bool hotdog : {false, true}) {
            engine::Object& tileObject =
                w.create((hotdog ? "ListDish_Hotdog" : "ListDish_Bugger") + n, &kitchen);
            tileObject.size = {100, 80};
            // Tiles stand at x -400, -250 and -100, burgers above hot dogs, clear of the pans to
            // their right.
            tileObject.localPosition = {-400.0f + 150.0f * static_cast<float>(i), hotdog ? -420.0f : -300.0f,
                                        0};
            tileObject.raycastTarget = true;
            // Hidden before DragOderFood is added, so the tile gets its kind, slot and picture
            // before it is ever shown.
            tileObject.setActive(false);
            auto& tile = tileObject.add<game::DragOderFood>();
            // The picture under the tile is named like the state key, Bugger0 for slot 0, while
            // the tile itself carries the ListDish_ prefix.
            engine::Object& picture = w.create((hotdog ? "Hotdog" : "Bugger") + n, &tileObject);
            picture.setActive(false);
            addDish(picture);
            if (hotdog) {
                tile._listFoodOrder = Tile::HotdogOrder;
                tile.PanSucsageID = i;
                tile.hotdog = ObjectRef(picture);
                gm.ListDish_Hotdog.emplace_back(tileObject);
                gm.Hotdog.emplace_back(picture);
            } else {
                tile._listFoodOrder = Tile::BurgerOrder;
                tile.PanMeatID = i;
                tile.burger = ObjectRef(picture);
                gm.ListDish_Bugger.emplace_back(tileObject);
                gm.Bugger.emplace_back(picture);
            }
        }
    }

    // The set-up shows the stations of the menu; the bun, patty and drink stations stand from the start.
    engine::Object& setUp = w.create("Stations", &kitchen);
    out.setUp = ObjectRef(setUp);
    // Kept hidden until load() shows it, because showing the stations publishes prices and must
    // see the finished level.
    setUp.setActive(false);
    auto& food = setUp.add<game::FoodManage>();
    station(w, setUp, "Bun1", Kind::Bun1);
    station(w, setUp, "Meat", Kind::Meat);
    // The optional stations are built hidden and handed to FoodManage, which shows those on the
    // menu. The field names differ from the station names: _hotdog1 is the bun and hotdog2 the
    // sausage.
    food._hotdog1 = ObjectRef(station(w, setUp, "Bun2", Kind::Bun2, false));
    food.hotdog2 = ObjectRef(station(w, setUp, "Sausage", Kind::Sausage, false));
    food.Tomato = ObjectRef(station(w, setUp, "Tomato", Kind::Tomato, false));
    food.Lectuce = ObjectRef(station(w, setUp, "Lettuce", Kind::Lettuce, false));
    food.Chesse = ObjectRef(station(w, setUp, "Cheese", Kind::Cheese, false));
    food.Ketchup = ObjectRef(station(w, setUp, "Ketchup", Kind::Ketchup, false));
    food.Potato = ObjectRef(station(w, setUp, "Potato", Kind::Potato, false));
    engine::Object& machine = station(w, setUp, "Machine", Kind::Machine, false);
    food.Machine = ObjectRef(machine);
    // Only the three burger toppings can be dragged. The names must match stations created above,
    // as the result of the search is used unchecked.
    for (const char* name : {"Tomato", "Lettuce", "Cheese"}) setUp.findChild(name)->add<game::DragFood>();

    // The fryer: its picture with three raw portions, its clock under the fryer station, three baskets.
    engine::Object& fryer = w.create("Item9", &kitchen);
    gm.Item9 = ObjectRef(fryer);
    // The body has to be the first child, which puts raw portion n at child(n); the fryer test
    // counts on that.
    w.create("Body", &fryer);
    for (int c = 1; c <= 3; ++c) {
        engine::Object& raw = w.create("Raw" + std::to_string(c), &fryer);
        raw.setActive(false);
        addPanLook(raw, "fries");
    }
    // As a child of the Machine station, this clock cannot be seen while the menu hides the fryer.
    gm.ClockMachine = ObjectRef(w.create("ClockMachine", &machine));
    addClock(*gm.ClockMachine, Option::Machine);
    for (int k = 0; k < 3; ++k) {
        engine::Object& basket = w.create("Fried" + std::to_string(k), &kitchen);
        basket.size = {80, 80};
        basket.localPosition = {500.0f + 100.0f * static_cast<float>(k), -420.0f, 0};
        basket.raycastTarget = true;
        basket.setActive(false);
        basket.add<engine::Image>("fries");
        // The index is the basket's slot and equals its position in gm.Fried and the number in its
        // state key.
        basket.add<game::Fried>().index = k;
        basket.add<game::DragOderFood>()._listFoodOrder = Tile::Fried;
        gm.Fried.emplace_back(basket);
    }

    // Drink cups: one for drink level 1, two for level 2, three for level 3, each clock under its cup.
    station(w, setUp, "Coke", Kind::Coke);
    // Runs after the last station is added, so that none is left out: eleven stations, 120 apart,
    // from x -800 to 400.
    float x = -800;
    for (const auto& child : setUp.children()) {
        child->localPosition = {x, 100, 0};
        x += 120;
    }
    // Returns the clock and not the cup, since the controller keeps clocks; the cup is the clock's
    // parent.
    const auto cup = [&](const std::string& name) -> engine::Object& {
        engine::Object& c = w.create(name, &kitchen);
        c.size = {60, 80};
        // The position comes from the number of kitchen children, this cup included. Soda is the
        // eighteenth, at -800 + 80 * 18 = 640, and each further cup lands 80 to its right. A new
        // kitchen child created before this point shifts the cups.
        c.localPosition = {-800.0f + 80.0f * static_cast<float>(kitchen.childCount()), 300, 0};
        c.raycastTarget = true;
        auto& tile = c.add<game::DragOderFood>();
        tile._listFoodOrder = Tile::Coke;
        engine::Object& glass = w.create("Glass", &c);
        tile.glass = engine::Ref<engine::Image>(glass.add<engine::Image>("glass-empty1"));
        engine::Object& clock = w.create("Clock", &c);
        addClock(clock, Option::Coke).img = ObjectRef(glass);
        tile.clock = ObjectRef(clock);
        return clock;
    };
    gm.ClockCoke = ObjectRef(cup("Soda"));
    // The level 1 cup itself is reached through its clock.
    gm.Soda = ObjectRef(gm.ClockCoke->parent());
    for (int i = 0; i < 2; ++i) gm.ClockCokeUp1.emplace_back(cup("SodaUp1_" + std::to_string(i)));
    for (int i = 0; i < 3; ++i) gm.ClockCokeUp2.emplace_back(cup("SodaUp2_" + std::to_string(i)));

    engine::Object& bin = w.create("RecycleBin", &kitchen);
    // The animator is there so that a test can see the "Open" trigger that binning an item sets.
    bin.add<engine::Animator>();
    bin.localPosition = {850, -420, 0};
    gm.RecycleBin = out.bin = ObjectRef(bin);
    engine::Object& reminder = w.create("ReminderDish1", &kitchen);
    // Both reminders start hidden, so a visible one was raised by the kitchen.
    reminder.setActive(false);
    gm.reminderDish1 = ObjectRef(reminder);
    engine::Object& reminder2 = w.create("ReminderDish2", &kitchen);
    reminder2.setActive(false);
    gm.reminderDish2 = ObjectRef(reminder2);

    engine::Object& popups = w.create("Popups", &level);
    auto& core = popups.add<game::RestaurantCore>();
    gm.restaurantCore = engine::Ref<game::RestaurantCore>(core);
    engine::Object& lose = w.create("Lose", &popups);
    // Hidden before ShowCount is added, so building the scene does not count as a show.
    lose.setActive(false);
    out.loseShows = engine::Ref<ShowCount>(lose.add<ShowCount>());
    core._gameLose = out.lose = ObjectRef(lose);

    engine::Object& tutorial = w.create("Tutorial", &level);
    out.tutorial = engine::Ref<StepLog>(tutorial.add<StepLog>());
}

// Fresh game state, a memory store, the scene and its pool templates, per run.
class KitchenWorld {
  public:
    // The defaults put all burger toppings, sausage, ketchup and fries on the menu; other numbers
    // leave stations out.
    explicit KitchenWorld(int foodId1 = 3, int foodId2 = 2, int foodId3 = 1) {
        // Comes first, as it starts the game state afresh; settings written before it would be
        // lost.
        store = testing_support::startFreshGame();
        auto& s = game::GameSetting::data();
        s.Num_Levels = 5;
        s.CUS_NUM = 10;
        // Long compared with the few dozen seconds the kitchen tests run, so the level does not
        // end on time by itself.
        s.TIME_LEVEL = 1000;
        s.TIME_CUS = 60;
        s.STAR1 = 100;
        s.isFinish = 1;
        s.FoodID1 = foodId1;
        s.FoodID2 = foodId2;
        s.FoodID3 = foodId3;
        s.ListTimeCusRandom = {100, 100};
        // One fewer than the three slots that are built.
        s.Round_Pan_Num = s.Square_Pan_Num = s.Dish_Bugger_Num = s.Dish_Hotdog_Num = 2;
        s.TimeMeat = 4;
        s.TimeSausage = 6;
        s.TimeSoda = 2;
        s.TimeFried = 3;
        // Pointers let one loop set a dozen separate levels to 1; a new station's level belongs in
        // this list too.
        for (int* level : {&s.FriedUp, &s.MachineUp, &s.LettuceUp, &s.CheeseUp, &s.SodaUp, &s.CokeUp,
                           &s.KetchupUp, &s.TomatoUp, &s.SausageUp, &s.MeatUp, &s.HotdogUp, &s.BurgerUp})
            *level = 1;
        // Price of station row r at level l: (r - 1) * 3 + l, so a price names its row and level.
        auto& index = game::GameConstan::upgrades(1).Upgrades_Index;
        // Entries left in the list would push the new ones back, and the prices would no longer
        // name their row and level.
        index.clear();
        // Position and value are equal. The highest one needed is row 15 at level 3: 14 * 3 + 3 =
        // 45.
        for (int pos = 0; pos <= 45; ++pos) index.push_back(pos);
        world = std::make_unique<engine::World>();
        // A fixed seed makes random choices repeat from run to run.
        world->random().seed(5);
        registerTemplates();
    }
    ~KitchenWorld() {
        // Done by hand because members are destroyed after this body: the objects have to go while
        // the game state they use still exists.
        world.reset();
        testing_support::endGame();
    }
    // The scene callback in load() captures this, so a copy would share a callback bound to the
    // first object.
    KitchenWorld(const KitchenWorld&) = delete;
    KitchenWorld& operator=(const KitchenWorld&) = delete;

    // Loads the level; the set-up shows with it. The controller's own customers stay away.
    game::GameManage& load() {
        world->scenes().add(kScene, "kitchen", [this](engine::Object& root) {
            // Clears references from an earlier load before the builder fills in new ones.
            scene = {};
            buildKitchen(root, scene);
        });
        world->loadSceneNow(kScene);
        game::GameManage& g = *scene.gm;
        // The controller has its customer spawning scheduled by now; cancelling it leaves just the
        // customers a test adds.
        g.cancelInvoke(game::GameManage::kSpawnCall);
        // The stations read levels, menu and flags here. What a test writes later reaches a price
        // only when its station is hidden and shown again.
        scene.setUp->setActive(true);
        return g;
    }
    // Usable after load(); until then the scene holds no controller.
    game::GameManage& gm() const { return *scene.gm; }

    engine::Object& object(const std::string& path) const {
        // The path starts below the Level object, for example Kitchen/Stations/Bun1, and hidden
        // objects are found as well.
        engine::Object* o = scene.gm->object().find(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    game::DragButton& station(const std::string& name) const {
        return *object("Kitchen/Stations/" + name).get<game::DragButton>();
    }
    // In the pan helpers, true means the square sausage pan and false the round patty pan.
    game::DragButton& pan(bool square, int i) const {
        return *object(std::string("Kitchen/") + (square ? "PanSausage" : "PanMeat") + std::to_string(i))
                    .get<game::DragButton>();
    }
    game::TimeCooking& clock(bool square, int i) const {
        // The clock lies under its pan, as in Kitchen/PanMeat0/ClockRound0.
        return *object(std::string("Kitchen/") + (square ? "PanSausage" : "PanMeat") + std::to_string(i) +
                       "/" + (square ? "ClockSquare" : "ClockRound") + std::to_string(i))
                    .get<game::TimeCooking>();
    }
    game::DragOderFood& tile(const std::string& name) const {
        return *object("Kitchen/" + name).get<game::DragOderFood>();
    }
    game::DragOderFood& burgerTile(int i) const { return tile("ListDish_Bugger" + std::to_string(i)); }
    game::DragOderFood& hotdogTile(int i) const { return tile("ListDish_Hotdog" + std::to_string(i)); }

    void tap(const std::string& name, int times = 1) {
        // Calls the button directly, without pointer input, so the station's place on screen plays
        // no part.
        for (int i = 0; i < times; ++i) station(name).Tap();
    }
    int burgerState(int i) const {
        // The key is the picture's name, Bugger0, and not the tile's; a key built from the tile
        // name would miss the entry.
        return game::GameManage::readState(gm().SetState_ListDish_Bugger, "Bugger" + std::to_string(i));
    }
    int hotdogState(int i) const {
        return game::GameManage::readState(gm().SetState_ListDish_Hotdog, "Hotdog" + std::to_string(i));
    }
    int panState(bool square, int i) const {
        // The keys are Sausage0 and Meat0, without the Item ending of the objects in the pans.
        return game::GameManage::readState(square ? gm().SetState_Square_Pan : gm().SetState_Round_Pan,
                                           (square ? "Sausage" : "Meat") + std::to_string(i));
    }
    int state(const game::StateTable& table, const std::string& key) const {
        return game::GameManage::readState(table, key);
    }

    // A customer that holds an order and nothing more.
    game::PlayerController& addCustomer(std::array<int, 3> order) {
        // The name takes the number of customers so far, which stays unique as long as none has
        // been removed.
        engine::Object& o = world->create("Customer" + std::to_string(gm().currentSpawnedCustomer.size()),
                                          scene.background.get());
        auto& c = o.add<game::PlayerController>();
        c.idFood = order;
        gm().currentSpawnedCustomer.emplace_back(o);
        return c;
    }

    // A burger with these toppings, cooked and on plate 0 (the plate must be free).
    void makeBurger(std::initializer_list<const char*> toppings) {
        tap("Bun1");
        tap("Meat");
        // Pan 0 has to be free as well as plate 0, because this cooks and serves that pan. Tomato
        // and lettuce then take the burger from state 2 to 3 to 4.
        cookPan(false, 0);
        pan(false, 0).Tap();
        for (const char* t : toppings) tap(t);
    }
    // Runs the pan's clock until its item is cooked.
    void cookPan(bool square, int i) {
        const auto cooked = [&] {
            return square ? pan(true, i).SucsageComplete : pan(false, i).MeatComplete;
        };
        // Stops after 1800 frames without an error, so a caller that depends on the result should
        // assert the complete flag.
        for (int f = 0; f < 60 * 30 && !cooked(); ++f) world->frames(1);
    }
    void run(double seconds) { world->advance(seconds); }

    int sounds(const std::string& clip) const {
        auto* rec = world->audio().recording();
        // Without a recording the answer is 0, so a check for silence means something only when
        // the audio is being recorded.
        return rec ? rec->count("play", clip) : 0;
    }
    game::SoundManager& sound() const { return game::SoundManager::instance(*world); }

    // Declared before world, so it is destroyed after it.
    std::unique_ptr<platform::Store> store;
    std::unique_ptr<engine::World> world;
    KitchenScene scene;

  private:
    void registerTemplates() {
        // The pool belongs to the world, so the templates are registered anew for each
        // KitchenWorld, before a level can ask for them.
        engine::Pool& pool = world->pool();
        pool.registerTemplate("Customer", [](engine::Object& o) { o.add<game::PlayerController>(); });
        for (const char* smoke : {"SmokeCooking", "SmokeBurnt"})
            pool.registerTemplate(smoke, [](engine::Object&) {});
        for (const char* fly : {"FlyBurger", "FlyHotdog", "FlyDrink", "FlyFries"})
            pool.registerTemplate(fly, [](engine::Object& o) {
                // A flying dish has the same six layers as a plate, so its pictures can be
                // compared in the same way; MoveOrder is added after them.
                addDish(o);
                o.add<game::MoveOrder>();
            });
        pool.registerTemplate("Combo", [](engine::Object& o) { o.add<game::ComboController>(); });
    }
};

}  // namespace kitchen_test
