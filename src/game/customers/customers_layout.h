// Layout factories of the dish pictures, and the pooled customers, order banners and their pieces that
// a level takes from the pool.
#pragma once

#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/layout/component_registry.h"

namespace game {

// Separation (layer objects by reference, looks by "<layer>Lvls" or from each layer's own picture) and
// SeparationCooking (the pan item's raw, cooked and burnt looks).
void registerCustomerComponents(layout::ComponentRegistry& registry);

// The looks of a picture by station level from one picture of the set: "Food/Burger/Bun1" gives
// Bun1, Bun1, Bun2, Bun3 (level 0 looks as level 1). Empty for a name without a trailing number.
[[nodiscard]] SpriteLevels levelLooks(const std::string& picture);
// The same look set under another stage word: ("Food/Patty/Raw1", "Raw", "Cooked") gives Cooked1 ...
[[nodiscard]] SpriteLevels stageLooks(const std::string& picture, const std::string& from,
                                      const std::string& to);

// What the level's customer pool holds: customer templates by picture, banners 1 to kBanners, the check
// mark and the happy popup.
struct CustomerTemplates {
    std::vector<std::string> customers;  // template name = picture name, e.g. "Customer/Man"
    std::vector<std::string> thieves;    // the same, for customers who come to steal
    std::string bannerPrefix = "Banner";
    std::string checkMark = "CheckMark";
    std::string happy = "HappyPopup";
    static constexpr int kBanners = 19;
};

// Sets one layer of a dish picture to `object`, with the looks by level of the object's own picture.
void setLayer(Separation& dish, Layer layer, engine::Object* object);

// A part of a pooled template: a child object with its size and local place.
engine::Object& templatePart(engine::Object& parent, const std::string& name, engine::Vec2 size,
                             engine::Vec3 at = {});

// Registers the templates; a name already in the pool is replaced.
void registerCustomerTemplates(engine::World& world, const CustomerTemplates& templates);
// Builds the pooled customers of a level, their banners, check marks and popups before it plays, as
// many as can show at once, so its frames only reuse them.
void prepareCustomerTemplates(engine::World& world, const std::vector<std::string>& customers,
                              const CustomerTemplates& templates = {});

// One customer on `o`: picture, patience bar over its head and the banner anchor.
void buildCustomer(engine::Object& o, const std::string& picture, const CustomerTemplates& templates);
// Banner `number`: one icon per dish of its order pattern, each with a dish picture that takes the looks
// of the level's kitchen when a dish is drawn on it.
void buildBanner(engine::Object& o, int number, const CustomerTemplates& templates);

}  // namespace game
