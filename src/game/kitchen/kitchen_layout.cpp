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
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

template <class T>
engine::Ref<T> part(const Params& p, std::string_view key) {
    engine::Object* o = p.has(key) ? p.object(key) : nullptr;
    return engine::Ref<T>(o ? o->get<T>() : nullptr);
}
ObjectRef place(const Params& p, std::string_view key) {
    return ObjectRef(p.has(key) ? p.object(key) : nullptr);
}
std::vector<ObjectRef> places(const Params& p, std::string_view key) {
    std::vector<ObjectRef> out;
    for (engine::Object* o : p.objects(key)) out.emplace_back(o);
    return out;
}

// An enum value by its name (or its number); an unknown one logs and keeps the fallback.
template <class E, std::size_t N>
E enumParam(const Params& p, std::string_view key, const std::array<const char*, N>& names, E fallback) {
    if (!p.has(key)) return fallback;
    const std::string value = p.string(key);
    for (std::size_t i = 0; i < N; ++i)
        if (value == names[i] || value == std::to_string(i)) return static_cast<E>(i);
    engine::log::warn(p.file(), ": ", key, " has no value ", value);
    return fallback;
}

constexpr std::array<const char*, 14> kStationKinds{"Lettuce", "Tomato", "Ketchup", "Sausage",  "Cheese",
                                                    "Meat",    "Bun1",   "Bun2",    "FoodOder", "PanSausage",
                                                    "PanMeat", "Potato", "Coke",    "Machine"};
constexpr std::array<const char*, 4> kTileKinds{"BurgerOrder", "HotdogOrder", "Coke", "Fried"};
constexpr std::array<const char*, 4> kClockKinds{"Meat", "Sucsage", "Coke", "Machine"};

void addStation(engine::Object& o, const Params& p) {
    auto& b = o.add<DragButton>();
    b.FoodID = enumParam(p, "FoodID", kStationKinds, DragButton::Function::FoodOder);
    b.PanMeatID = p.integer("PanMeatID");
    b.PanSucsageID = p.integer("PanSucsageID");
    b.meat = place(p, "meat");
    b.sausage = place(p, "sausage");
}

void addSetUp(engine::Object& o, const Params& p) {
    auto& f = o.add<FoodManage>();
    f._hotdog1 = place(p, "_hotdog1");
    f.hotdog2 = place(p, "hotdog2");
    f.Tomato = place(p, "Tomato");
    f.Ketchup = place(p, "Ketchup");
    f.Lectuce = place(p, "Lectuce");
    f.Chesse = place(p, "Chesse");
    f.Potato = place(p, "Potato");
    f.Machine = place(p, "Machine");
}

void addTile(engine::Object& o, const Params& p) {
    auto& t = o.add<DragOderFood>();
    t._listFoodOrder = enumParam(p, "_listFoodOrder", kTileKinds, DragOderFood::ListFood::BurgerOrder);
    t.PanMeatID = p.integer("PanMeatID");
    t.PanSucsageID = p.integer("PanSucsageID");
    t.burger = place(p, "burger");
    t.hotdog = place(p, "hotdog");
    t.glass = part<engine::Image>(p, "glass");
    t.clock = place(p, "clock");
}

void readFace(const Params& p, std::string_view key, ClockFace& face) {
    const auto& names = p.list(key);
    if (names.empty()) return;
    if (names.size() != 3) {
        engine::log::warn(p.file(), ": ", key, " needs three pictures: frame, empty, full");
        return;
    }
    face = {names[0], names[1], names[2]};
}

void addClock(engine::Object& o, const Params& p) {
    auto& c = o.add<TimeCooking>();
    c._foodOption = enumParam(p, "_foodOption", kClockKinds, TimeCooking::FoodOption::Meat);
    c._timeNum = p.number("_timeNum");
    c.imgClock = part<engine::Image>(p, "imgClock");
    c.imgClockEmpty = part<engine::Image>(p, "imgClockEmpty");
    c.imgClockFull = part<engine::Image>(p, "imgClockFull");
    c.img = place(p, "img");
    c.fastCook = place(p, "fastCook");
    c.sound_done = p.string("sound_done");
    c.sound_cooking = p.string("sound_cooking");
    readFace(p, "cookFace", c.cookFace);
    readFace(p, "burnFace", c.burnFace);
    readFace(p, "fastFace", c.fastFace);
    // The clock's own sound source, made here when the layout gives none.
    engine::AudioSource* source =
        p.has("audio") ? part<engine::AudioSource>(p, "audio").get() : o.get<engine::AudioSource>();
    if (!source) source = &o.add<engine::AudioSource>();
    c.audio = engine::Ref<engine::AudioSource>(source);
}

}  // namespace

void registerKitchenComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("DragButton", addStation);
    registry.registerComponent("DragFood", [](engine::Object& o, const Params&) { o.add<DragFood>(); });
    registry.registerComponent("FoodManage", addSetUp);
    registry.registerComponent("GlassControl", [](engine::Object& o, const Params& p) {
        o.add<GlassControl>().imageGlass = part<engine::Image>(p, "imageGlass");
    });
    registry.registerComponent("GlassControl4", [](engine::Object& o, const Params& p) {
        o.add<GlassControl4>().imageGlass = part<engine::Image>(p, "imageGlass");
    });
    registry.registerComponent("Soda", [](engine::Object& o, const Params& p) {
        o.add<Soda>().imageSoda = part<engine::Image>(p, "imageSoda");
    });
    registry.registerComponent(
        "Fried", [](engine::Object& o, const Params& p) { o.add<Fried>().index = p.integer("index"); });
    registry.registerComponent("ItemLockDish", [](engine::Object& o, const Params& p) {
        auto& locks = o.add<ItemLockDish>();
        locks.itemLockBurrito = places(p, "itemLockBurrito");
        locks.itemLockTaco = places(p, "itemLockTaco");
    });
    registry.registerComponent("DragOderFood", addTile);
    registry.registerComponent("TimeCooking", addClock);
}

}  // namespace game
