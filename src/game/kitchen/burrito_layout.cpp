// Burrito kitchen factories: enum fields by value name, object fields by "@path", pictures as text.
#include "game/kitchen/burrito_layout.h"

#include <array>
#include <cctype>
#include <string>
#include <string_view>
#include <utility>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/log.h"
#include "game/customers/customers_layout.h"
#include "game/customers/separation.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/burrito_setup.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/kitchen/kitchen_layout.h"
#include "game/kitchen/station_effects.h"
#include "game/kitchen/topping_drops.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/station_pictures.h"
#include "game/serving/clock_params.h"
#include "game/serving/drag_oder_food_r2_6.h"
#include "game/serving/time_cooking_r2_6.h"

namespace game {
namespace {

using burrito::BurritoClock;
using burrito::BurritoStation;
using burrito::BurritoTile;
using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// Order matters: stationFunction casts the position of a matching name straight to
// burrito::Function, so "Cheese", at index 6, becomes the enumerator with value 6. Inserting or
// moving a name here without the same change to the enum gives stations the wrong kind.
constexpr std::array<std::string_view, 19> kKinds{
    "FoodOder", "Potato",     "Coke",      "MachineNacho", "Burrito",     "Taco",  "Cheese",
    "Meat",     "Soda",       "Guacamole", "Chilli",       "Yogurt",      "Salad", "Nacho",
    "PanMeat",  "PanBurrito", "Dish1",     "Dish2",        "PizzaPreOven"};
// Positions are cast to the tile's ListFood in tileFromParams, so this order has to follow that
// enum.
constexpr std::array<std::string_view, 4> kTiles{"BurritoOrder", "TacoOrder", "Coke", "Nacho"};
// Positions are cast to CookingClock::FoodOption in clockFromParams. "Machine" (3) and
// "MachineNacho" (4) are separate options, not two spellings of one.
constexpr std::array<std::string_view, 5> kClocks{"Burrito", "Meat", "Coke", "Machine", "MachineNacho"};

// The kitchen a neutral factory builds: the "restaurant" parameter, else the digits ending the root's name.
int restaurantOf(const Params& p) {
    // An explicit parameter wins and returns at once, so the table check below covers just numbers
    // read from the root's name.
    if (p.has("restaurant")) return p.integer("restaurant");
    const std::string& name = p.layoutRoot().name();
    std::size_t i = name.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(name[i - 1]))) --i;
    // For "Restaurant4" the loop stops at i = 10 and the tail "4" gives 4. A name that is empty or
    // has no trailing digits gives 0.
    const int r = i < name.size() ? std::stoi(name.substr(i)) : 0;
    // An unknown number is logged but still returned, so the calling factory goes on building with
    // it.
    if (!burrito::kitchenTable(r)) engine::log::warn(p.file(), ": no burrito kitchen for restaurant ", r);
    return r;
}

// Fills a station through its base type, so the numbered "DragButton" factories and the neutral
// "BurritoStation" read the same parameters, whichever StationOf<R> was added.
void station(BurritoStation& b, const Params& p) {
    b.FoodID = burrito::stationFunction(p);
    b.PanMeatID = p.integer("PanMeatID");
    b.PanSucsageID = p.integer("PanSucsageID");
    b.meat = p.ref("meat");
    b.burrito = p.ref("burrito");
}

void tile(BurritoTile& t, const Params& p) {
    // The shared template reads the common tile values and takes the length of kTiles from the
    // array's type; basket is the one value added on top here.
    burrito::tileFromParams(t, p, kTiles);
    t.basket = p.integer("basket");
}

