// Dish pictures: a dish as layer objects (plate, meat, toppings) that show and hide themselves, the pan
// pictures of the cooking stages, and the whole-sprite tables of the dishes drawn without layers.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/customers/dish_ids.h"

namespace game {

// One sprite per level; entry L is the look at station level L.
using SpriteLevels = std::vector<std::string>;

// Entry lvl of a sprite table, or null with one log line naming what was looked up.
[[nodiscard]] const std::string* spriteAt(const SpriteLevels& sprites, int lvl, const char* what);

// Sets the image sprite of a layer object from its level table and shows the layer. A missing layer
// object or level entry logs one line and draws nothing. Returns whether it drew.
bool drawLayer(const engine::Ref<engine::Object>& layer, const SpriteLevels& sprites, int lvl,
               const char* what);

// The layered dish picture of banners, plates and served dishes. Which layers are shown is state that
// the kitchen reads back, so every layer is hidden whenever the picture's object stops being shown.
class Separation : public engine::Component {
  public:
    using ObjectRef = engine::Ref<engine::Object>;
    ObjectRef plate, meat, tomato, salad, sauce, sauce2;
    SpriteLevels plateLvls, meatLvls, tomatoLvls, saladLvls, sauceLvls, sauce2Lvls;
    // Present only on whole-dish pictures and on plates with a second part.
    ObjectRef actualBurrito, topPartOfPlate;

    bool AddPlate(int lvl);
    // Ignored on a whole-dish picture.
    bool AddMeat(int lvl);
    bool AddTomato(int lvl);
    bool AddSalad(int lvl);
    bool AddSauce(int lvl);
    bool AddSauce2(int lvl);
    // Shows the whole dish; the caller sets its sprite first.
    void ActualBurrito();
    void HideAll();

    // Draws a layer by slot name (the plate through AddPlate, so its top part follows).
    bool Add(Layer layer, int lvl);
    [[nodiscard]] bool isWholeDish() const noexcept { return static_cast<bool>(actualBurrito); }
    // A layer counts as shown when its object is shown in the hierarchy.
    [[nodiscard]] bool shown(Layer layer) const noexcept;
    // Every layer whose object is active, whether or not the picture itself is visible now.
    [[nodiscard]] LayerSet activeLayers() const noexcept;
    [[nodiscard]] const ObjectRef& layerObject(Layer layer) const noexcept;
    [[nodiscard]] ObjectRef& layerObject(Layer layer) noexcept;
    // The sprite table of a layer.
    [[nodiscard]] const SpriteLevels& looks(Layer layer) const noexcept;
    [[nodiscard]] SpriteLevels& looks(Layer layer) noexcept;

    // Takes the looks of another dish picture, so a banner icon or a flying dish shows what the kitchen's
    // own plate shows: for every layer both pictures have, the other's pictures by level and its layer's
    // size and place times `scale`, and the picture of its plate's second part. A layer the other lacks
    // is left without pictures.
    void takeLooks(const Separation& from, float scale);
    // The same for a dish of one look (a drink, a side): that layer gets `looks` at `size`, centred.
    void takeLooks(Layer layer, const SpriteLevels& pictures, engine::Vec2 size);
    // Shows exactly what another dish picture shows now: each of its layers, whole dish and plate part
    // with the same picture, size and place, the rest hidden. A served dish flies so, as its plate was.
    void copyShown(const Separation& from);

    void onCreate() override;
    void onHide() override { HideAll(); }
    [[nodiscard]] std::string describe() const override;
    [[nodiscard]] const char* typeName() const override { return "Separation"; }

  private:
    void setLooks(Layer layer, const SpriteLevels& pictures);
    // Picture names a layer's table gave up, kept with their room for the next table it takes.
    std::array<SpriteLevels, kLayerCount> spare_;
};

// The pan item: raw, cooked and burnt looks per level, optionally tinted. Keeps its look while hidden.
class SeparationCooking : public engine::Component {
  public:
    engine::Ref<engine::Object> meat;
    SpriteLevels meatRawLvls, meatCookedLvls, meatBurntLvls;
    bool colorOn = false;
    engine::Color normalColor = engine::Color::white();
    engine::Color burntColor{0.35f, 0.3f, 0.3f, 1};

    bool MeatRaw(int lvl);
    bool MeatCooked(int lvl);
    bool MeatBurn(int lvl);
    void HideAll();
    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "SeparationCooking"; }

  private:
    bool stage(const SpriteLevels& sprites, int lvl, const engine::Color& tint, const char* what);
};

// The second look of a pan item that is cooked twice; no tint.
class SeparationCooking2 : public engine::Component {
  public:
    engine::Ref<engine::Object> meat;
    SpriteLevels meat2RawLvls, meat2CookedLvls, meat2BurntLvls;

