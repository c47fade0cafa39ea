// Drop targets on the six plates of restaurants 2 to 6: a topping dragged onto a plate does exactly what a
// tap of that topping's station does to that one plate. Restaurants 5 and 6 recognise drops and ignore them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "game/kitchen/burrito_kitchen.h"

namespace game::burrito {

// Which plate a plate object's name stands for: "btnDish1", "btnDish3", "btnDish5" are burrito slots 0 to
// 2, "btnDish2", "btnDish4", "btnDish6" taco slots 0 to 2.
struct DropPlate {
    Row row;
    int slot;
};
[[nodiscard]] std::optional<DropPlate> dropPlate(std::string_view plateName) noexcept;

enum class DropTopping { Salad, Guacamole, Chilli, Yogurt };
[[nodiscard]] std::optional<DropTopping> dropTopping(std::string_view draggedName) noexcept;
// A dragged object's topping: by its name, else by the kind of the topping station it carries.
[[nodiscard]] std::optional<DropTopping> dropTopping(const engine::Object& dragged) noexcept;

class ToppingDrop : public engine::Component {
  public:
    explicit ToppingDrop(int restaurant) : table_(&kitchenTableOrFirst(restaurant)) {}

    std::string nameDish;

    void onStart() override { nameDish = object().name(); }
    [[nodiscard]] unsigned pointerMask() const override { return engine::kPointerDrop; }
    void onDrop(const engine::PointerEvent& e) override;

    // Drops one topping on this plate; returns whether the plate changed.
    bool Drop(std::string_view draggedName);
    bool addSalad(int i) { return add(i, DropTopping::Salad); }
    bool addGuacaole(int i) { return add(i, DropTopping::Guacamole); }
    bool addChilli(int i) { return add(i, DropTopping::Chilli); }
    bool addYogurt(int i) { return add(i, DropTopping::Yogurt); }

  private:
    bool add(int i, DropTopping topping);
    bool apply(int i, DropTopping topping);
    const KitchenTable* table_;
};

inline constexpr ClassNames kDropNames{"DropFood1", "DropFood3", "DropFood4", "DropFood5", "DropFood6"};
template <int Restaurant>
using DropOf = PerRestaurant<ToppingDrop, Restaurant, kDropNames>;

}  // namespace game::burrito

namespace game {
using DropFood1 = burrito::DropOf<2>;
using DropFood3 = burrito::DropOf<3>;
using DropFood4 = burrito::DropOf<4>;
using DropFood5 = burrito::DropOf<5>;
using DropFood6 = burrito::DropOf<6>;
}  // namespace game