// R is a template argument, so the factory lambdas can name the classes of one kitchen and still
// capture nothing.
template <int R>
void registerKitchen(layout::ComponentRegistry& registry) {
    // Restaurant 2 registers under the suffix 1: R = 2 gives "DragButton1", R = 3 gives
    // "DragButton3". No name ending in 2 is registered here.
    const std::string n = R == 2 ? "1" : std::to_string(R);
    registry.registerComponent("DragButton" + n, [](engine::Object& o, const Params& p) {
        station(o.add<burrito::StationOf<R>>(), p);
    });
    registry.registerComponent(
        "DragOderFood" + n, [](engine::Object& o, const Params& p) { tile(o.add<burrito::TileOf<R>>(), p); });
    registry.registerComponent("TimeCooking" + n, [](engine::Object& o, const Params& p) {
        burrito::clockFromParams(o, o.add<burrito::ClockOf<R>>(), p);
    });
    registry.registerComponent("DropFood" + n,
                               [](engine::Object& o, const Params&) { o.add<burrito::DropOf<R>>(); });
    registry.registerComponent("AnimationNewMaterial" + n, [](engine::Object& o, const Params& p) {
        burrito::highlightFromParams(o.add<burrito::HighlightOf<R>>(), p);
    });
    // DragFoodOf is numbered like the names, so R = 2 asks for DragFoodOf<1>, while StationOf,
    // TileOf and the other templates above take R itself.
    registry.registerComponent("DragFood" + n,
                               [](engine::Object& o, const Params&) { o.add<DragFoodOf<R == 2 ? 1 : R>>(); });
    registry.registerComponent("FoodManage" + n, [](engine::Object& o, const Params& p) {
        auto& f = o.add<FoodManageBurrito>();
        // One class serves all five kitchens, so this number is what tells them apart: onShow and
        // typeName look up the kitchen record with it, and the field would otherwise stay at its
        // default of 2.
        f.restaurant = R;
        readSetUpStations(f, p);
    });
    // The plate locks of restaurants 3 to 6 (restaurant 2 places restaurant 1's class).
    if constexpr (R >= 3)
        registry.registerComponent("ItemLockDish" + n, [](engine::Object& o, const Params& p) {
            readPlateLocks(o.add<ItemLockDishOf<R>>(), p);
        });
}

}  // namespace

void readSetUpStations(FoodManageBurrito& f, const Params& p) {
    // Just the first entry spells out std::pair: it fixes the list's element type, and the braced
    // entries after it convert to that type. The keys repeat the field spellings, such as
    // "guacaole" and "yorgurt", so a key and the layouts that use it have to change together.
    for (auto [field, key] : {std::pair{&f.taco, "taco"},
                              {&f.meat, "meat"},
                              {&f.guacaole, "guacaole"},
                              {&f.chilli, "chilli"},
                              {&f.yorgurt, "yorgurt"},
                              {&f.MachineNacho, "MachineNacho"},
                              {&f.NachoTable, "NachoTable"},
                              {&f.salad, "salad"},
                              {&f.dish, "dish"}})
        *field = p.ref(key);
}

void burrito::highlightFromParams(IngredientHighlight& h, const Params& p) {
    h.starUpgrade = p.string("starUpgrade");
    h.taco = p.ref("taco");
    h.meat = p.ref("meat");
}

burrito::Function burrito::stationFunction(const Params& p) {
    // "Yorgurt" is not an entry of kKinds, so this second spelling has to be mapped before the
    // lookup; "Yogurt" is found in the table.
    if (p.string("FoodID") == "Yorgurt") return Function::Yogurt;
    return static_cast<Function>(p.choice("FoodID", kKinds, 0));
}

