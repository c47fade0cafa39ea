// The one-time presentation of a station that a level of restaurants 2 to 6 introduces: 3.5 s into the
// level it pops and a star bursts on it. A stored flag per introduction makes it happen once per player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace game::burrito {

struct Introduction {
    int level;
    Function kind;
    std::string_view key;
    bool twoObjects;  // the taco: its shell and meat stations pop together
};
// The introduction of a level in a restaurant's kitchen; nothing when the level introduces nothing.
[[nodiscard]] std::optional<Introduction> introductionAt(int restaurant, int level) noexcept;

class IngredientHighlight : public engine::Component {
  public:
    static constexpr float kDelay = 3.5f;
    static constexpr float kPop = 0.3f;

    explicit IngredientHighlight(int restaurant) : restaurant_(restaurant) {}

    // The star effect's pool template, and the two objects the taco's double highlight pops.
    std::string starUpgrade;
    engine::Ref<engine::Object> taco, meat;

    void onStart() override;
    [[nodiscard]] bool started() const noexcept { return started_; }

    engine::Routine AnimationStart();
    engine::Routine AnimationOpenTaco();

  private:
    void pop(engine::Object& target, engine::Object& starParent);
    void star(engine::Object& parent);
    int restaurant_;
    bool started_ = false;
};

inline constexpr ClassNames kHighlightNames{"AnimationNewMaterial1", "AnimationNewMaterial3",
                                            "AnimationNewMaterial4", "AnimationNewMaterial5",
                                            "AnimationNewMaterial6"};
template <int Restaurant>
using HighlightOf = PerRestaurant<IngredientHighlight, Restaurant, kHighlightNames>;

}  // namespace game::burrito

namespace game {
using AnimationNewMaterial1 = burrito::HighlightOf<2>;
using AnimationNewMaterial3 = burrito::HighlightOf<3>;
using AnimationNewMaterial4 = burrito::HighlightOf<4>;
using AnimationNewMaterial5 = burrito::HighlightOf<5>;
using AnimationNewMaterial6 = burrito::HighlightOf<6>;
}  // namespace game
