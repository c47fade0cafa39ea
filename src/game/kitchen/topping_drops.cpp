// Topping drops on plates: the tap's own plate change, on the plate the topping was dropped on.
#include "game/kitchen/topping_drops.h"

#include <array>
#include <utility>

#include "engine/object.h"
#include "game/kitchen/kitchen_tutorial_r2_6.h"
#include "game/level/game_manage.h"
#include "game/state/sound.h"

namespace game::burrito {

std::optional<DropPlate> dropPlate(std::string_view plateName) noexcept {
    constexpr std::array<std::pair<std::string_view, DropPlate>, 6> kPlates{{
        {"btnDish1", {Row::Burrito, 0}},
        {"btnDish3", {Row::Burrito, 1}},
        {"btnDish5", {Row::Burrito, 2}},
        {"btnDish2", {Row::Taco, 0}},
        {"btnDish4", {Row::Taco, 1}},
        {"btnDish6", {Row::Taco, 2}},
    }};
    for (const auto& [name, plate] : kPlates)
        if (name == plateName) return plate;
    return std::nullopt;
}

namespace {
// By DropTopping.
constexpr std::array<std::string_view, 4> kDraggedNames{"btnSalad", "btnGuacaole", "btnChilli", "btnYogurt"};
}  // namespace

std::optional<DropTopping> dropTopping(std::string_view draggedName) noexcept {
    for (std::size_t i = 0; i < kDraggedNames.size(); ++i)
        if (kDraggedNames[i] == draggedName) return static_cast<DropTopping>(i);
    return std::nullopt;
}

std::optional<DropTopping> dropTopping(const engine::Object& dragged) noexcept {
    if (const auto byName = dropTopping(dragged.name())) return byName;
    // A topping station keeps its own name in the scene: its kind says what it drops.
    const auto* station = dragged.get<BurritoStation>();
    if (!station) return std::nullopt;
    switch (station->FoodID) {
        case Function::Salad:
            return DropTopping::Salad;
        case Function::Guacamole:
            return DropTopping::Guacamole;
        case Function::Chilli:
            return DropTopping::Chilli;
        case Function::Yogurt:
            return DropTopping::Yogurt;
        default:
            return std::nullopt;
    }
}

void ToppingDrop::onDrop(const engine::PointerEvent& e) {
    if (!e.drag) return;
    if (const auto topping = dropTopping(*e.drag)) Drop(kDraggedNames[static_cast<std::size_t>(*topping)]);
}

bool ToppingDrop::Drop(std::string_view draggedName) {
    const auto topping = dropTopping(draggedName);
    const auto plate = dropPlate(nameDish.empty() ? object().name() : nameDish);
    if (!topping || !plate) return false;
    return add(plate->row == Row::Burrito ? plate->slot : plate->slot + 3, *topping);
}

bool ToppingDrop::add(int i, DropTopping topping) {
    if (!table_->takesDrops || i < 0 || i > 5) return false;
    const bool changed = apply(i, topping);
    // Salad on a burrito plate moves restaurant 2's and 4's lesson on, changed or not.
    const int r = table_->restaurant;
    if (topping == DropTopping::Salad && i < 3 && (r == 2 || r == 4) && tutorialOn(r)) tutorialSetStep(r, 7);
    return changed;
}

bool ToppingDrop::apply(int i, DropTopping topping) {
    GameManage* gm = GameManage::instance.get();
    if (!gm) return false;
    SoundManager* sound = SoundManager::instance();
    if (i >= 3) {
        // The taco takes only guacamole of the four drop toppings, as its station does.
        if (topping != DropTopping::Guacamole || !addFilling(*gm, *table_, i - 3, TacoFilling::Guacamole))
            return false;
        if (sound) sound->Sound_TapFood();
        return true;
    }
    // Guacamole is a taco filling: a burrito plate does not take it.
    if (topping == DropTopping::Guacamole) return false;
    const Topping t = topping == DropTopping::Salad    ? Topping::Salad
                      : topping == DropTopping::Chilli ? Topping::Chilli
                                                       : Topping::Yogurt;
    // Restaurant 2 has no yogurt station, so its plates take no yogurt either.
    if (t == Topping::Yogurt && table_->wholePictures) return false;
    if (!addTopping(*gm, *table_, i, t)) return false;
    if (sound) {
        if (t == Topping::Salad)
            sound->Sound_Salad();
        else
            sound->Sound_TapFood();
    }
    return true;
}

}  // namespace game::burrito
