// Later kitchen level scenes: the table of kitchen rows, the scene text each row makes, and the few
// factories the shared layout needs beyond the stations.
#include "game/kitchen/later/later_scenes.h"

#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <utility>

#include "engine/image.h"
#include "engine/log.h"
#include "game/customers/customers_layout.h"
#include "game/customers/separation.h"
#include "game/kitchen/later/later_lattice.h"
#include "game/layout/layout_build.h"
#include "game/level/game_manage.h"
#include "game/map/scene_numbers.h"
#include "platform/csv.h"
#include "platform/numbers.h"

namespace game {
namespace {

using layout::Params;
using ObjectRef = engine::Ref<engine::Object>;

constexpr const char* kTable = "later_kitchens.csv";
constexpr const char* kSharedScene = "shared/later_restaurant.json";

// The level controller's flag that a mode's scene sets.
const char* flagOf(Mode mode) noexcept {
    switch (mode) {
        case Mode::Christmas:
            return "christmasEvent";
        case Mode::Easter:
            return "easterEvent";
        case Mode::Halloween:
            return "halloweenEvent";
        case Mode::Thanksgiving:
            return "thanksgivingEvent";
        case Mode::Spring:
            return "springEvent";
        case Mode::Infinity:
            return "infinityMode";
        case Mode::Main:
            break;
    }
    return nullptr;
}

std::string pictureOf(const engine::Object* o) {
    const engine::Image* image = o ? o->get<engine::Image>() : nullptr;
    return image ? image->sprite : std::string();
}

// A dish picture of a later kitchen: plate and main item, and the four toppings on the layers this
// kitchen's record draws them on, each with the looks of its own picture by level.
void addLaterDish(engine::Object& o, const Params& p) {
    auto& dish = o.add<Separation>();
    const KitchenRecord& k = kitchenRecord(p.integer("kitchen"));
    if (!k.later.present)
        engine::log::warn(p.file(), ": LaterDish names kitchen ", p.integer("kitchen"),
                          ", which has no later stations");
    using later::Topping;
    const std::pair<const char*, Layer> parts[] = {{"plate", Layer::plate},
                                                   {"meat", Layer::meat},
                                                   {"cheese", later::layerOf(Topping::Cheese)},
                                                   {"chilli", later::layerOf(Topping::Chilli)},
                                                   {"yogurt", later::layerOf(Topping::Yogurt)},
                                                   {"salad", later::layerOf(Topping::Salad)}};
    for (const auto& [key, layer] : parts)
        if (p.has(key)) setLayer(dish, layer, p.object(key));
    // Only these kitchens draw their whole pictures on an object of their own; elsewhere the dish stays
    // layered.
    if (p.has("whole") && k.later.plate == LaterPlate::WholeOnObject)
        dish.actualBurrito = ObjectRef(p.object("whole"));
}

// Cooked and burnt looks follow the raw picture's name: "Food/Pizza/RawCheese1" cooks to
// "Food/Pizza/CookedCheese1".
void cookingLooks(const std::string& raw, SpriteLevels& rawLvls, SpriteLevels& cooked, SpriteLevels& burnt) {
    rawLvls = levelLooks(raw);
    cooked = stageLooks(raw, "Raw", "Cooked");
    burnt = stageLooks(raw, "Raw", "Burnt");
}

void addSeparationCooking2(engine::Object& o, const Params& p) {
    auto& item = o.add<SeparationCooking2>();
    item.meat = p.ref("meat");
    cookingLooks(pictureOf(item.meat.get()), item.meat2RawLvls, item.meat2CookedLvls, item.meat2BurntLvls);
}

// The cooking looks of the dish picture's layers on the same object (put it after that picture).
void addSeparationExtraCooking(engine::Object& o, const Params& p) {
    auto& cooking = o.add<SeparationExtraCooking>();
    const Separation* dish = o.get<Separation>();
    if (!dish) {
        engine::log::warn(p.file(), ": SeparationExtraCooking on ", o.name(),
                          " has no dish picture before it");
        return;
    }
    using S = SeparationExtraCooking;
    const std::pair<Layer, SpriteLevels S::*> stages[][3] = {
        {{Layer::meat, &S::meatRawLvls}, {Layer::meat, &S::meatCookedLvls}, {Layer::meat, &S::meatBurntLvls}},
        {{Layer::tomato, &S::tomatoRawLvls},
         {Layer::tomato, &S::tomatoCookedLvls},
         {Layer::tomato, &S::tomatoBurntLvls}},
        {{Layer::salad, &S::saladRawLvls},
         {Layer::salad, &S::saladCookedLvls},
         {Layer::salad, &S::saladBurntLvls}},
        {{Layer::sauce, &S::sauceRawLvls},
         {Layer::sauce, &S::sauceCookedLvls},
         {Layer::sauce, &S::sauceBurntLvls}},
        {{Layer::sauce2, &S::sauce2RawLvls},
         {Layer::sauce2, &S::sauce2CookedLvls},
         {Layer::sauce2, &S::sauce2BurntLvls}},
    };
    for (const auto& row : stages)
        cookingLooks(pictureOf(dish->layerObject(row[0].first).get()), cooking.*row[0].second,
                     cooking.*row[1].second, cooking.*row[2].second);
}

// The parts only some kitchens show: the pre-oven slots where the kitchen bakes, the machine's lock
// overlays where the kitchen locks its machine levels. Needs the level controller on the same object, before
// it.
void addLaterKitchenParts(engine::Object& o, const Params& p) {
    const GameManage* gm = o.get<GameManage>();
    if (!gm) {
        engine::log::warn(p.file(), ": LaterKitchenParts needs the level controller on ", o.name());
        return;
    }
    const KitchenRecord& k = gm->kitchen();
    if (engine::Object* oven = p.object("preOven")) oven->setActive(k.later.bakes());
    // The kitchens that lock their higher machine levels show the overlays; the prices take them off.
    for (engine::Object* lock : p.objects("locks"))
        if (lock) lock->setActive(k.later.machineLocks);
}

std::optional<int> number(const std::string& text) {
    int v = 0;
    if (platform::parseNumber(text, v) != platform::NumberRead::Ok) return std::nullopt;
    return v;
}

}  // namespace

void registerLaterSceneComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("LaterDish", addLaterDish);
    registry.registerComponent("SeparationCooking2", addSeparationCooking2);
    registry.registerComponent("SeparationExtraCooking", addSeparationExtraCooking);
    registry.registerComponent("LaterKitchenParts", addLaterKitchenParts);
}

