// The seasonal map scenes: the world map's layout and builder over each event's row.
#include "engine/log.h"
#include "engine/text.h"
#include "game/map/event_table.h"
#include "game/map/load_data.h"
#include "game/map/map_scenes.h"
#include "game/map/scene_numbers.h"
#include "game/meta/event_rewards.h"

namespace game {
namespace {

// Where the builder put the event's popups (maps/event_description.json, maps/event_prize.json).
constexpr const char* kDescriptionPath = "MapPopups/EventDescription";
constexpr const char* kPrizePath = "MapPopups/EventPrize";
constexpr const char* kDescriptionText = "MapPopups/EventDescription/Panel/Text";

// Builds the row as an ordinary world map first, then turns the resulting controller into the
// event's. All lookups start at the controller's own object, so the paths are relative to it.
void buildEventMap(engine::Object& root, const EventRow& row, const layout::ComponentRegistry& registry) {
    buildWorldMap(root, row.road(), registry);
    LoadData* map = root.getInChildren<LoadData>(true);
    if (!map) return;
    engine::Object& mapRoot = map->object();
    map->setEventMode(row.mode);
    // Left empty here because PrepareEventMissions loads the event's upgrades itself, by kitchen.
    map->upgradeTables.clear();
    map->setEventPopups(row.mode, engine::Ref<engine::Object>(mapRoot.find(kDescriptionPath)),
                        engine::Ref<engine::Object>(mapRoot.find(kPrizePath)));
    if (engine::Object* prize = mapRoot.find(kPrizePath))
        if (auto* rewards = prize->get<ChristmasEventRewards>()) rewards->setEvent(row.mode);
    if (engine::Object* text = mapRoot.find(kDescriptionText))
        if (auto* t = text->get<engine::Text>()) t->setLocalizationKey(row.description);
}

}  // namespace

void registerEventMapScenes(engine::World& world, const layout::ComponentRegistry& registry) {
    for (const EventRow& row : eventRows()) {
        const auto* entry = scenes::entry(row.mapScene);
        // A scene number that is already taken is skipped, so of two rows for one event the first
        // is registered and the second only logs a warning.
        if (!entry || world.scenes().byNumber(row.mapScene)) {
            engine::log::warn("event table: no free map scene for ", modeName(row.mode));
            continue;
        }
        // The row is copied into the builder, but the registry is held by reference and must
        // outlive the registered scenes.
        world.scenes().add(row.mapScene, entry->name,
                           [row, &registry](engine::Object& root) { buildEventMap(root, row, registry); });
    }
}

}  // namespace game
