// Pan smoke: records, pool traffic and the controller's smoke operations.
#include "game/level/effects/smoke.h"

#include <string>

#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchens/kitchen_record.h"
#include "game/level/game_manage.h"
#include "game/state/game_setting.h"
#include "game/state/level_bands.h"
#include "game/state/sound.h"

namespace game {

namespace {

// Marks a pooled smoke with the pan and kind that took it last, so an older record can tell it lost it.
class SmokeMark final : public engine::Component {
  public:
    engine::Ref<PanButton> owner;
    // Held as an int because the button's Kind enum is private and cannot be named here.
    int kind = 0;
    [[nodiscard]] const char* typeName() const override { return "SmokeMark"; }
};

// A slot outside the list reads as null, just like a reference whose object is gone. Callers can
// therefore loop over fixed slot counts even if a kitchen's list is shorter.
engine::Object* entry(const GameManage::ObjectList& list, int slot) {
    if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(slot)].get();
}

}  // namespace

StationClass stationClassOfRestaurant(int restaurant) noexcept {
    return kitchenRecord(restaurant).stationClass;
}

std::optional<StationClass> stationClassOfLevel(int level) noexcept {
    if (level > kLevelCount) return std::nullopt;
    return stationClassOfRestaurant(restaurantOfLevel(level));
}

// Three things can make a record stale: the object is gone, the mark names another pan or kind, or
// the smoke is parked. The mark alone is not enough: a smoke returned to the pool elsewhere still
// names its last pan until another takes it, and only the pool check catches that.
engine::Object* PanButton::live(engine::Ref<engine::Object>& record, Kind kind) {
    engine::Object* smoke = record.get();
    if (!smoke) {
        record.reset();
        return nullptr;
    }
    const auto* mark = smoke->get<SmokeMark>();
    const bool ours = mark && mark->owner.get() == this && mark->kind == static_cast<int>(kind);
    if (!ours || !world().pool().isSpawned(*smoke)) {
        record.reset();
        return nullptr;
    }
    return smoke;
}

engine::Object* PanButton::take(engine::Ref<engine::Object>& record, Kind kind, std::string_view templateName,
                                engine::Object& item) {
    // A smoke of this kind already on the pan is returned as it is, whatever template or item is
    // passed, so repeated calls take no second copy.
    if (engine::Object* already = live(record, kind)) return already;
    engine::Object* smoke = world().pool().spawn(templateName, &item);
    if (!smoke) {
        engine::log::warn("no smoke template ", templateName, " for ", object().path());
        return nullptr;
    }
    smoke->localPosition = {};
    smoke->localScale = engine::Vec3::one();
    auto* mark = smoke->get<SmokeMark>();
    if (!mark) mark = &smoke->add<SmokeMark>();
    // Overwriting the mark is what makes an older pan's record of this same copy read as stale.
    mark->owner = engine::Ref<PanButton>(this);
    mark->kind = static_cast<int>(kind);
    record = engine::Ref<engine::Object>(smoke);
    return smoke;
}

engine::Object* PanButton::takeCookSmoke(std::string_view templateName, engine::Object& item) {
    return take(currentCookSmoke, Kind::Cook, templateName, item);
}

engine::Object* PanButton::takeBurnSmoke(std::string_view templateName, engine::Object& item,
                                         std::string_view loopClip) {
    // Read before the take, because afterwards the record is live in both cases. The loop clip
    // thus starts only on a newly taken smoke and is not started again by repeated calls.
    const bool had = live(currentBurnSmoke, Kind::Burn) != nullptr;
    engine::Object* smoke = take(currentBurnSmoke, Kind::Burn, templateName, item);
    if (smoke && !had && !loopClip.empty()) SoundManager::PlayLoopSound(*smoke, std::string(loopClip));
    return smoke;
}

void PanButton::release(engine::Ref<engine::Object>& record, Kind kind) {
    // Only a smoke that is still this pan's goes back. If it now burns on another pan, just the
    // record here is cleared.
    if (engine::Object* smoke = live(record, kind)) {
        // The owner is cleared before parking, so the copy waits in the pool belonging to no pan.
        if (auto* mark = smoke->get<SmokeMark>()) mark->owner.reset();
        world().pool().despawn(*smoke);
    }
    record.reset();
}

void PanButton::showSmokes(bool show) {
    if (engine::Object* s = burnSmoke()) s->setActive(show);
    if (engine::Object* s = cookSmoke()) s->setActive(show);
}

