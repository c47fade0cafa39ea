// Layout factories of the restaurant-1 kitchen. Object fields take "@path" references, enum fields the
// value's name, picture and clip names plain text.
#include "game/kitchen/kitchen_layout.h"

#include <array>
#include <string_view>

#include "engine/audio.h"
#include "engine/log.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/drag_food.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/ingredient_highlight.h"
#include "game/serving/clock_params.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

// An enum value by its name (or its number); an unknown one logs and keeps the fallback.
template <class E, class Names>
E enumParam(const Params& p, std::string_view key, const Names& names, E fallback) {
    // The position of a name in the list becomes the enum value through the cast, so each name
    // list must keep the order of its enum.
    return static_cast<E>(p.choice(key, names, static_cast<int>(fallback)));
}

// The same order as the price rows of restaurant 1's tables, which are indexed by this enum:
// "Meat" is entry 5 there and here. Inserting a name in the middle would shift the later stations
// to the wrong kind.
constexpr std::array<const char*, 14> kStationKinds{"Lettuce", "Tomato", "Ketchup", "Sausage",  "Cheese",
                                                    "Meat",    "Bun1",   "Bun2",    "FoodOder", "PanSausage",
                                                    "PanMeat", "Potato", "Coke",    "Machine"};
// Tile and clock names are matched as spelled here, "Sucsage" included; correcting the spelling
// would break layouts that use it.
constexpr std::array<const char*, 4> kTileKinds{"BurgerOrder", "HotdogOrder", "Coke", "Fried"};
constexpr std::array<const char*, 4> kClockKinds{"Meat", "Sucsage", "Coke", "Machine"};

void addStation(engine::Object& o, const Params& p) {
    auto& b = o.add<DragButton>();
    // The fallback FoodOder has an empty row in restaurant 1's price table, so a station with an
    // unknown kind does not publish another station's price.
    b.FoodID = enumParam(p, "FoodID", kStationKinds, DragButton::Function::FoodOder);
    // The pan numbers are plain integers, while the objects below are references given by path.
    b.PanMeatID = p.integer("PanMeatID");
    b.PanSucsageID = p.integer("PanSucsageID");
    b.meat = p.ref("meat");
    b.sausage = p.ref("sausage");
}

// The parameter keys repeat the field names letter by letter, such as "_hotdog1", "Lectuce" and
// "Chesse". Renaming a field leaves the key as it is, because layouts depend on it.
void addSetUp(engine::Object& o, const Params& p) {
    auto& f = o.add<FoodManage>();
    f._hotdog1 = p.ref("_hotdog1");
    f.hotdog2 = p.ref("hotdog2");
    f.Tomato = p.ref("Tomato");
    f.Ketchup = p.ref("Ketchup");
    f.Lectuce = p.ref("Lectuce");
    f.Chesse = p.ref("Chesse");
    f.Potato = p.ref("Potato");
    f.Machine = p.ref("Machine");
}

void addTile(engine::Object& o, const Params& p) {
    auto& t = o.add<DragOderFood>();
    t._listFoodOrder = enumParam(p, "_listFoodOrder", kTileKinds, DragOderFood::ListFood::BurgerOrder);
    t.PanMeatID = p.integer("PanMeatID");
    t.PanSucsageID = p.integer("PanSucsageID");
    t.burger = p.ref("burger");
    t.hotdog = p.ref("hotdog");
    // The glass is asked for as an Image component, unlike its neighbours, which refer to whole
    // objects.
    t.glass = p.component<engine::Image>("glass");
    t.clock = p.ref("clock");
}

void addClock(engine::Object& o, const Params& p) {
    auto& c = o.add<TimeCooking>();
    c._foodOption = enumParam(p, "_foodOption", kClockKinds, TimeCooking::FoodOption::Meat);
    // Settings common to cooking clocks are read by the shared serving helper; only the food
    // option and the three dials are handled in this factory. Each dial has its own key, so the
    // cook, burn and fast faces are set separately.
    serving::readClockParams(o, c, p);
    serving::readDial(p, "cookFace", c.cookFace);
    serving::readDial(p, "burnFace", c.burnFace);
    serving::readDial(p, "fastFace", c.fastFace);
}

}  // namespace

// Takes the component instead of adding it, so that another kitchen's lock component can be filled
// from the same two keys.
void readPlateLocks(ItemLockDish& locks, const layout::Params& p) {
    locks.itemLockBurrito = p.refs("itemLockBurrito");
    locks.itemLockTaco = p.refs("itemLockTaco");
}

// Ties each component name to a factory that adds the component to the object and fills its fields
// from the parameters. A layout can name these components only after this call, and the strings
// are part of the layout format: changing one here means changing the layouts that use it.
void registerKitchenComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("DragButton", addStation);
    registry.registerComponent("DragFood", [](engine::Object& o, const Params&) { o.add<DragFood>(); });
    registry.registerComponent("FoodManage", addSetUp);
    registry.registerComponent("GlassControl", [](engine::Object& o, const Params& p) {
        o.add<GlassControl>().imageGlass = p.component<engine::Image>("imageGlass");
    });
    // A component type of its own with the same "imageGlass" key, so it needs its own registration
    // next to GlassControl.
    registry.registerComponent("GlassControl4", [](engine::Object& o, const Params& p) {
        o.add<GlassControl4>().imageGlass = p.component<engine::Image>("imageGlass");
    });
    registry.registerComponent("Soda", [](engine::Object& o, const Params& p) {
        o.add<Soda>().imageSoda = p.component<engine::Image>("imageSoda");
    });
    registry.registerComponent(
        "Fried", [](engine::Object& o, const Params& p) { o.add<Fried>().index = p.integer("index"); });
    registry.registerComponent(
        "ItemLockDish", [](engine::Object& o, const Params& p) { readPlateLocks(o.add<ItemLockDish>(), p); });
    // _hotdog1 and hotdog2 may be left out: the hot dog's highlight then pops the set-up's two stations.
    registry.registerComponent("AnimationNewMaterial", [](engine::Object& o, const Params& p) {
        // The highlight class is shared by the kitchens and its fields are named for the taco
        // pair; here they carry the two hot dog stations, `taco` the first and `meat` the second.
        auto& h = o.add<AnimationNewMaterial>();
        h.starUpgrade = p.string("starUpgrade");
        h.taco = p.ref("_hotdog1");
        h.meat = p.ref("hotdog2");
    });
    registry.registerComponent("DragOderFood", addTile);
    registry.registerComponent("TimeCooking", addClock);
}

}  // namespace game
