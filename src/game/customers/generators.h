// The dish generators of every kitchen as one engine over the kitchen menus: each call fills one order
// slot with a dish id and describes the picture of that slot's banner icon to a sink.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/customers/dish_ids.h"
#include "game/customers/generators_random.h"
#include "game/customers/kitchen_menus.h"

namespace game {

class GameManage;

inline constexpr int kOrderSlots = 3;

// One layer of a layered picture: the slot, the station whose level picks its look, and that level.
struct LayerDraw {
    Layer layer = Layer::plate;
    Station station = Station::None;
    int level = 1;
    friend bool operator==(const LayerDraw&, const LayerDraw&) = default;
};

// What a generator draws on a banner icon. Layers: plate, meat and toppings in drawing order. Whole
// pictures: entry `entry` of element `level` of `table` (the drink and side arrays take no entry, 0),
// set on the icon image or, for WholeDishObject, on the picture's whole-dish object, which is then shown.
struct DishPicture {
    PictureKind kind = PictureKind::Layers;
    // The dish kind, whose looks a banner icon takes from the kitchen's own pictures.
    DishKind dish = DishKind::Main1;
    std::array<LayerDraw, kLayerCount> layers{};
    int layerCount = 0;
    PictureTable table = PictureTable::buns;
    Station station = Station::None;
    int level = 1;
    int entry = 0;

    [[nodiscard]] LayerSet shown() const noexcept;
    [[nodiscard]] const LayerDraw* find(Layer layer) const noexcept;
};

// Where generators write: the customer's order slot and the banner icon of that slot.
class OrderSink {
  public:
    virtual ~OrderSink() = default;
    virtual void drawDish(int slot, const DishPicture& picture) = 0;
    virtual void writeDish(int slot, int dishId) = 0;
};

// A plain record of three slots, for tests and for callers that apply the order later.
struct OrderRecord final : OrderSink {
    std::array<int, kOrderSlots> idFood{};
    std::array<std::optional<DishPicture>, kOrderSlots> pictures{};
    std::vector<int> callOrder;  // slots in the order they were written
    void drawDish(int slot, const DishPicture& picture) override;
    void writeDish(int slot, int dishId) override;
};

// The flags generators read: each event kitchen its own event flag, main dish 1 of restaurants 2 and
// 4 to 7 their tutorial flag.
struct OrderFlags {
    bool christmasEvent = false, easterEvent = false, halloweenEvent = false, thanksgivingEvent = false,
         springEvent = false;
    bool tutorialRes2 = false, tutorialRes4 = false, tutorialRes5 = false, tutorialRes6 = false,
         tutorialRes7 = false;
    [[nodiscard]] bool eventOn(Mode mode) const noexcept;
    [[nodiscard]] bool tutorialOn(TutorialFlag flag) const noexcept;
    // The event flags of a level controller (none when absent) and the running lessons of restaurants 2
    // and 4 to 7.
    [[nodiscard]] static OrderFlags of(const GameManage* manage);
};

// A generator by kitchen and dish kind, and its name ("RandomBurger", "DealSoda2", "RandomTaco13",
// "DealFriesChristmas", "RandomBurritoInfinity").
struct GeneratorRef {
    int kitchen;
    DishKind kind;
    friend bool operator==(const GeneratorRef&, const GeneratorRef&) = default;
};
[[nodiscard]] std::string generatorName(int kitchen, DishKind kind);
[[nodiscard]] std::optional<GeneratorRef> generatorByName(std::string_view name);

class DishGenerators {
  public:
    explicit DishGenerators(IntSource& random, OrderFlags flags = {}) noexcept
        : random_(random), flags_(flags) {}

    [[nodiscard]] OrderFlags& flags() noexcept { return flags_; }

    // Fills one slot; the variant is ignored by drinks and sides. Returns the dish id written, or nothing
    // when the call leaves the slot as it was (no row for the variant, event flag off, bad slot).
    std::optional<int> generate(int kitchen, DishKind kind, int variant, OrderSink& sink, int slot);
    // By generator name: a main dish takes the variant, a drink or side ignores it.
    std::optional<int> call(std::string_view name, int variant, OrderSink& sink, int slot);

    // A pattern row's generators in the row's call order: main dish 1 gets variant1, main dish 2 variant2.
    void fillPattern(int kitchen, const PatternRow& row, int variant1, int variant2, OrderSink& sink);
    // A thief's order: slot 0 by the endless mode's generator of the thief pattern's dish kind.
    bool fillThief(int foodOrder, int variant1, int variant2, OrderSink& sink);

    // The restaurant 1 and 2 entries; the others go through generate or call.
    void RandomBurger(int id, OrderSink& obj, int index) { generate(1, DishKind::Main1, id, obj, index); }
    void RandomHotdog(int id, OrderSink& obj, int index) { generate(1, DishKind::Main2, id, obj, index); }
    void DealSoda(OrderSink& obj, int index) { generate(1, DishKind::Drink, 0, obj, index); }
    void DealFries(OrderSink& obj, int index) { generate(1, DishKind::Side, 0, obj, index); }
    void RandomBurrito(int id, OrderSink& obj, int index) { generate(2, DishKind::Main1, id, obj, index); }
    void RandomTaco(int id, OrderSink& obj, int index) { generate(2, DishKind::Main2, id, obj, index); }
    void DealSoda2(OrderSink& obj, int index) { generate(2, DishKind::Drink, 0, obj, index); }
    void DealFries2(OrderSink& obj, int index) { generate(2, DishKind::Side, 0, obj, index); }
    void RandomBurritoInfinity(int id, OrderSink& obj, int index) {
        generate(kKitchenInfinity, DishKind::Main1, id, obj, index);
    }
    void RandomTacoInfinity(int id, OrderSink& obj, int index) {
        generate(kKitchenInfinity, DishKind::Main2, id, obj, index);
    }
    void DealSodaInfinity(OrderSink& obj, int index) {
        generate(kKitchenInfinity, DishKind::Drink, 0, obj, index);
    }
    void DealFriesInfinity(OrderSink& obj, int index) {
        generate(kKitchenInfinity, DishKind::Side, 0, obj, index);
    }

  private:
    IntSource& random_;
    OrderFlags flags_;
};

// The picture a generator draws for one code of a kitchen's dish kind (no tutorial override); nothing
// for a kitchen without a menu.
[[nodiscard]] std::optional<DishPicture> dishPicture(int kitchen, DishKind kind, int code);

// Every dish id a kitchen's own generators can order, over all variant levels and its tutorial dish,
// sorted; a thief's endless-mode dish is not included. The kitchen proves each of them can be made.
[[nodiscard]] std::vector<int> orderableDishIds(int kitchen);
// The ids one dish kind orders at one variant level (with its tutorial running or not).
[[nodiscard]] std::vector<int> orderableDishIds(int kitchen, DishKind kind, int variant,
                                                bool tutorial = false);

}  // namespace game