namespace level_smoke {

// An object can carry pan buttons of more than one station class, so the class decides which is
// meant; the first match wins.
PanButton* panButtonOn(engine::Object* object, StationClass stationClass) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (auto* button = dynamic_cast<PanButton*>(c.get());
            button && button->stationClass() == stationClass)
            return button;
    return nullptr;
}

namespace {

struct Pan {
    PanButton* button = nullptr;
    engine::Object* item = nullptr;
};

// Round pans pair with Meat and square pans with Sausage at the same slot: kind 1, slot 2 gives
// Round_Pan[2] and Meat[2]. Either half of the result can be null, and an unknown kind gives both
// null without a warning.
Pan panOf(GameManage& gm, int typy, int slot) {
    if (typy != kRoundPan && typy != kSquarePan) return {};
    const bool round = typy == kRoundPan;
    engine::Object* pan = entry(round ? gm.Round_Pan : gm.Square_Pan, slot);
    Pan out{panButtonOn(pan, gm.stationKitchen().stationClass), entry(round ? gm.Meat : gm.Sausage, slot)};
    if (!out.button)
        engine::log::warn("pan ", typy, ":", slot, " has no station button of restaurant ", gm.Restaurant_NR);
    return out;
}

bool handlesOwnSmoke(const GameManage& gm) {
    return gm.stationKitchen().ownSmoke;
}

}  // namespace

void prepareMarks(engine::World& world, std::string_view templateName) {
    world.pool().forEachParked(templateName, [](engine::Object& smoke) {
        // A copy that already has a mark keeps it. Copies the pool makes later get theirs in take.
        if (!smoke.get<SmokeMark>()) smoke.add<SmokeMark>();
    });
}

void ShowCookingSmoke(GameManage& gm, int typy, int slot) {
    if (!gm.stationKitchen().cookSmokeShown) return;
    const Pan pan = panOf(gm, typy, slot);
    // No message here, since panOf has already logged the missing button.
    if (!pan.button) return;
    if (!pan.item) {
        engine::log::warn("pan ", typy, ":", slot, " has no item picture for its smoke");
        return;
    }
    pan.button->takeCookSmoke(gm.smokeCooking, *pan.item);
}

void HideCookingSmoke(GameManage& gm, int typy, int slot) {
    // Kitchens flagged as handling their own smoke are left alone by both hide operations. The
    // item picture is not needed here, because the button's record already leads to the smoke.
    if (handlesOwnSmoke(gm)) return;
    if (PanButton* b = panOf(gm, typy, slot).button) b->releaseCookSmoke();
}

void HideBurnSmoke(GameManage& gm, int typy, int slot) {
    if (handlesOwnSmoke(gm)) return;
    if (PanButton* b = panOf(gm, typy, slot).button) b->releaseBurnSmoke();
}

void ShowHideSmokes(GameManage& gm, bool show) {
    // The class comes from the mode and level number, not from the kitchen record the other
    // operations use. Every mode but Main takes DragButton7.
    const std::optional<StationClass> cls = gm.mode() != Mode::Main
                                                ? std::optional(StationClass::DragButton7)
                                                : stationClassOfLevel(GameSetting::Num_Levels);
    if (!cls) return;
    for (const GameManage::ObjectList* items : {&gm.Sausage, &gm.Meat})
        for (int slot = 0; slot < 3; ++slot) {
            engine::Object* item = entry(*items, slot);
            // The button is looked up on the parent of the item picture, not through the pan
            // lists. A missing item or parent gives null and the slot is passed over.
            if (PanButton* b = panButtonOn(item ? item->parent() : nullptr, *cls)) b->showSmokes(show);
        }
}

void HideShowAllCounters(GameManage& gm, bool show) {
    // Kitchens need not have every clock, so a null entry is skipped.
    const auto set = [show](engine::Object* o) {
        if (o) o->setActive(show);
    };
    for (int slot = 0; slot < 3; ++slot) {
        set(entry(gm.Clock_Square, slot));
        set(entry(gm.Clock_Round, slot));
    }
    set(gm.ClockCoke.get());
    // The two upgraded drink lists are walked for different counts, two slots here and three in
    // the next.
    for (int i = 0; i < 2; ++i) set(entry(gm.ClockCokeUp1, i));
    for (int i = 0; i < 3; ++i) set(entry(gm.ClockCokeUp2, i));
    set(gm.ClockMachine.get());
}

}  // namespace level_smoke
}  // namespace game
