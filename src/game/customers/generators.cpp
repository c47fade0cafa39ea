// The generator engine: tutorial dish, variant row, one draw, picture, then the dish id.
#include "game/customers/generators.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/log.h"
#include "game/kitchens/kitchen_record.h"
#include "game/kitchens/mode_rows.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/map/tutorial_flags.h"

namespace game {
namespace {

// Chooses the dishes of an order and hands each one to an OrderSink as a picture and an id.
// generate does the work for one slot; call reaches it by generator name, fillPattern for the
// slots of a pattern row and fillThief for a thief's single dish. The event and tutorial flags
// decide whether a dish is made and whether it is drawn at random, and the shared random source
// makes the order of calls matter. orderableDishIds lists possible results from the same menu rows
// without drawing.
constexpr std::array<Layer, 4> kToppingOrder{Layer::sauce, Layer::sauce2, Layer::tomato, Layer::salad};

// Layers are appended from the bottom of the list up: plate if the dish has one, then meat, then
// toppings. That makes up to six entries, which the picture's layer array must be able to hold.
// Each level is read from the station when the picture is made, so a later upgrade does not change
// it.
DishPicture layeredPicture(int kitchen, const DishMenu& dish, DishKind kind, LayerSet shown) {
    DishPicture p;
    p.kind = PictureKind::Layers;
    p.dish = kind;
    auto add = [&](Layer layer, Station station, int level) {
        p.layers[p.layerCount++] = {layer, station, level};
    };
    if (dish.plate) add(Layer::plate, Station::None, 1);
    add(Layer::meat, dish.stations.meat, stationLevel(kitchen, dish.stations.meat));
    // Toppings are added in the fixed order of kToppingOrder, whatever set is passed in, so equal
    // sets give the same list of layers.
    for (const Layer layer : kToppingOrder) {
        if (!has(shown, layer)) continue;
        const Station station = dish.stations.of(layer);
        add(layer, station, stationLevel(kitchen, station));
    }
    return p;
}

// Carries a table, an entry and a single station level in place of layers. The entry counts from 1
// as in wholeEntry; 0 arrives here when the code has none.
DishPicture wholePicture(int kitchen, const DishMenu& dish, DishKind kind, int entry) {
    DishPicture p;
    p.kind = dish.picture;
    p.dish = kind;
    p.table = dish.table;
    p.station = dish.tableStation;
    p.level = stationLevel(kitchen, dish.tableStation);
    p.entry = entry;
    return p;
}

// The picture of a code; a tutorial dish passes the layers it shows.
DishPicture pictureOf(int kitchen, const DishMenu& dish, DishKind kind, int code,
                      std::optional<LayerSet> shown) {
    const CodeSpace space = codeSpace(kitchen, kind);
    // A whole picture is chosen by its code alone, so the layers passed for a tutorial dish have
    // no effect on it.
    if (dish.picture != PictureKind::Layers)
        return wholePicture(kitchen, dish, kind, wholeEntry(space, code).value_or(0));
    // Layers passed by the caller win over those of the code. When neither gives a set, the dish
    // falls back to plate and meat.
    if (!shown) shown = layersOfCode(space, code);
    return layeredPicture(kitchen, dish, kind, shown.value_or(kPlateAndMeat));
}

// The code a row gives for a drawn value; a value outside the row (only a broken source gives one)
// takes the nearest outcome.
int codeOf(const VariantRow& row, IntSource& random) {
    // A row without a draw leaves the random source untouched, so it does not shift the values
    // later dishes get. The row must hold at least one code.
    if (!row.draws) return row.codes.front();
    const int v = drawInclusive(random, row.drawLo, row.drawHi);
    // Codes line up with drawn values starting at drawLo: with a range of 1 to 4, a drawn 3 gives
    // index 2, the third code. A 0 would give -1 and be clamped to the first code.
    const int index = std::clamp(v - row.drawLo, 0, static_cast<int>(row.codes.size()) - 1);
    if (index != v - row.drawLo)
        engine::log::warn("drawn value ", v, " outside ", row.drawLo, "..", row.drawHi);
    return row.codes[static_cast<std::size_t>(index)];
}

// Indexed by DishKind, and generatorByName casts the index back to a kind, so the order must match
// the enum.
constexpr std::array<std::string_view, kDishKindCount> kStems{"RandomBurrito", "RandomTaco", "DealSoda",
                                                              "DealFries"};

// Second puts the 2 on drink and side only, so its main dishes keep the bare stem. generatorName
// and generatorByName both use this function, which keeps writing and reading a name in step.
std::string kitchenSuffix(const KitchenRecord& kitchen, DishKind kind) {
    switch (kitchen.names) {
        case NameStyle::Second:
            return (kind == DishKind::Drink || kind == DishKind::Side) ? "2" : "";
        case NameStyle::Numbered:
            return std::to_string(kitchen.number);
        case NameStyle::Event:
            return std::string(modeName(kitchen.mode));
        case NameStyle::First:
        case NameStyle::None:
            break;
    }
    return {};
}

}  // namespace

// Rebuilds the set from the layers in the list, so the plate bit is present only if a plate layer
// was added.
LayerSet DishPicture::shown() const noexcept {
    LayerSet set = 0;
    for (int i = 0; i < layerCount; ++i) set = static_cast<LayerSet>(set | bit(layers[i].layer));
    return set;
}

// The pointer leads into this picture's own array and is valid only while the picture lives; null
// means the layer is not shown.
const LayerDraw* DishPicture::find(Layer layer) const noexcept {
    for (int i = 0; i < layerCount; ++i)
        if (layers[i].layer == layer) return &layers[i];
    return nullptr;
}

// Stores the picture alone. The id and the call order change only in writeDish, so a drawn slot
// does not yet count as ordered.
void OrderRecord::drawDish(int slot, const DishPicture& picture) {
    if (slot >= 0 && slot < kOrderSlots) pictures[static_cast<std::size_t>(slot)] = picture;
}

// Writing a slot twice replaces its id but appends the slot to callOrder again, so callOrder
// records writes and not distinct slots.
void OrderRecord::writeDish(int slot, int dishId) {
    if (slot < 0 || slot >= kOrderSlots) return;
    idFood[static_cast<std::size_t>(slot)] = dishId;
    callOrder.push_back(slot);
}

bool OrderFlags::eventOn(Mode mode) const noexcept {
    // By mode; the main map and the endless mode order whatever flag is on.
    static constexpr std::array<bool OrderFlags::*, kModeCount> kFlags{nullptr,
                                                                       &OrderFlags::christmasEvent,
                                                                       &OrderFlags::easterEvent,
                                                                       &OrderFlags::halloweenEvent,
                                                                       &OrderFlags::thanksgivingEvent,
                                                                       &OrderFlags::springEvent,
                                                                       nullptr};
    // The table is indexed by modeIndex, so its entries must stay in that order. A null entry
    // means the mode has no flag to wait for and counts as on.
    const auto flag = kFlags[modeIndex(mode)];
    return flag ? this->*flag : true;
}

bool OrderFlags::tutorialOn(TutorialFlag flag) const noexcept {
    switch (flag) {
        case TutorialFlag::None:
            return false;
        case TutorialFlag::Res2:
            return tutorialRes2;
        case TutorialFlag::Res4:
            return tutorialRes4;
        case TutorialFlag::Res5:
            return tutorialRes5;
        case TutorialFlag::Res6:
            return tutorialRes6;
        case TutorialFlag::Res7:
            return tutorialRes7;
    }
    return false;
}

// Takes the flags as they stand at this moment; a later change needs a new call. Without a manage
// object the event flags keep their defaults, while the tutorial flags are still read because they
// are not part of it.
OrderFlags OrderFlags::of(const GameManage* manage) {
    OrderFlags f;
    if (manage) {
        f.christmasEvent = manage->christmasEvent;
        f.easterEvent = manage->easterEvent;
        f.halloweenEvent = manage->halloweenEvent;
        f.thanksgivingEvent = manage->thanksgivingEvent;
        f.springEvent = manage->springEvent;
    }
    f.tutorialRes2 = LevelFlags::data().tutorialRes2Running;
    f.tutorialRes4 = TutorialRes4::isTutorial;
    f.tutorialRes5 = TutorialRes5::isTutorial;
    f.tutorialRes6 = TutorialRes6::isTutorial;
    f.tutorialRes7 = TutorialRes7::isTutorial;
    return f;
}

// An unknown kitchen gives an empty name. Otherwise the name is stem plus suffix, so a Numbered
// kitchen 7 has RandomTaco7 for its second main dish; the First style has its own main dish names
// and takes no suffix.
std::string generatorName(int kitchen, DishKind kind) {
    const KitchenRecord* record = findKitchen(kitchen);
    if (!record) return {};
    if (record->names == NameStyle::First) {
        constexpr std::array<std::string_view, kDishKindCount> first{"RandomBurger", "RandomHotdog",
                                                                     "DealSoda", "DealFries"};
        return std::string(first[static_cast<std::size_t>(kind)]);
    }
    return std::string(kStems[static_cast<std::size_t>(kind)]) + kitchenSuffix(*record, kind);
}

std::optional<GeneratorRef> generatorByName(std::string_view name) {
    // The stems are prefix-free apart from the empty suffix, so the suffix alone names the kitchen.
    for (std::size_t k = 0; k < kStems.size(); ++k) {
        if (!name.starts_with(kStems[k])) continue;
        const auto kind = static_cast<DishKind>(k);
        const std::string_view rest = name.substr(kStems[k].size());
        // RandomTaco7 leaves 7 after the stem and matches the record whose suffix for that kind is
        // 7. The first match in allKitchens order wins where several kitchens share a suffix.
        for (const KitchenRecord& record : allKitchens())
            if (record.names != NameStyle::First && kitchenSuffix(record, kind) == rest)
                return GeneratorRef{record.number, kind};
        // "DealSoda" and "DealFries" without a suffix are restaurant 1's.
        if (rest.empty()) return GeneratorRef{1, kind};
        return std::nullopt;
    }
    if (name == "RandomBurger") return GeneratorRef{1, DishKind::Main1};
    if (name == "RandomHotdog") return GeneratorRef{1, DishKind::Main2};
    return std::nullopt;
}

std::optional<int> DishGenerators::generate(int kitchen, DishKind kind, int variant, OrderSink& sink,
                                            int slot) {
    const KitchenMenu* menu = kitchenMenu(kitchen);
    if (!menu) {
        engine::log::warn("no dish generators for kitchen ", kitchen);
        return std::nullopt;
    }
    if (slot < 0 || slot >= kOrderSlots) {
        engine::log::warn("order slot ", slot, " does not exist");
        return std::nullopt;
    }
    // The guard comes before the draw, so a kitchen whose event is off uses up no random value and
    // leaves the sink as it was.
    if (!flags_.eventOn(menu->guard)) return std::nullopt;
    const DishMenu& dish = menu->dish(kind);

    int code = 0;
    std::optional<LayerSet> shown;
    // A running tutorial fixes the dish: the variant is ignored and nothing is drawn. Its toppings
    // are passed on as the layers to show, so the picture follows the tutorial entry and not the
    // code's table.
    if (flags_.tutorialOn(dish.tutorial.flag)) {
        code = dish.tutorial.code;
        shown = static_cast<LayerSet>(kPlateAndMeat | dish.tutorial.toppings);
    } else {
        const VariantRow* row = findRow(dish.rows, variant);
        if (!row) return std::nullopt;
        code = codeOf(*row, random_);
    }

    // The sink is called only after the checks have passed, so a slot gets both picture and id or
    // neither. With a base of 1000, code 12 is written as 1012.
    sink.drawDish(slot, pictureOf(kitchen, dish, kind, code, shown));
    const int id = menu->base + code;
    sink.writeDish(slot, id);
    return id;
}

// Shows a known code without drawing or writing anything. The code is not checked against the
// kitchen: an unknown one gives plate and meat, or entry 0 for a whole picture.
std::optional<DishPicture> dishPicture(int kitchen, DishKind kind, int code) {
    const KitchenMenu* menu = kitchenMenu(kitchen);
    if (!menu) return std::nullopt;
    return pictureOf(kitchen, menu->dish(kind), kind, code, std::nullopt);
}

std::optional<int> DishGenerators::call(std::string_view name, int variant, OrderSink& sink, int slot) {
    const auto ref = generatorByName(name);
    if (!ref) {
        engine::log::warn("no dish generator named ", name);
        return std::nullopt;
    }
    return generate(ref->kitchen, ref->kind, variant, sink, slot);
}

void DishGenerators::fillPattern(int kitchen, const PatternRow& row, int variant1, int variant2,
                                 OrderSink& sink) {
    // callOrder says which slot is filled first: with calls 2 and order 1, 0, slot 1 draws before
    // slot 0. Changing that order changes which random value each dish gets. Slots out of range or
    // without a kind are skipped.
    for (int i = 0; i < row.calls && i < kOrderSlots; ++i) {
        const int slot = row.callOrder[static_cast<std::size_t>(i)];
        if (slot < 0 || slot >= kOrderSlots) continue;
        const auto kind = row.slots[static_cast<std::size_t>(slot)];
        if (!kind) continue;
        const int variant = *kind == DishKind::Main1 ? variant1 : *kind == DishKind::Main2 ? variant2 : 0;
        // The result is not used, so a dish that cannot be made leaves its slot unwritten and the
        // remaining slots are still filled.
        generate(kitchen, *kind, variant, sink, slot);
    }
}

// True means that foodOrder has a thief row, not that a dish was written, since the result of
// generate is not passed on. The dish comes from the endless kitchen's menu and goes to slot 0.
bool DishGenerators::fillThief(int foodOrder, int variant1, int variant2, OrderSink& sink) {
    const auto thief = thiefRow(foodOrder);
    if (!thief) return false;
    const int variant = thief->kind == DishKind::Main1   ? variant1
                        : thief->kind == DishKind::Main2 ? variant2
                                                         : 0;
    generate(kKitchenInfinity, thief->kind, variant, sink, 0);
    return true;
}

// Follows the same choice as generate: a tutorial dish replaces the variant's row. The caller says
// whether the tutorial runs, and the event guard is not consulted. An unknown kitchen or variant
// gives an empty list.
std::vector<int> orderableDishIds(int kitchen, DishKind kind, int variant, bool tutorial) {
    const KitchenMenu* menu = kitchenMenu(kitchen);
    if (!menu) return {};
    const DishMenu& dish = menu->dish(kind);
    std::vector<int> ids;
    if (tutorial && dish.tutorial.flag != TutorialFlag::None) {
        ids.push_back(menu->base + dish.tutorial.code);
    } else if (const VariantRow* row = findRow(dish.rows, variant)) {
        for (const int code : row->codes) ids.push_back(menu->base + code);
    }
    std::sort(ids.begin(), ids.end());
    // unique drops only neighbouring equals, so the sort must come first. Codes 3, 1, 3 on a base
    // of 1000 end as 1001, 1003.
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

// Collects the rows of all variants and adds the tutorial dishes whether or not a tutorial runs,
// so the list covers more than a single level may order.
std::vector<int> orderableDishIds(int kitchen) {
    const KitchenMenu* menu = kitchenMenu(kitchen);
    if (!menu) return {};
    std::vector<int> ids;
    for (const DishMenu& dish : menu->dishes) {
        for (const VariantRow& row : dish.rows)
            for (const int code : row.codes) ids.push_back(menu->base + code);
        if (dish.tutorial.flag != TutorialFlag::None) ids.push_back(menu->base + dish.tutorial.code);
    }
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

}  // namespace game
