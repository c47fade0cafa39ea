// Event buttons, countdowns, the winter button and the collectible counters.
#include "game/meta/seasonal/seasonal_events.h"

#include <algorithm>
#include <string>

#include "engine/button.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/kitchens/kitchen_numbers.h"
#include "game/layout/component_registry.h"
#include "game/map/map_controller_hook.h"
#include "game/map/map_top_bar.h"
#include "game/map/scene_loader.h"
#include "game/map/scene_numbers.h"
#include "game/meta/seasonal/seasonal_calendar.h"
#include "game/state/game_constan.h"
#include "game/state/services.h"

namespace game {
namespace {

// Joins the seasonal calendar and the saved progress to the objects that show them: event buttons,
// a countdown text, the winter button and the collectible counters. The components choose their
// event from scene flags or, with fromMap, from the open map, which counts as Main when no map
// controller is found. They decide what to show in onStart or onShow, using the calendar's row for
// that event. A click takes another path: its tap text is matched against the rows, the event is
// marked as started and its map is loaded.
Mode openMap(const engine::World& world) {
    const MapControllerHook* map = mapControllerOf({}, world);
    return map ? map->mapMode() : Mode::Main;
}

// Raises the saved count of an event's collectibles to the three-star collectible levels; the count only
// ever rises.
int recount(Mode event, std::string_view countKey, bool (*collectible)(int)) {
    // Goes through levels 1 to 30 and counts those that are collectible and have three stars. With
    // 4 saved, a sum of 6 is stored, while a sum of 3 leaves the 4 in place.
    platform::Store& store = state::store();
    int sum = 0;
    for (int n = 1; n <= 30; ++n)
        if (collectible(n) && store.getInt(keys::modeStar(event, n)) > 2) ++sum;
    if (store.getInt(countKey) < sum) store.setInt(countKey, sum);
    return store.getInt(countKey);
}

}  // namespace

// Main means that no event was chosen, and onStart then leaves the button as it is.
Mode EventBut::mode() const noexcept {
    return modeOfFlags(christmasEvent, easterEvent, halloweenEvent, thanksgivingEvent, springEvent);
}

bool EventBut::shows(Mode event, double now) {
    const seasonal::SeasonRow* row = seasonal::seasonRow(event);
    if (!row) return false;
    const platform::Store& store = state::store();
    // The level must be passed, not just reached: with aboveLevel 10, a saved 10 hides the button
    // and 11 lets the check go on.
    if (store.getInt(keys::kLevels) <= row->aboveLevel) return false;
    const auto end = seasonal::activeEnd(*row, now);
    // The button goes in the last minute, when a countdown to this end would read zero in all its
    // parts.
    if (!end || seasonal::underAMinute(*end, now)) return false;
    return !store.hasKey(keys::seasonEnded(event));
}

void EventBut::onStart() {
    // Without decides the active state is left alone, so another component such as
    // UnhideEventWhenReady can control it.
    if (!decides) return;
    const Mode m = mode();
    if (m == Mode::Main) return;
    object().setActive(openMap(world()) == Mode::Main && shows(m, momentNow()));
}

void EventBut::ClickOnEvent(std::string_view type) {
    for (const seasonal::SeasonRow& row : seasonal::seasonRows()) {
        // The row is found by tap text, not by this button's own flags. The winter row is skipped
        // because its mode, Main, is no event.
        if (row.mode == Mode::Main || row.tap != type) continue;
        const auto scene = scenes::eventMap(row.mode);
        if (!scene) return;
        platform::Store& store = state::store();
        const std::string started = keys::seasonStarted(row.mode);
        // Written on the first click only, so a later visit leaves the mark as it is.
        if (!store.hasKey(started)) store.setInt(started, 1);
        loadingDay(*this, object(), kSceneLoadDelay, *scene, OverlayTiming::Later);
        return;
    }
}

void EventEndTimer::onStart() {
    // The last set flag wins.
    Mode m = Mode::Main;
    const std::pair<bool, Mode> flags[] = {{eventChristmas, Mode::Christmas},
                                           {eventEaster, Mode::Easter},
                                           {eventHalloween, Mode::Halloween},
                                           {eventThanksgiving, Mode::Thanksgiving},
                                           {eventSpring, Mode::Spring}};
    for (const auto& [set, mode] : flags)
        if (set) m = mode;
    // The open map overrides the flags. seasonRow gives null for Main, so the timer is hidden on
    // the main map and for any mode without a calendar row.
    if (fromMap) {
        m = openMap(world());
        if (!seasonal::seasonRow(m)) {
            object().setActive(false);
            return;
        }
    }
    // Main gets this far only when fromMap is off and no flag is set; the countdown then falls
    // back to Christmas.
    const seasonal::SeasonRow* row = seasonal::seasonRow(m == Mode::Main ? Mode::Christmas : m);
    engine::Text* t = texty.get();
    if (!row || !t) return;
    const double now = momentNow();
    // countdownEnd gives a moment even when no window runs, so the text then counts to the end of
    // the next one.
    t->text = seasonal::countdownText(
        seasonal::countdownEnd(*row, now), now, engine::Text::localized("UI.Tag.days"),
        engine::Text::localized("UI.Tag.hours"), engine::Text::localized("UI.Tag.minutes"));
}

void UnhideEventWhenReady::onShow() {
    engine::Object* button = butChristmas.get();
    // Looked up by name because the search by mode refuses Main, the mode this row carries.
    const seasonal::SeasonRow* row = seasonal::seasonRow("Winter");
    if (!button || !row || openMap(world()) != Mode::Main) return;
    // This only switches the button on; outside the window its state stays as the scene set it.
    if (const auto end = seasonal::activeEnd(*row, momentNow());
        end && !seasonal::underAMinute(*end, momentNow()))
        button->setActive(true);
}

bool SnowflakesCounter::isChristmasLevel(int lvl) {
    const auto& l = GameConstan::levelsSnowflake;
    return std::find(l.begin(), l.end(), lvl) != l.end();
}

bool SnowflakesCounter::isEasterLevel(int lvl) {
    const auto& l = GameConstan::levelsEggs;
    return std::find(l.begin(), l.end(), lvl) != l.end();
}

void SnowflakesCounter::onStart() {
    bool christmas = eventChristmas, easter = eventEaster;
    if (fromMap) {
        const Mode m = openMap(world());
        christmas = m == Mode::Christmas;
        easter = m == Mode::Easter;
        object().setActive(christmas || easter);
    }
    engine::Text* t = texty.get();
    const auto write = [t](int count) {
        // Seven collected reads "7/ 10"; the total is the fixed kCollectibles, not a count of the
        // level list.
        if (t) t->text = std::to_string(count) + "/ " + std::to_string(kCollectibles);
    };
    // recount runs before write looks at the text, so the saved count is raised even when there is
    // no text to fill. With both flags set, the egg count is the one left showing.
    if (christmas) write(recount(Mode::Christmas, keys::kNrCurrentSnowflake, &isChristmasLevel));
    if (easter) write(recount(Mode::Easter, keys::kNrCurrentEggs, &isEasterLevel));
}

namespace {

void addEventBut(engine::Object& o, const layout::Params& p) {
    auto& b = o.add<EventBut>();
    b.christmasEvent = p.flag("christmasEvent", true);
    b.easterEvent = p.flag("easterEvent");
    b.halloweenEvent = p.flag("halloweenEvent");
    b.thanksgivingEvent = p.flag("thanksgivingEvent");
    b.springEvent = p.flag("springEvent");
    b.decides = p.flag("decides", true);
    const std::string tap = p.string("tap");
    // Without a tap text no click listener is added; the component can still show or hide its
    // object.
    if (tap.empty()) return;
    auto* button = o.get<engine::Button>();
    (button ? *button : o.add<engine::Button>()).addListener([ref = engine::Ref<EventBut>(&b), tap] {
        // The click comes later, so the component is reached through a Ref that is tested first,
        // and tap is held by value.
        if (EventBut* e = ref.get()) e->ClickOnEvent(tap);
    });
}

}  // namespace

void registerSeasonalComponents(layout::ComponentRegistry& registry) {
    registry.registerComponent("EventBut", addEventBut);
    registry.registerComponent("EventEndTimer", [](engine::Object& o, const layout::Params& p) {
        auto& t = o.add<EventEndTimer>();
        t.eventChristmas = p.flag("eventChristmas");
        t.eventEaster = p.flag("eventEaster");
        t.eventHalloween = p.flag("eventHalloween");
        t.eventThanksgiving = p.flag("eventThanksgiving");
        t.eventSpring = p.flag("eventSpring");
        t.fromMap = p.flag("fromMap");
        // With no text named, the timer writes to the Text on its own object.
        t.texty = p.has("texty") ? p.component<engine::Text>("texty")
                                 : engine::Ref<engine::Text>(o.get<engine::Text>());
    });
    registry.registerComponent("UnhideEventWhenReady", [](engine::Object& o, const layout::Params& p) {
        o.add<UnhideEventWhenReady>().butChristmas = p.ref("butChristmas");
    });
    registry.registerComponent("SnowflakesCounter", [](engine::Object& o, const layout::Params& p) {
        auto& c = o.add<SnowflakesCounter>();
        c.eventChristmas = p.flag("eventChristmas", true);
        c.eventEaster = p.flag("eventEaster");
        c.fromMap = p.flag("fromMap");
        c.texty = p.has("texty") ? p.component<engine::Text>("texty")
                                 : engine::Ref<engine::Text>(o.get<engine::Text>());
    });
}

}  // namespace game
