// The one-time presentation of a station that a level introduces: 3.5 s into the level it pops and a star
// bursts on it. One implementation for every kitchen: the station of the component's object says what it
// holds, and the kitchen's food table says on which level that station first comes onto the menu. A stored
// flag per introduction makes it happen once per player.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "game/kitchen/kitchen_tables_r2_6.h"

namespace game {
struct KitchenRecord;
}

namespace game::burrito {

// Kitchen families by class suffix: 1 restaurant 1, 2 to 6 their own kitchens, 7 the later kitchen
// (restaurants 7 to 40, the seasonal restaurants and the endless mode).
inline constexpr int kFirstFamily = 1, kLaterFamily = 7;

struct Introduction {
    std::string_view key;  // remembers that the station was presented
    bool twoObjects;       // the taco (restaurant 1: the hot dog): two stations pop together
};
// What the station of `kind` (the station class's kind as a number) introduces in a family; nothing for a
// station the family never presents.
[[nodiscard]] std::optional<Introduction> introductionOf(int family, int kind) noexcept;
// Whether a kitchen's level menu shows the station of `kind`.
[[nodiscard]] bool stationOnMenu(int family, const KitchenRecord& kitchen, int kind, int food1, int food2,
                                 int food3) noexcept;
// The level that introduces the station: the first level of the kitchen's band (of the mode's own table in
// the events and the endless mode) after its first whose menu shows the station. A station on the menu
// from the first level is part of the kitchen from the start. Nothing when the table never brings it in.
[[nodiscard]] std::optional<int> introducingLevel(int family, const KitchenRecord& kitchen, int kind);

class IngredientHighlight : public engine::Component {
  public:
    static constexpr float kDelay = 3.5f;
    static constexpr float kPop = 0.3f;

    explicit IngredientHighlight(int family) : family_(family) {}

    // The star effect's pool template, and the two objects the double highlight pops; when the scene
    // leaves them empty, the kitchen set-up's taco and meat (restaurant 1: its two hot dog stations).
    std::string starUpgrade;
    engine::Ref<engine::Object> taco, meat;

    void onStart() override;
    [[nodiscard]] bool started() const noexcept { return started_; }

    engine::Routine AnimationStart();
    engine::Routine AnimationOpenTaco();
    engine::Routine AnimationOpenHotdog() { return AnimationOpenTaco(); }

  private:
    void pop(engine::Object& target, engine::Object& starParent);
    void star(engine::Object& parent);
    void takeSetUpObjects();
    int family_;
    bool started_ = false;
};

inline constexpr ClassNames kHighlightNames{"AnimationNewMaterial1", "AnimationNewMaterial3",
                                            "AnimationNewMaterial4", "AnimationNewMaterial5",
                                            "AnimationNewMaterial6"};
template <int Restaurant>
using HighlightOf = PerRestaurant<IngredientHighlight, Restaurant, kHighlightNames>;

}  // namespace game::burrito

namespace game {
class AnimationNewMaterial final : public burrito::IngredientHighlight {
  public:
    AnimationNewMaterial() : IngredientHighlight(burrito::kFirstFamily) {}
    [[nodiscard]] const char* typeName() const override { return "AnimationNewMaterial"; }
};
using AnimationNewMaterial1 = burrito::HighlightOf<2>;
using AnimationNewMaterial3 = burrito::HighlightOf<3>;
using AnimationNewMaterial4 = burrito::HighlightOf<4>;
using AnimationNewMaterial5 = burrito::HighlightOf<5>;
using AnimationNewMaterial6 = burrito::HighlightOf<6>;
class AnimationNewMaterial7 final : public burrito::IngredientHighlight {
  public:
    AnimationNewMaterial7() : IngredientHighlight(burrito::kLaterFamily) {}
    [[nodiscard]] const char* typeName() const override { return "AnimationNewMaterial7"; }
};
}  // namespace game
