// New-ingredient highlight of every kitchen.
#include "game/kitchen/ingredient_highlight.h"

#include <algorithm>
#include <array>

#include "engine/tween.h"
#include "engine/world.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/burrito_setup.h"
#include "game/kitchen/drag_button.h"
#include "game/kitchen/food_manage.h"
#include "game/kitchen/later/drag_button7.h"
#include "game/kitchen/later/food_manage7.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/level_tables.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game::burrito {
namespace {

using F = Function;
using R1 = DragButton::Function;

// One station a kitchen can present. The kind is a plain int because families use different enums,
// so it has a meaning only together with its family. With twoObjects set, a pair of objects pops
// instead of the station alone.
struct IntroRow {
    int kind;
    std::string_view key;
    bool twoObjects = false;
};
constexpr int k(F f) {
    return static_cast<int>(f);
}
constexpr int k(R1 f) {
    return static_cast<int>(f);
}

// By family 1 to 7: the stations each kitchen presents and the keys that remember them.
constexpr std::array<std::array<IntroRow, 6>, 7> kRows{{
    {{{k(R1::Sausage), "OpenHotdog", true},
      {k(R1::Ketchup), "OpenTuongCa"},
      {k(R1::Tomato), "OpenTomato"},
      {k(R1::Potato), "OpenPotato"},
      {k(R1::Lettuce), "OpenLectuce"},
      {k(R1::Cheese), "OpenChesse"}}},
    {{{k(F::Taco), "OpenTaco", true},
      {k(F::Nacho), "OpenNacho"},
      {k(F::Guacamole), "OpenGuacamole"},
      {k(F::Chilli), "OpenChilli"},
      {k(F::Yogurt), "OpenYorgurt"}}},
    {{{k(F::Taco), "R3_OpenTaco", true},
      {k(F::Nacho), "R3_OpenNacho"},
      {k(F::Guacamole), "R3_OpenGuacamole"},
      {k(F::Chilli), "R3_OpenChilli"},
      {k(F::Yogurt), "R3_OpenYogurt"}}},
    {{{k(F::Taco), "R4_OpenTaco", true},
      {k(F::Nacho), "R4_OpenNacho"},
      {k(F::Guacamole), "R4_OpenGuacaole"},
      {k(F::Chilli), "R4_OpenChilli"},
      {k(F::Yogurt), "R4_OpenYorgurt"}}},
    {{{k(F::Taco), "R5_OpenTaco", true},
      {k(F::Nacho), "R5_OpenNacho"},
      {k(F::Guacamole), "R5_OpenGuacamole"},
      {k(F::Chilli), "R5_OpenChilli"},
      {k(F::Yogurt), "R5_OpenYogurt"}}},
    {{{k(F::Taco), "R6_OpenTaco", true},
      {k(F::Nacho), "R6_OpenNacho"},
      {k(F::Guacamole), "R6_OpenGuacaole"},
      {k(F::Chilli), "R6_OpenChilli"},
      {k(F::Yogurt), "R6_OpenYorgurt"}}},
    // The later kitchens share their keys: a station presented in one is known in all.
    {{{k(F::Taco), "R7_OpenTaco", true},
      {k(F::Nacho), "R7_OpenNacho"},
      {k(F::Guacamole), "R7_OpenGuacaole"},
      {k(F::Chilli), "R7_OpenChilli"},
      {k(F::Yogurt), "R7_OpenYorgurt"}}},
}};

// The food table of a mode, read now if no level has read it yet.
const LevelTableLists& foodTable(Mode mode) {
    // The lists are shared by reference, so a load done here also serves later callers. If the
    // load leaves them empty, introducingLevel gets an empty level range and presents nothing.
    LevelTableLists& lists = GameConstan::levelTables(mode);
    if (lists.Burger.empty()) {
        // The load also needs a settings record to fill; this one is dropped and just the lists
        // are kept.
        GameSettingData scratch;
        (void)loadFoodRow(defaultTablesFolder(), mode, 1, lists, scratch);
    }
    return lists;
}

// The kitchen a family's component plays in.
const KitchenRecord& kitchenOf(int family) {
    // Families other than the later one match a single kitchen record by number. The later family
    // plays in several kitchens, so the running level is asked first, and the current level number
    // decides when there is no manager.
    if (family != kLaterFamily) return kitchenRecord(family);
    if (const GameManage* gm = GameManage::instance.get()) return gm->kitchen();
    return kitchenRecord(restaurantOfLevel(GameSetting::Num_Levels));
}

// Looks for the component class that belongs to the family and gives its kind as an int. An object
// without that component gives no value, and onStart then stops.
std::optional<int> stationKindOn(int family, engine::Object& o) {
    if (family == kFirstFamily) {
        if (const auto* b = o.get<DragButton>()) return static_cast<int>(b->FoodID);
    } else if (family == kLaterFamily) {
        if (const auto* b = o.get<DragButton7>()) return static_cast<int>(b->FoodID);
    } else if (const auto* b = o.get<BurritoStation>()) {
        return static_cast<int>(b->FoodID);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Introduction> introductionOf(int family, int kind) noexcept {
    if (family < 1 || family > static_cast<int>(kRows.size())) return std::nullopt;
    for (const IntroRow& r : kRows[static_cast<std::size_t>(family - 1)])
        if (!r.key.empty() && r.kind == kind) return Introduction{r.key, r.twoObjects};
    return std::nullopt;
}

// Answers from the same stationsOf rules that the kitchen set-up uses, so the highlight and the
// visible stations agree on when a station arrives. Kinds without a case are never on the menu as
// far as introductions go.
bool stationOnMenu(int family, const KitchenRecord& kitchen, int kind, int food1, int food2,
                   int food3) noexcept {
    if (family == kFirstFamily) {
        const FoodManage::Shown s = FoodManage::stationsOf(food1, food2, food3);
        switch (static_cast<R1>(kind)) {
            case R1::Sausage:
                return s[FoodManage::kHotdog2];
            case R1::Ketchup:
                return s[FoodManage::kKetchup];
            case R1::Tomato:
                return s[FoodManage::kTomato];
            case R1::Potato:
                return s[FoodManage::kPotato];
            case R1::Lettuce:
                return s[FoodManage::kLectuce];
            case R1::Cheese:
                return s[FoodManage::kChesse];
            default:
                return false;
        }
    }
    using B = FoodManageBurrito;
    // Takes the kitchen's number and not the family, since the later family covers more than one
    // kitchen.
    const B::Shown s = B::stationsOf(kitchen.number, food1, food2, food3);
    switch (static_cast<F>(kind)) {
        case F::Taco:
            return s[B::kTaco];
        case F::Nacho:
            return s[B::kMachineNacho];
        case F::Guacamole:
            return s[B::kGuacamole];
        case F::Chilli:
            return s[B::kChilli];
        case F::Yogurt:
            return s[B::kYogurt];
        default:
            return false;
    }
}

// Finds the first level whose menu shows the station after a first level that did not. For
// example, with a 31-entry table outside the main mode, levels 1 to 30 are searched; a station
// missing on 1 and 2 but shown on 3 gives 3.
std::optional<int> introducingLevel(int family, const KitchenRecord& kitchen, int kind) {
    if (!kitchen.known()) return std::nullopt;
    const LevelTableLists& t = foodTable(kitchen.mode);
    // The three lists are read at the same index, so the shortest one sets the limit.
    const int size = static_cast<int>(std::min({t.Burger.size(), t.Hotdog.size(), t.Potato.size()}));
    const bool band = kitchen.mode == Mode::Main;
    // In the main mode a kitchen owns a band of the level numbers; in the other modes its levels
    // count from 1.
    const int first = band ? levelRestaurant(kitchen.number) : 1;
    const int last = std::min(band ? lastLevelOf(kitchen.number) : size - 1, size - 1);
    const auto shows = [&](int level) {
        const auto i = static_cast<std::size_t>(level);
        return stationOnMenu(family, kitchen, kind, t.Burger[i], t.Hotdog[i], t.Potato[i]);
    };
    // The range tests must come before shows(first), which indexes the lists unchecked. A station
    // already there on the first level counts as part of the basic kitchen and has no introducing
    // level.
    if (first < 1 || first > last || shows(first)) return std::nullopt;
    for (int level = first + 1; level <= last; ++level)
        if (shows(level)) return level;
    return std::nullopt;
}

// Works through the reasons not to present the station, from its kind and key to the kitchen and
// the level, and starts an animation when none applies. The key in the store makes this happen
// once per key, not once per level start.
void IngredientHighlight::onStart() {
    const auto kind = stationKindOn(family_, object());
    if (!kind) return;
    const auto intro = introductionOf(family_, *kind);
    if (!intro) return;
    // Some kitchens also serve the seasonal restaurants, which introduce nothing there.
    if (family_ != kLaterFamily && kitchenRecord(family_).lesson.noIntroductionsInEvents)
        if (const GameManage* gm = GameManage::instance.get(); gm && gm->seasonalEvent()) return;
    const KitchenRecord& kitchen = kitchenOf(family_);
    const auto level = introducingLevel(family_, kitchen, *kind);
    // Needs the exact introducing level. A player already past it gets no highlight, even when the
    // key was never written.
    if (!level || *level != GameSetting::levelNumber(kitchen.mode)) return;
    platform::Store& store = state::store();
    if (store.hasKey(intro->key)) return;
    // Written before anything shows: leaving the level early still counts as presented.
    store.setInt(intro->key, 1);
    started_ = true;
    // The objects must be in place before the routine is made, as AnimationOpenTaco skips
    // whichever of them is empty.
    if (intro->twoObjects) takeSetUpObjects();
    startRoutine(intro->twoObjects ? AnimationOpenTaco() : AnimationStart());
}

// Fills the pair from the set-up component of the family. References already set are kept, and
// without a set-up instance the missing ones stay empty.
void IngredientHighlight::takeSetUpObjects() {
    if (taco && meat) return;
    engine::Ref<engine::Object> first, second;
    if (family_ == kFirstFamily) {
        if (const FoodManage* f = FoodManage::instance.get()) first = f->_hotdog1, second = f->hotdog2;
    } else if (family_ == kLaterFamily) {
        if (const FoodManage7* f = FoodManage7::instance.get()) first = f->taco, second = f->meat;
    } else if (const FoodManageBurrito* f = FoodManageBurrito::instance.get()) {
        first = f->taco, second = f->meat;
    }
    if (!taco) taco = first;
    if (!meat) meat = second;
}

engine::Routine IngredientHighlight::AnimationStart() {
    co_await engine::waitSeconds(kDelay);
    pop(object(), object());
}

// Pops both objects after the same delay. The first one's star hangs on this station, the second
// one's on the object itself.
engine::Routine IngredientHighlight::AnimationOpenTaco() {
    co_await engine::waitSeconds(kDelay);
    if (engine::Object* first = taco.get()) pop(*first, object());
    if (engine::Object* second = meat.get()) pop(*second, *second);
}

// Grows the target to 1.2, brings it back to scale one, then asks for the star. The callbacks hold
// handles, not the references passed in, because the target, the parent or this component may be
// gone before a tween ends.
void IngredientHighlight::pop(engine::Object& target, engine::Object& starParent) {
    engine::Ref<engine::Object> self(target), parent(starParent);
    engine::Ref<IngredientHighlight> me(this);
    target.world()
        .tweens()
        .scaleTo(target, {1.2f, 1.2f, 1}, kPop)
        .ease(engine::Ease::InBack)
        .realTime()
        .onComplete([self, parent, me] {
            engine::Object* o = self.get();
            // A target that has gone ends the chain here, so neither the shrink nor the star
            // follows.
            if (!o) return;
            o->world().tweens().scaleTo(*o, engine::Vec3::one(), kPop).onComplete([parent, me] {
                // The component is checked as well as the parent, because star reads its
                // starUpgrade field.
                if (me && parent) me->star(*parent.get());
            });
        });
}

void IngredientHighlight::star(engine::Object& parent) {
    if (starUpgrade.empty()) return;
    engine::Object* copy = world().pool().spawn(starUpgrade, &parent);
    if (!copy) return;
    // Placement is set outright, so the star sits upright and at full size on its parent's origin
    // whatever state the pool hands it over in.
    copy->localRotation = 0;
    copy->localScale = engine::Vec3::one();
    copy->localPosition = {};
}

}  // namespace game::burrito
