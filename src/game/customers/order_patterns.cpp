// Order patterns: the kitchen choice, the pattern-count check, the banner sink, and the customer's order
// steps (pattern draw, tutorial override, banner spawn, the generators of the row, the thief's one dish).
#include "game/customers/order_patterns.h"

#include "engine/image.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/order_banner.h"
#include "game/customers/player_controller.h"
#include "game/customers/separation.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"

namespace game {

// The level cap holds only for Main. An event or endless mode gets its kitchen from kitchenOf
// whatever the level number is, while in Main level kLevelCount still has a kitchen and
// kLevelCount + 1 has none, and ShowOrder then fills nothing.
std::optional<int> orderKitchen(Mode mode, int level) noexcept {
    if (mode != Mode::Main) return kitchenOf(mode);
    if (level > kLevelCount) return std::nullopt;
    return restaurantOfLevel(level);
}

// A missing level controller counts as Main, so the level number alone then decides the kitchen.
std::optional<int> orderKitchen(const GameManage* manage, int level) noexcept {
    return orderKitchen(manage ? manage->mode() : Mode::Main, level);
}

int checkPatternCounts(std::span<const int> numFood, std::string_view table) {
    int bad = 0;
    for (std::size_t i = 1; i < numFood.size(); ++i) {
        // Two is the least because generateRandomNumber must be able to return something other
        // than its previous value. A table of {0, 3, 1, 2} logs row 2 and returns 1. The table
        // itself is not corrected, and an empty one returns 0.
        if (numFood[i] >= 2) continue;
        engine::log::warn(table, " row ", i, " has ", numFood[i],
                          " order patterns; customers need at least 2");
        ++bad;
    }
    return bad;
}

namespace {

// Returns null when there are no tables, and drawPicture then reports that nothing was drawn. The
// two bun tables are looked up by level and entry, the glass and the fries by level alone.
const std::string* wholeSprite(const DishPicture& picture, const BurgersManualAddition* tables) {
    if (!tables) {
        engine::log::warn("level controller has no whole-dish pictures");
        return nullptr;
    }
    switch (picture.table) {
        case PictureTable::buns:
            return tables->burrito(picture.level, picture.entry);
        case PictureTable::buns2:
            return tables->taco(picture.level, picture.entry);
        case PictureTable::drinkGlassLvls:
            return tables->drinkGlass(picture.level);
        case PictureTable::friesServed:
            return tables->fries(picture.level);
    }
    // The switch has no default, so a new PictureTable value ends up here and draws nothing until
    // it gets a case of its own.
    return nullptr;
}

}  // namespace

bool drawPicture(engine::Image& icon, const DishPicture& picture, const BurgersManualAddition* tables) {
    // May be null: layers cannot be drawn without it, but a whole dish can still go on the icon
    // itself.
    Separation* dish = icon.object().get<Separation>();
    switch (picture.kind) {
        case PictureKind::Layers: {
            if (!dish) {
                engine::log::warn("icon ", icon.object().name(), " has no dish picture for its layers");
                return false;
            }
            bool drew = false;
            for (int i = 0; i < picture.layerCount; ++i) {
                const LayerDraw& d = picture.layers[static_cast<std::size_t>(i)];
                // Add stands on the left of the || so that it runs for each layer. With drew
                // first, the short circuit would skip the remaining layers as soon as one had been
                // drawn.
                drew = dish->Add(d.layer, d.level) || drew;
            }
            return drew;
        }
        case PictureKind::WholeIcon:
        case PictureKind::WholeDishObject: {
            const std::string* sprite = wholeSprite(picture, tables);
            if (!sprite) return false;
            // No dish picture, no whole-dish object in it, or no image on that object all leave
            // image null, which leads to the icon's own sprite below.
            engine::Object* whole = dish ? dish->actualBurrito.get() : nullptr;
            engine::Image* image = whole ? whole->get<engine::Image>() : nullptr;
            // An icon without a whole-dish object of its own (every banner's, which must stay layered
            // for the other dishes) shows the whole dish as its own picture.
            if (picture.kind == PictureKind::WholeIcon || !image) {
                icon.sprite = *sprite;
                return true;
            }
            image->sprite = *sprite;
            dish->ActualBurrito();
            return true;
        }
    }
    return false;
}

namespace {

// An icon's dish fits inside the slot picture.
constexpr float kIconDish = 72;
constexpr engine::Vec2 kIconDrink{44, 68};
constexpr engine::Vec2 kIconSide{60, 60};

}  // namespace

// BannerSink::drawDish calls this before it draws layers. Drinks and sides take their looks from
// the station pictures, main dishes from the first plate of their row that carries a Separation.
void dressIcon(Separation& icon, DishKind kind, const GameManage* level) {
    if (!level) return;
    if (kind == DishKind::Drink || kind == DishKind::Side) {
        const StationPictures* pics = StationPictures::of(*level);
        if (!pics) {
            engine::log::warn("level has no station pictures for the banner's ",
                              kind == DishKind::Drink ? "drink" : "side");
            return;
        }
        const bool drink = kind == DishKind::Drink;
        // Both kinds hand over looks for the meat layer only, and differ in the source list and
        // the size passed along.
        icon.takeLooks(Layer::meat, drink ? pics->drinkGlassLvls : pics->friesServed,
                       drink ? kIconDrink : kIconSide);
        return;
    }
    for (const auto& ref : kind == DishKind::Main1 ? level->Bugger : level->Hotdog) {
        const engine::Object* plate = ref.get();
        const Separation* dish = plate ? plate->get<Separation>() : nullptr;
        if (!dish) continue;
        // The factor brings the plate's longer side to kIconDish: a plate of 144 by 100 gives 72 /
        // 144 = 0.5. A plate without a size gives 1 instead of a division by zero.
        const float side = std::max(plate->size.x, plate->size.y);
        icon.takeLooks(*dish, side > 0 ? kIconDish / side : 1);
        // The first usable plate settles the looks, so the warning after the loop is reached only
        // when the row has none.
        return;
    }
    engine::log::warn("level has no plate picture for the banner's ",
                      kind == DishKind::Main1 ? "first" : "second", " main dish");
}

// The sink holds a reference to the customer's slots and plain pointers to the rest, and owns none
// of them. It must not outlive them; fillOrder keeps it on the stack for a single fill.
BannerSink::BannerSink(std::array<int, kOrderSlots>& idFood, engine::Object* banner, const GameManage* level)
    : idFood_(idFood),
      banner_(banner),
      level_(level),
      tables_(level ? level->object().get<BurgersManualAddition>() : nullptr) {}

// The slot is checked against the icons this banner has, not against kOrderSlots. A banner with
// two icons refuses to draw slot 2, while writeDish can still record a dish there.
void BannerSink::drawDish(int slot, const DishPicture& picture) {
    const MenuOrder* menu = banner_ ? banner_->get<MenuOrder>() : nullptr;
    engine::Image* icon = menu && slot >= 0 && slot < static_cast<int>(menu->listFood.size())
                              ? menu->listFood[static_cast<std::size_t>(slot)].get()
                              : nullptr;
    if (!icon) {
        engine::log::warn("banner ", banner_ ? banner_->name() : std::string("(none)"),
                          " has no icon for slot ", slot);
        return;
    }
    // The looks must be in place before drawPicture adds the layers. Whole pictures bring their
    // own sprite and need no dressing.
    if (picture.kind == PictureKind::Layers)
        if (Separation* dish = icon->object().get<Separation>()) dressIcon(*dish, picture.dish, level_);
    drawPicture(*icon, picture, tables_);
}

void BannerSink::writeDish(int slot, int dishId) {
    if (slot < 0 || slot >= kOrderSlots) {
        engine::log::error("order slot ", slot, " does not exist; dish ", dishId, " not written");
        return;
    }
    idFood_[static_cast<std::size_t>(slot)] = dishId;
}

// ---- The customer's order ----

int PlayerController::generateRandomNumber(engine::Random& random, int min, int max) {
    // max is exclusive, so a range from 1 to 2 holds only the value 1.
    if (max - min < 2) {
        // One value (or none) to draw from: waiting for a different one would never end.
        engine::log::warn("pattern draw from ", min, " to ", max - 1, " has one value; taking ", min);
        lastRandomNumber = min;
        return min;
    }
    // Draws again until the value differs from the last one: after a 2, a range from 1 to 4 can
    // give only 1 or 3. The last value carries over to the next call even when that call has
    // another range.
    int r = random.range(min, max);
    while (r == lastRandomNumber) r = random.range(min, max);
    lastRandomNumber = r;
    return r;
}

// Runs after the random draw in StartOrders and replaces its result. The first matching branch
// wins, so step 9 ends the tutorial only when CountCus is neither 1 nor 2. Without a level
// controller the count is taken as 0.
void PlayerController::CheckSpecialFoodTutorial() {
    const LevelFlagsData& f = LevelFlags::data();
    const GameManage* gm = Manage();
    const int spawned = gm ? gm->CountCus : 0;
    if (f.tutorialRunning && spawned == 1) {
        Food_ID = 1;
    } else if (f.tutorialRunning && spawned == 2) {
        Food_ID = 2;
        // A tutorial already past step 8 is not taken back to 7.
        if (f.tutorialStep <= 8) hooks().tutorialSetStep(7);
    } else if (f.tutorialRes2Running && GameSetting::Num_Levels == 16) {
        Food_ID = 1;
    } else if (f.tutorialRes2Running && GameSetting::Num_Levels == 17) {
        Food_ID = 11;
    } else if (f.tutorialRunning && f.tutorialStep == 9) {
        hooks().finishTutorialDay1();
    }
}

engine::Object* PlayerController::spawnBanner(int bannerNumber) {
    const OrdersList* lists = object().get<OrdersList>();
    if (!lists || bannerNumber < 0 || bannerNumber >= static_cast<int>(lists->ordy.size()) ||
        lists->ordy[static_cast<std::size_t>(bannerNumber)].empty()) {
        engine::log::warn("customer ", object().name(), " has no banner ", bannerNumber);
        return nullptr;
    }
    // The old banner goes back before objInitFood is overwritten, because onHide can return only
    // the banner that handle names. A bad banner number has already returned above and leaves the
    // old banner up.
    if (engine::Object* old = objInitFood.get()) world().pool().despawn(*old);
    engine::Object* banner =
        world().pool().spawn(lists->ordy[static_cast<std::size_t>(bannerNumber)], nullptr);
    if (!banner) {
        engine::log::warn("banner template ", lists->ordy[static_cast<std::size_t>(bannerNumber)],
                          " is not in the pool");
        return nullptr;
    }
    // CheckServe finds the icons to tick off through this handle, and onHide returns the banner
    // through it.
    objInitFood = engine::Ref<engine::Object>(banner);
    EstablishTransform(*banner);
    return banner;
}

// The row is looked up before any banner is spawned, so an unknown pattern changes neither the
// current banner nor the order.
void PlayerController::fillOrder(int kitchen, int pattern) {
    const bool thief = isThiefKitchen(kitchen);
    int bannerNumber = 0;
    const PatternRow* row = nullptr;
    if (thief) {
        const std::optional<ThiefRow> t = thiefRow(pattern);
        if (!t) return;
        bannerNumber = t->banner;
    } else {
        row = patternRow(kitchen, pattern);
        if (!row) return;
        bannerNumber = row->banner;
    }
    engine::Object* banner = spawnBanner(bannerNumber);
    // Without a banner the generators do not run either. The slots stay at zero as StartOrders
    // left them, and it then logs an empty order.
    if (!banner) return;
    GameManage* gm = Manage();
    BannerSink sink(idFood, banner, gm);
    EngineIntSource draws(world().random());
    DishGenerators generators(draws, OrderFlags::of(gm));
    if (thief) {
        generators.fillThief(pattern, GameSetting::FoodID1, GameSetting::FoodID2, sink);
    } else {
        generators.fillPattern(kitchen, *row, GameSetting::FoodID1, GameSetting::FoodID2, sink);
    }
}

void PlayerController::ShowOrder() {
    if (const std::optional<int> kitchen = orderKitchen(Manage(), GameSetting::Num_Levels))
        fillOrder(*kitchen, Food_ID);
}

// The thief's dish comes from the endless mode's generators in every kitchen.
void PlayerController::ShowThiefOrder(int foodOrder) {
    // The drawn Food_ID plays no part here; StartOrders passes an entry of kThiefPatterns.
    fillOrder(0, foodOrder);
}

}  // namespace game