    bool MeatRaw(int lvl) { return drawLayer(meat, meat2RawLvls, lvl, "second pan item raw"); }
    bool MeatCooked(int lvl) { return drawLayer(meat, meat2CookedLvls, lvl, "second pan item cooked"); }
    bool MeatBurn(int lvl) { return drawLayer(meat, meat2BurntLvls, lvl, "second pan item burnt"); }
    void HideAll();
    void onCreate() override;
    [[nodiscard]] const char* typeName() const override { return "SeparationCooking2"; }
};

enum class CookStage { Raw, Cooked, Burnt };

// Cooking looks of a layered pan item: draws the layers of the Separation on its own object, also on a
// whole-dish picture. Hides that picture's layers (not its whole dish or top part) when hidden.
class SeparationExtraCooking : public engine::Component {
  public:
    SpriteLevels meatRawLvls, meatCookedLvls, meatBurntLvls, tomatoRawLvls, tomatoCookedLvls, tomatoBurntLvls,
        saladRawLvls, saladCookedLvls, saladBurntLvls, sauceRawLvls, sauceCookedLvls, sauceBurntLvls,
        sauce2RawLvls, sauce2CookedLvls, sauce2BurntLvls;

    // One stage of one layer; the plate has no cooking looks.
    bool Draw(Layer layer, CookStage stage, int lvl);
    bool MeatRaw(int lvl) { return Draw(Layer::meat, CookStage::Raw, lvl); }
    bool MeatCooked(int lvl) { return Draw(Layer::meat, CookStage::Cooked, lvl); }
    bool MeatBurn(int lvl) { return Draw(Layer::meat, CookStage::Burnt, lvl); }
    bool TomatoRaw(int lvl) { return Draw(Layer::tomato, CookStage::Raw, lvl); }
    bool TomatoCooked(int lvl) { return Draw(Layer::tomato, CookStage::Cooked, lvl); }
    bool TomatoBurn(int lvl) { return Draw(Layer::tomato, CookStage::Burnt, lvl); }
    bool SaladRaw(int lvl) { return Draw(Layer::salad, CookStage::Raw, lvl); }
    bool SaladCooked(int lvl) { return Draw(Layer::salad, CookStage::Cooked, lvl); }
    bool SaladBurn(int lvl) { return Draw(Layer::salad, CookStage::Burnt, lvl); }
    bool SauceRaw(int lvl) { return Draw(Layer::sauce, CookStage::Raw, lvl); }
    bool SauceCooked(int lvl) { return Draw(Layer::sauce, CookStage::Cooked, lvl); }
    bool SauceBurn(int lvl) { return Draw(Layer::sauce, CookStage::Burnt, lvl); }
    bool Sauce2Raw(int lvl) { return Draw(Layer::sauce2, CookStage::Raw, lvl); }
    bool Sauce2Cooked(int lvl) { return Draw(Layer::sauce2, CookStage::Cooked, lvl); }
    bool Sauce2Burn(int lvl) { return Draw(Layer::sauce2, CookStage::Burnt, lvl); }
    void HideAll();

    void onHide() override { HideAll(); }
    [[nodiscard]] const char* typeName() const override { return "SeparationExtraCooking"; }

  private:
    [[nodiscard]] const SpriteLevels* sprites(Layer layer, CookStage stage) const noexcept;
};

// Whole-sprite dishes: buns[L].burger[k] burritos, buns2[L].hotdog[k] tacos, and restaurant 2's pan items
// by level. On the level controller's object.
struct Buns {
    SpriteLevels burger;
};
struct Buns2 {
    SpriteLevels hotdog;
};

class BurgersManualAddition : public engine::Component {
  public:
    std::vector<Buns> buns;
    std::vector<Buns2> buns2;
    SpriteLevels meatsCooked, meatsRaw, meatsBurnt, sausagesCooked, sausagesRaw, sausagesBurnt;
    // The served drink and side as whole pictures, by station level; they sit with the other whole
    // pictures on the level controller's object.
    SpriteLevels drinkGlassLvls, friesServed;

    // Checked reads: a missing entry logs one line and gives null.
    [[nodiscard]] const std::string* burrito(int lvl, int k) const;
    [[nodiscard]] const std::string* taco(int lvl, int k) const;
    [[nodiscard]] const std::string* drinkGlass(int lvl) const {
        return spriteAt(drinkGlassLvls, lvl, "served drink");
    }
    [[nodiscard]] const std::string* fries(int lvl) const {
        return spriteAt(friesServed, lvl, "served side");
    }
    [[nodiscard]] const char* typeName() const override { return "BurgersManualAddition"; }
};

}  // namespace game