void registerBurritoKitchenComponents(layout::ComponentRegistry& registry) {
    registerKitchen<2>(registry);
    registerKitchen<3>(registry);
    registerKitchen<4>(registry);
    registerKitchen<5>(registry);
    registerKitchen<6>(registry);
    registry.registerComponent("BurritoStation", [](engine::Object& o, const Params& p) {
        // The restaurant is known here just as a run-time number, so addForRestaurant picks the
        // StationOf class and hands it back as the base type that station() fills.
        station(burrito::addForRestaurant<burrito::StationOf, BurritoStation>(o, restaurantOf(p)), p);
    });
    registry.registerComponent("BurritoTile", [](engine::Object& o, const Params& p) {
        tile(burrito::addForRestaurant<burrito::TileOf, BurritoTile>(o, restaurantOf(p)), p);
    });
    registry.registerComponent("BurritoClock", [](engine::Object& o, const Params& p) {
        burrito::clockFromParams(
            o, burrito::addForRestaurant<burrito::ClockOf, BurritoClock>(o, restaurantOf(p)), p);
    });
    registry.registerComponent("BurritoDrop", [](engine::Object& o, const Params& p) {
        burrito::addForRestaurant<burrito::DropOf, burrito::ToppingDrop>(o, restaurantOf(p));
    });
    registry.registerComponent("BurritoHighlight", [](engine::Object& o, const Params& p) {
        burrito::highlightFromParams(
            burrito::addForRestaurant<burrito::HighlightOf, burrito::IngredientHighlight>(o, restaurantOf(p)),
            p);
    });
    // The topping drag of the restaurant whose scene it is: its release asks for the kitchen's lesson.
    registry.registerComponent("BurritoDrag", [](engine::Object& o, const Params& p) {
        // This adds the plain DragFood rather than a numbered DragFoodOf; the restaurant enters
        // through the lesson taken from its kitchen record.
        o.add<DragFood>().lesson = kitchenRecord(restaurantOf(p)).lesson.overlay;
    });
    registry.registerComponent("GlassControl1", [](engine::Object& o, const Params& p) {
        o.add<GlassControl1>().imageGlass = p.component<engine::Image>("imageGlass");
    });
    registry.registerComponent("GlassControl3", [](engine::Object& o, const Params& p) {
        o.add<GlassControl3>().imageGlass = p.component<engine::Image>("imageGlass");
    });
    // A drink cup's empty glass in the shared kitchen: restaurants 2 and 3 draw it by the drink level, the
    // others carry the cup's picture as it stands.
    registry.registerComponent("BurritoGlass", [](engine::Object& o, const Params& p) {
        const std::size_t r = burrito::nameIndex(restaurantOf(p));
        // The reference binds to the picture field of whichever control is added, so one
        // assignment below serves all three types. Just the chosen branch of the conditional runs,
        // so the object gets a single control.
        engine::Ref<engine::Image>& glass = r == 0   ? o.add<GlassControl1>().imageGlass
                                            : r == 1 ? o.add<GlassControl3>().imageGlass
                                                     : o.add<GlassControl4>().imageGlass;
        glass = p.component<engine::Image>("imageGlass");
    });
    registry.registerComponent("TryButtonAnimation", [](engine::Object& o, const Params& p) {
        auto& a = o.add<TryButtonAnimation>();
        a.Background = p.ref("Background");
        a.Content = p.ref("Content");
        a.time = p.number("time", 1);
    });
    // The whole-dish pictures on the level controller's object, by station level 1 to 3. The shared
    // kitchen gives the burrito and taco sets, restaurant 2 adds its pan items: each entry fills what it
    // names. The station pictures may have made the set already for the served drink and side.
    registry.registerComponent("BurgersManualAddition", [](engine::Object& o, const Params& p) {
        // Several layout entries may fill the same component, so an existing one is reused; adding
        // another would split the picture sets between two components.
        auto* whole = o.get<BurgersManualAddition>();
        if (!whole) whole = &o.add<BurgersManualAddition>();
        // Either first-level key triggers a rebuild of both sets. Burrito and taco pictures
        // therefore belong in the same entry: a later entry with just one of them would clear the
        // other.
        if (p.has("burritoLvl1") || p.has("tacoLvl1")) {
            // Four elements let the station level serve directly as the index; element 0 stays
            // empty.
            whole->buns.assign(4, {});
            whole->buns2.assign(4, {});
            for (int lvl = 1; lvl <= 3; ++lvl) {
                const std::string n = std::to_string(lvl);
                whole->buns[static_cast<std::size_t>(lvl)].burger = p.list("burritoLvl" + n);
                whole->buns2[static_cast<std::size_t>(lvl)].hotdog = p.list("tacoLvl" + n);
            }
        }
        // These lists are replaced just when the entry names them, so pictures filled in by an
        // earlier entry survive.
        for (auto [field, key] : {std::pair{&whole->meatsRaw, "meatsRaw"},
                                  {&whole->meatsCooked, "meatsCooked"},
                                  {&whole->meatsBurnt, "meatsBurnt"},
                                  {&whole->sausagesRaw, "sausagesRaw"},
                                  {&whole->sausagesCooked, "sausagesCooked"},
                                  {&whole->sausagesBurnt, "sausagesBurnt"}})
            if (p.has(key)) *field = p.list(key);
        // Drink and side pictures are copied together, and just while no drink pictures are set,
        // so a set already in place is not overwritten. StationPictures must already be on the
        // object when this runs.
        if (const auto* pics = o.get<StationPictures>(); pics && whole->drinkGlassLvls.empty()) {
            whole->drinkGlassLvls = pics->drinkGlassLvls;
            whole->friesServed = pics->friesServed;
        }
    });
    // A burrito plate's picture, its layers named by what they show. The kitchen's table says which slot
    // cheese and chilli fill, so the plate, the order banner and the served dish show the same burrito.
    registry.registerComponent("BurritoDish", [](engine::Object& o, const Params& p) {
        auto& dish = o.add<Separation>();
        const burrito::KitchenTable& table = burrito::kitchenTableOrFirst(restaurantOf(p));
        using burrito::Topping;
        // The wrap uses the meat layer in each kitchen, while the four toppings ask the kitchen's
        // table for their layer. A key missing from the entry leaves its layer untouched.
        const std::pair<const char*, Layer> parts[] = {{"plate", Layer::plate},
                                                       {"wrap", Layer::meat},
                                                       {"cheese", table.layerOf(Topping::Cheese)},
                                                       {"chilli", table.layerOf(Topping::Chilli)},
                                                       {"yogurt", table.layerOf(Topping::Yogurt)},
                                                       {"salad", table.layerOf(Topping::Salad)}};
        for (const auto& [key, layer] : parts)
            if (p.has(key)) setLayer(dish, layer, p.object(key));
    });
    // The five kitchens share one layout; this gives a restaurant its own picture on a shared object
    // (its menu board, its wall), set once when the scene is built.
    registry.registerComponent("RestaurantPicture", [](engine::Object&, const Params& p) {
        // The current sprite is passed as the default, so an entry without "sprite" keeps the
        // picture the target already has.
        if (auto image = p.component<engine::Image>("target"))
            image->sprite = p.string("sprite", image->sprite);
        else
            engine::log::warn(p.file(), ": RestaurantPicture needs a target with a picture");
    });
    registry.registerComponent("EffectUpgrade",
                               [](engine::Object& o, const Params&) { o.add<EffectUpgrade>(); });
}

// Takes the shared base type, so the numbered "TimeCooking" factories and "BurritoClock" fill
// their clocks the same way. The object is passed along too because readClockParams works on it as
// well as on the clock.
void burrito::clockFromParams(engine::Object& o, serving::CookingClock& c, const Params& p) {
    c._foodOption = static_cast<serving::CookingClock::FoodOption>(p.choice("_foodOption", kClocks, 0));
    serving::readClockParams(o, c, p);
    c.idClock = p.integer("idClock");
    // The three dials map by position: cooking to clock1, burning to clock2 and fast cooking to
    // clock3.
    serving::readDial(p, "cookFace", c.clock1);
    serving::readDial(p, "burnFace", c.clock2);
    serving::readDial(p, "fastFace", c.clock3);
}

}  // namespace game
