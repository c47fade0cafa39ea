// Order patterns as the customer uses them: the choice of kitchen by event flags and level band, the
// check of the levels' pattern counts, and the sink that puts generated dishes on a customer's banner.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "game/customers/generators.h"
#include "game/state/keys.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace game {

class BurgersManualAddition;
class GameManage;
class Separation;

// The kitchen whose generators serve the level: the event flags in their order, then the level band of
// the main map (levels up to 15, zero and below included, are restaurant 1); nothing above the last level.
[[nodiscard]] std::optional<int> orderKitchen(Mode mode, int level) noexcept;
[[nodiscard]] std::optional<int> orderKitchen(const GameManage* manage, int level) noexcept;

// Logs every row of a level table whose pattern count is below the two the draw needs; returns how many.
// Entry 0 of the table lists is a placeholder and is skipped.
int checkPatternCounts(std::span<const int> numFood, std::string_view table);

// Draws a generated picture on a banner icon: layers on the icon's dish picture, a whole picture on the
// icon's image or on its dish picture's whole-dish object. A missing picture logs and is skipped.
// Returns whether anything was drawn.
bool drawPicture(engine::Image& icon, const DishPicture& picture, const BurgersManualAddition* tables);

// Gives a banner icon's dish picture the looks of the level's own dish of that kind: the plate pictures
// of its burger or burrito row and its hot dog or taco row, the served glass and side of its station
// pictures. Without a level controller the icon keeps the looks it has.
void dressIcon(Separation& icon, DishKind kind, const GameManage* level);

// Writes generated dishes into a customer's order slots and draws them on the same icons of its banner,
// in the looks of the level's kitchen.
class BannerSink final : public OrderSink {
  public:
    BannerSink(std::array<int, kOrderSlots>& idFood, engine::Object* banner, const GameManage* level);
    void drawDish(int slot, const DishPicture& picture) override;
    void writeDish(int slot, int dishId) override;

  private:
    std::array<int, kOrderSlots>& idFood_;
    engine::Object* banner_;
    const GameManage* level_;
    const BurgersManualAddition* tables_;
};

}  // namespace game