namespace later {

std::vector<SceneRow> readSceneRows(const layout::LayoutLoader& loader) {
    std::vector<SceneRow> out;
    const auto file = loader.folder() / kTable;
    const auto table = platform::readCsvTableFile(file);
    if (!table) {
        engine::log::error("later kitchens: ", table.describe());
        return out;
    }
    const auto& header = table.value().header;
    std::set<int> seen;
    for (std::size_t r = 0; r < table.value().rows.size(); ++r) {
        const auto& cells = table.value().rows[r];
        const int line = table.value().lines[r];
        SceneRow row;
        for (std::size_t c = 0; c < header.size(); ++c) {
            if (c >= cells.size()) break;
            if (header[c] == "kitchen") {
                row.kitchen = number(cells[c]).value_or(0);
            } else {
                row.values[header[c]] = cells[c];
            }
        }
        const KitchenRecord* k = findKitchen(row.kitchen);
        if (!k || !k->later.present || cells.size() != header.size() || !seen.insert(row.kitchen).second) {
            engine::log::error(kTable, " line ", line, ": not a later kitchen's one row (kitchen '",
                               cells.empty() ? std::string() : cells[0], "'); row skipped");
            continue;
        }
        out.push_back(std::move(row));
    }
    return out;
}

std::optional<int> sceneOf(const KitchenRecord& kitchen) noexcept {
    return kitchen.mode == Mode::Main ? scenes::levelScene(kitchen.number) : scenes::eventLevel(kitchen.mode);
}

std::string sceneText(const KitchenRecord& kitchen, const SceneRow& row) {
    nlohmann::json values = nlohmann::json::object();
    for (const auto& [key, value] : row.values) values[key] = value;
    values["kitchen"] = std::to_string(kitchen.number);
    // The lesson overlay is in the scene of a kitchen that has a lesson (by its record), and only there.
    values["lesson"] = kitchen.lesson.overlay != 0 ? "true" : "false";
    const auto scene = sceneOf(kitchen);
    const scenes::SceneEntry* entry = scene ? scenes::entry(*scene) : nullptr;
    values["name"] = entry ? entry->name : "Kitchen" + std::to_string(kitchen.number);
    nlohmann::json j{{"include", kSharedScene}, {"values", values}};
    nlohmann::json controller = nlohmann::json::object();
    if (const char* flag = flagOf(kitchen.mode)) controller[flag] = true;
    // A row that names its customers (templates separated by spaces, in the order they come, thieves
    // among them) replaces the shared four.
    if (const auto it = row.values.find("customers"); it != row.values.end()) {
        std::istringstream names(it->second);
        for (std::string name; names >> name;) controller["customers"].push_back(name);
    }
    if (!controller.empty())
        j["patch"] = nlohmann::json::array({{{"type", "GameManage"}, {"params", controller}}});
    return j.dump();
}

}  // namespace later

void registerLaterRestaurantScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    const layout::LayoutLoader loader;
    for (const later::SceneRow& row : later::readSceneRows(loader)) {
        const KitchenRecord& k = kitchenRecord(row.kitchen);
        const auto scene = later::sceneOf(k);
        const scenes::SceneEntry* entry = scene ? scenes::entry(*scene) : nullptr;
        if (!entry) continue;
        world.scenes().add(*scene, entry->name,
                           layout::layoutSceneFromText("later kitchen " + std::to_string(k.number),
                                                       later::sceneText(k, row), registry, loader));
    }
}

}  // namespace game
