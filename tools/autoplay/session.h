// One level played by the automated player from its start to its result screen, at a person's pace:
// one look, a quarter second later at most one press judged on that look, a look every third of a
// second. The station set-ups it can play under are written to the save store beforehand.
#pragma once

#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/world.h"
#include "game/kitchens/kitchen_numbers.h"
#include "platform/store.h"
#include "player.h"

namespace autoplay {

// A level of a mode: the main map's 1 to 1,550, an event's 1 to 30, the endless cycle's.
struct LevelRef {
    game::Mode mode = game::Mode::Main;
    int level = 0;
    friend auto operator<=>(const LevelRef&, const LevelRef&) = default;
};
// The modes besides the main map, in the order the sweep plays them.
inline constexpr game::Mode kModes[] = {game::Mode::Christmas,    game::Mode::Easter, game::Mode::Halloween,
                                        game::Mode::Thanksgiving, game::Mode::Spring, game::Mode::Infinity};
// The mode's word in the rows ("main", "christmas", ...), and the mode of a word.
[[nodiscard]] std::string modeWord(game::Mode mode);
[[nodiscard]] std::optional<game::Mode> modeOfWord(const std::string& name);
// The words of the modes besides the main map, in order, between commas and `last` before the last one:
// "christmas, easter, halloween, thanksgiving, spring or endless" for " or ".
[[nodiscard]] std::string modeWords(std::string_view last = ", ");
// The levels of a mode: 1,550 on the main map, 30 in an event, the endless cycle's rows.
[[nodiscard]] int levelCount(game::Mode mode);
// The kitchen a level plays in (1 to 40 a restaurant, 41 to 46 a mode).
[[nodiscard]] int kitchenOfLevel(const LevelRef& level);

// Every station of the level's restaurant at level 1 (as bought first) or at level 3 (fully upgraded).
enum class Stations { Base, Full };
[[nodiscard]] std::string_view stationsName(Stations stations) noexcept;
// "base" or "full"; nothing for any other word.
[[nodiscard]] std::optional<Stations> stationsNamed(std::string_view name) noexcept;

// Writes the station levels, pan and plate counts and cook times of a restaurant's set-up, as its
// upgrade table gives them, into the store the next level start reads. False when the table is missing.
bool applyStations(platform::Store& store, int restaurant, Stations stations);

// The goal of the level as its table row sets it: the finish type and the three star thresholds.
struct Goal {
    int finish = 0, star1 = 0, star2 = 0, star3 = 0;
};

struct Outcome {
    bool ended = false;  // a result screen showed within the limit
    bool won = false;
    int stars = 0;
    int score = 0;  // what the level's goal counts: coins, dishes or likes
    int coins = 0;
    double seconds = 0;  // game time from the level's start to its result
    double limit = 0;    // game time the level may take at most
    int presses = 0;
    Goal goal;
};

struct Pace {
    static constexpr int kFramesPerLook = 20;  // a look every third of a second at 60 frames a second
    static constexpr int kSightFrames = 15;  // a press comes a quarter second after the look it is judged on
};

// Seconds a level may run: its clock where it has one, otherwise every customer arriving at the longest
// gap and waiting out their patience one after another; a minute more for walking and the result.
[[nodiscard]] double levelLimit();

// One level in play: started as the level screen starts it, then played a look at a time.
class Session {
  public:
    Session() = default;
    // The player holds on to the kitchen the session's eyes read.
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Starts a level of a mode (the main map, an event, the endless run); false when it cannot be started
    // or its kitchen is not one the player knows.
    // With `lessons` the player meets the level's lessons as a new player does, instead of having had them.
    bool start(engine::World& world, const LevelRef& level, bool lessons = false);
    // One look, at most one press a quarter second later, and the rest of the third of a second; false
    // once a result screen shows or the level's limit has passed. `onPress` hears a press as it is made.
    bool step(const std::function<void(const Press&, double)>& onPress = {});
    // What came of it: stars once the win screen settled them, coins and score; then off the result screen.
    Outcome finish();

    [[nodiscard]] const Eyes* eyes() const noexcept { return eyes_ ? &*eyes_ : nullptr; }
    [[nodiscard]] Player* player() noexcept { return player_ ? &*player_ : nullptr; }

  private:
    // What a drawn lesson slide asks to be pressed on itself (its button, the burger or cup it holds),
    // read from the slide as shown; null when no slide shows or it asks for something in the kitchen.
    [[nodiscard]] engine::Object* slidePress() const;

    engine::World* world_ = nullptr;
    std::optional<Eyes> eyes_;
    std::optional<Player> player_;
    Outcome out_;
    int played_ = 0;  // frames since the start
};

// Starts a level of any mode as the level screen does and plays it to its result screen (or the limit).
// `onPress`, when set, hears every press with the game time it is made at.
Outcome playLevel(engine::World& world, const LevelRef& level,
                  const std::function<void(const Press&, double)>& onPress = {}, bool lessons = false);

}  // namespace autoplay
