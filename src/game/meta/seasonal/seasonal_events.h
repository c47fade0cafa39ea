// The seasonal events around their maps: the event buttons of the world map with their level threshold
// and yearly window, the countdown to an event's end, the winter button and the snowflake and egg
// counters of the Christmas and Easter maps.
#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/text.h"
#include "game/state/keys.h"

namespace game::layout {
class ComponentRegistry;
}

namespace game {

class EventBut : public engine::Component {
  public:
    // Christmas unless the scene clears it.
    bool christmasEvent = true, easterEvent = false, halloweenEvent = false, thanksgivingEvent = false,
         springEvent = false;
    bool decides = true;  // false: a button that only opens the event (the winter button)

    [[nodiscard]] Mode mode() const noexcept;
    // Whether the button of an event shows at `now` (a stored moment) for the saved progress.
    [[nodiscard]] static bool shows(Mode event, double now);
    void ClickOnEvent(std::string_view type);

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "EventBut"; }
};

class EventEndTimer : public engine::Component {
  public:
    bool eventChristmas = false, eventEaster = false, eventHalloween = false, eventThanksgiving = false,
         eventSpring = false;
    bool fromMap = false;  // takes its event from the map that is open; hidden on the main map
    engine::Ref<engine::Text> texty;

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "EventEndTimer"; }
};

class UnhideEventWhenReady : public engine::Component {
  public:
    engine::Ref<engine::Object> butChristmas;

    void onShow() override;
    [[nodiscard]] const char* typeName() const override { return "UnhideEventWhenReady"; }
};

class SnowflakesCounter : public engine::Component {
  public:
    bool eventChristmas = true, eventEaster = false;
    bool fromMap = false;  // as EventEndTimer: the open map's event, hidden on maps without a count
    engine::Ref<engine::Text> texty;

    static constexpr int kCollectibles = 10;
    [[nodiscard]] static bool isChristmasLevel(int lvl);
    [[nodiscard]] static bool isEasterLevel(int lvl);

    void onStart() override;
    [[nodiscard]] const char* typeName() const override { return "SnowflakesCounter"; }
};

void registerSeasonalComponents(layout::ComponentRegistry& registry);

}  // namespace game
