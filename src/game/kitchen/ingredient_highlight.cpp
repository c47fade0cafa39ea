// New-ingredient highlight of restaurants 2 to 6.
#include "game/kitchen/ingredient_highlight.h"

#include <array>

#include "engine/tween.h"
#include "engine/world.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/services.h"
#include "platform/store.h"

namespace game::burrito {
namespace {

using F = Function;

constexpr std::array<Introduction, 5> kRestaurant2{{
    {32, F::Taco, "OpenTaco", true},
    {33, F::Nacho, "OpenNacho", false},
    {34, F::Guacamole, "OpenGuacamole", false},
    {35, F::Chilli, "OpenChilli", false},
    {36, F::Yogurt, "OpenYorgurt", false},
}};

// Restaurants 3 to 6 bring taco, nachos, chilli and yogurt in on the second to fifth level of their band.
constexpr std::array<std::array<std::string_view, 4>, 4> kLaterKeys{{
    {"R3_OpenTaco", "R3_OpenNacho", "R3_OpenChilli", "R3_OpenYogurt"},
    {"R4_OpenTaco", "R4_OpenNacho", "R4_OpenChilli", "R4_OpenYorgurt"},
    {"R5_OpenTaco", "R5_OpenNacho", "R5_OpenChilli", "R5_OpenYogurt"},
    {"R6_OpenTaco", "R6_OpenNacho", "R6_OpenChilli", "R6_OpenYorgurt"},
}};
constexpr std::array<F, 4> kLaterKinds{F::Taco, F::Nacho, F::Chilli, F::Yogurt};

}  // namespace

std::optional<Introduction> introductionAt(int restaurant, int level) noexcept {
    const Lesson& lesson = kitchenRecord(restaurant).lesson;
    if (lesson.introductions == Introductions::WholeDishes) {
        for (const Introduction& i : kRestaurant2)
            if (i.level == level) return i;
        return std::nullopt;
    }
    if (lesson.introductions != Introductions::Band) return std::nullopt;
    const auto r = static_cast<std::size_t>(lesson.introductionRow);
    if (r >= kLaterKeys.size()) return std::nullopt;
    const int step = level - levelRestaurant(restaurant) - 1;
    if (step < 0 || step > 3) return std::nullopt;
    const auto s = static_cast<std::size_t>(step);
    return Introduction{level, kLaterKinds[s], kLaterKeys[r][s], step == 0};
}

void IngredientHighlight::onStart() {
    const auto* station = object().get<BurritoStation>();
    if (!station) return;
    // Some kitchens also serve the seasonal restaurants, which introduce nothing here.
    if (kitchenRecord(restaurant_).lesson.noIntroductionsInEvents)
        if (const GameManage* gm = GameManage::instance.get(); gm && gm->seasonalEvent()) return;
    const auto intro = introductionAt(restaurant_, GameSetting::Num_Levels);
    if (!intro || station->FoodID != intro->kind) return;
    platform::Store& store = state::store();
    if (store.hasKey(intro->key)) return;
    // Written before anything shows: leaving the level early still counts as presented.
    store.setInt(intro->key, 1);
    started_ = true;
    startRoutine(intro->twoObjects ? AnimationOpenTaco() : AnimationStart());
}

engine::Routine IngredientHighlight::AnimationStart() {
    co_await engine::waitSeconds(kDelay);
    pop(object(), object());
}

engine::Routine IngredientHighlight::AnimationOpenTaco() {
    co_await engine::waitSeconds(kDelay);
    if (engine::Object* first = taco.get()) pop(*first, object());
    if (engine::Object* second = meat.get()) pop(*second, *second);
}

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
            if (!o) return;
            o->world().tweens().scaleTo(*o, engine::Vec3::one(), kPop).onComplete([parent, me] {
                if (me && parent) me->star(*parent.get());
            });
        });
}

void IngredientHighlight::star(engine::Object& parent) {
    if (starUpgrade.empty()) return;
    engine::Object* copy = world().pool().spawn(starUpgrade, &parent);
    if (!copy) return;
    copy->localRotation = 0;
    copy->localScale = engine::Vec3::one();
    copy->localPosition = {};
}

}  // namespace game::burrito
