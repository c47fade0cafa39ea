// The steps every serving tile and cooking clock share, whatever the restaurant: finding the order a dish
// answers, the combo count, booking a served dish by the level's finish type, the double-tap window, the
// bin and the clock's cooking and done sounds. The tiles and clocks keep only what their kitchen changes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/audio.h"
#include "engine/image.h"
#include "engine/math.h"
#include "engine/object.h"
#include "game/kitchens/kitchen_vocabulary.h"

namespace game {

class GameManage;
class PlayerController;

namespace serving {

// Seconds within which a second tap on an unwanted plate throws it away.
inline constexpr float kDoubleTap = 0.5f;

// The first customer (in spawn order) with `dishId` among their three orders, and which slot.
struct OrderMatch {
    int index = 0;
    PlayerController* customer = nullptr;
    int slot = 0;
};
[[nodiscard]] std::optional<OrderMatch> firstOrderOf(const GameManage& gm, int dishId);

// All three orders of the customer are served.
[[nodiscard]] bool orderComplete(const PlayerController& c) noexcept;

// One serve on the combo counter: restarts after a gap, otherwise counts on. Returns the badge a serve
// earns (3, 4 or 5; 0 for none) and starts the combo gap again.
[[nodiscard]] int countCombo() noexcept;
// The combo sound of a badge.
void playComboSound(int badge);

// The achievements of a served dish: a drink the three drink achievements, then five from `drinkBase`
// when the kitchen has its own; any other dish five from `base` (main dish 1), `base` + 5 (main dish 2)
// or `base` + 10 (side). A base of 0 counts none.
void dishAchievements(DishKind kind, int base, int drinkBase);

// The coin achievements, which count a served dish's price.
void achieveCoins(int price);
// A served dish on the coins or dishes measures of the finish type, reported to the level.
void bookDish(int price, GameManage* level);
// A finished order on the likes measure: the price counts, a heart also counts a like.
void bookOrderDone(int price, bool heart, GameManage* level);

// What a tile holds once its dish is served: a plate or shell picture goes, a cup shows its empty glass
// (the caller re-arms the cup's clock), a basket of the side dish is freed and its picture hidden.
struct ServedHolder {
    engine::Object* plate = nullptr;
    engine::Object* shell = nullptr;
    engine::Image* glass = nullptr;
    int glassLevel = 0;         // the drink level whose empty glass the cup shows; below 1 none
    bool side = false;          // the served dish is the side dish
    std::optional<int> basket;  // the side dish's basket, when the tile knows it
};
enum class Cleared : std::uint8_t { Picture, Glass, Basket, Nothing };
// A freed basket also empties the tile (`dishId` becomes 0).
Cleared clearAfterServe(GameManage* gm, engine::Object& tile, const ServedHolder& held, int& dishId);

// The first tap on a plate opens the double-tap window; true when this tap is the second within it.
[[nodiscard]] bool secondTap(float& timeTap) noexcept;
// After a tap's serve, whether the tap throws the tile's dish away: a cup or basket with customers
// around never does; a serve never does and starts a fresh window; otherwise a second tap within the
// window does.
[[nodiscard]] bool throwsOnTap(bool served, bool plate, bool anyone, float& timeTap) noexcept;

// The customer's answer to a serve: combo count and badge, its achievements and sound, the combo bar.
void comboStep(GameManage& gm, PlayerController& customer);

// A served dish's picture: a copy of the pool template at `from` under `holder`; null when the level has
// no such template.
[[nodiscard]] engine::Object* spawnFlight(GameManage& gm, const std::string& templateName,
                                          engine::Object& holder, engine::Vec3 from);
// Sends the picture to the customer; a side starts from its tile instead of the tap.
void sendFlight(engine::Object& flight, PlayerController& customer, const engine::Object* sideTile);

// The side machine may start a run: it is idle, its level is 1 to 3 and a basket in use is empty.
[[nodiscard]] bool machineMayStart(const GameManage& gm, int level);
// The drink cups of a level (1: the drink object and its one cup; 2: two cups; 3: three; any other none),
// each shown and given `seconds` to fill; `restart` shows a cup already up anew, so it fills from empty.
void armDrinkCups(GameManage& gm, int level, float seconds, bool restart);

// A served plate's state goes back to free: the burrito or taco plate row (`burritoRow`) at `slot`.
void freePlateState(GameManage& gm, bool burritoRow, int slot);
// Once a burrito or taco tile's dish is served its plate is free again; a cup or basket has none.
template <class Tile>
void freePlate(GameManage& gm, const Tile& t) {
    if (t._listFoodOrder == Tile::ListFood::BurritoOrder)
        freePlateState(gm, true, t.PanMeatID);
    else if (t._listFoodOrder == Tile::ListFood::TacoOrder)
        freePlateState(gm, false, t.PanSucsageID);
}
// A second tap's throw: the tile's burrito picture when it has one, else its taco shell, goes with its dish
// and plate state, hidden, into the bin.
template <class Tile>
void throwPlate(GameManage& gm, Tile& t) {
    engine::Object* burrito = t.burger.get();
    engine::Object* picture = burrito ? burrito : t.hotdog.get();
    if (!picture) return;
    t.idFood = 0;
    freePlateState(gm, burrito != nullptr, burrito ? t.PanMeatID : t.PanSucsageID);
    picture->setActive(false);
    t.ThrowToRecycleBin();
}

// Food into the bin: the lid opens, the penalty is taken, and the level is lost when its type forbids it.
void throwToBin(GameManage* gm);

// The cooking loop on the clock's source once the source is shown; false while it is not yet (the
// caller retries on a later frame). A drink clock's loop plays once.
[[nodiscard]] bool startCookingSound(engine::AudioSource* a, const engine::Object& clock,
                                     const std::string& clip);
// The done sound of a stage, once.
void playDoneSound(engine::AudioSource* a, const std::string& clip);
// The clock's source follows the game: paused while play is halted, going on when it resumes.
void followPause(engine::AudioSource* a, bool playing, bool& paused);
// One running frame of a clock: the stage time and the fill go on (a stage of no length is full at once),
// and the done sound plays once per stage, also when the summed fill falls a hair short of 1 in the
// stage's last frame. The caller shows the new fill.
struct ClockRun {
    float& timeCook;
    float& fill;
    bool& doneSoundPlayed;
};
void runClock(ClockRun run, float dt, float length, engine::AudioSource* a, const std::string& doneClip);

}  // namespace serving
}  // namespace game
