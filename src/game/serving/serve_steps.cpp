// Serve, combo, booking, bin and clock-sound steps shared by the tiles and clocks of every restaurant.
#include "game/serving/serve_steps.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/world.h"
#include "game/customers/player_controller.h"
#include "game/kitchen/burrito_kitchen.h"
#include "game/kitchen/kitchen_common.h"
#include "game/level/effects/level_effects.h"
#include "game/level/effects/station_pictures.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/hud/level_popups.h"
#include "game/serving/cooking_clock.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"

namespace game::serving {

namespace {
// Compared with a strict greater-than, so a serve exactly 1 after the last one still counts on.
constexpr float kComboGap = 1.0f;
constexpr int kComboCap = 5;
}  // namespace

// Walks the spawn list from the front and each customer's slots 0 to 2, so when two customers want
// the same dish the one earlier in the list gets it. Entries with no object or no PlayerController
// are skipped, but the returned index still counts them, as it is the place in the list. An id of
// 0 would match an order that is already served.
std::optional<OrderMatch> firstOrderOf(const GameManage& gm, int dishId) {
    const int count = static_cast<int>(gm.currentSpawnedCustomer.size());
    for (int k = 0; k < count; ++k) {
        engine::Object* o = kitchen::entry(gm.currentSpawnedCustomer, k);
        auto* c = o ? o->get<PlayerController>() : nullptr;
        if (!c) continue;
        for (int p = 0; p < 3; ++p)
            if (c->idFood[static_cast<std::size_t>(p)] == dishId) return OrderMatch{k, c, p};
    }
    return std::nullopt;
}

// A slot holding 0 has nothing left to serve, so a customer with fewer than three open orders
// needs 0 in the others.
bool orderComplete(const PlayerController& c) noexcept {
    return c.idFood[0] == 0 && c.idFood[1] == 0 && c.idFood[2] == 0;
}

// Quick serves from a count of 0 give badges 0, 0, 3, 4 and 5. A serve after the gap sets the
// count to 1, as the first of a new run, and earns no badge.
int countCombo() noexcept {
    int& c = GameManage::coutCombo;
    int badge = 0;
    if (GameManage::coutTimeCombo > kComboGap && c >= 1) {
        c = 1;
    } else {
        ++c;
        if (c == 3 || c == 4) {
            badge = c;
        } else if (c >= kComboCap) {
            // Back to 0 and not 1: the serve that earned the top badge does not count towards the
            // next run.
            c = 0;
            badge = kComboCap;
        }
    }
    // Runs for every serve, with or without a badge, so the gap is measured from the latest serve
    // and not from the start of the run.
    GameManage::coutTimeCombo = 0;
    return badge;
}

// Badges 3, 4 and 5 become sounds 1, 2 and 3. A badge of 0 must not get here; comboStep filters it
// out.
void playComboSound(int badge) {
    if (SoundManager* s = SoundManager::instance()) s->Sound_Combo(badge - 2);
}

// The ids are consecutive numbers written as text. With a base of 100, main dish 1 advances 100 to
// 104, main dish 2 105 to 109, and the side 110 to 114.
void dishAchievements(DishKind kind, int base, int drinkBase) {
    const auto five = [](int first) {
        for (int i = 0; i < 5; ++i) GameConstan::AchievementsUpdate(std::to_string(first + i), 1);
    };
    if (kind == DishKind::Drink) {
        for (const char* id : {"5", "6", "7"}) GameConstan::AchievementsUpdate(id, 1);
        if (drinkBase) five(drinkBase);
        return;
    }
    // Comes after the drink branch, so a drink still counts in a kitchen whose base is 0.
    if (!base) return;
    const int block = kind == DishKind::Main1 ? 0 : kind == DishKind::Main2 ? 1 : 2;
    five(base + 5 * block);
}

void achieveCoins(int price) {
    for (const char* id : {"8", "9", "10"}) GameConstan::AchievementsUpdate(id, static_cast<float>(price));
}

// At most one of the two reports is sent, since a rule has a single measure. On the likes measure
// nothing is booked here; bookOrderDone reports the coins once the order is finished.
void bookDish(int price, GameManage* level) {
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (!rule.valid) return;
    if (rule.measure == Measure::Coins) reportToLevel(level, {.coins = price, .goal = GoalMoved::Coins});
    if (rule.measure == Measure::Dishes) reportToLevel(level, {.coins = price, .goal = GoalMoved::Dishes});
}

void bookOrderDone(int price, bool heart, GameManage* level) {
    const FinishRule rule = finishRule(GameSetting::isFinish);
    if (!rule.valid || rule.measure != Measure::Likes) return;
    reportToLevel(level, {.coins = price, .goal = heart ? GoalMoved::Likes : GoalMoved::None});
}

// The first holder that is set decides, in the order plate, shell, glass, side; the later ones are
// then ignored. Only the basket case changes dishId, so for a plate or shell the caller has to
// clear the dish itself.
Cleared clearAfterServe(GameManage* gm, engine::Object& tile, const ServedHolder& held, int& dishId) {
    if (held.plate) {
        held.plate->setActive(false);
        return Cleared::Picture;
    }
    if (held.shell) {
        held.shell->setActive(false);
        return Cleared::Picture;
    }
    if (held.glass) {
        // If the level, its pictures or the table entry are lacking, the cup keeps its present
        // sprite, yet the result is still Glass so that the caller goes on to refill it.
        if (gm && held.glassLevel >= 1)
            if (const StationPictures* pics = StationPictures::of(*gm))
                if (const std::string* empty =
                        StationPictures::at(pics->drinkGlassEmptyLvls, held.glassLevel, "empty glass"))
                    held.glass->sprite = *empty;
        return Cleared::Glass;
    }
    if (!held.side) return Cleared::Nothing;
    // State 0 marks the basket empty, which is what machineMayStart looks for before a new run.
    if (gm && held.basket) GameManage::writeState(gm->List_Fried, "Fried" + std::to_string(*held.basket), 0);
    if (auto* image = tile.get<engine::Image>()) image->setEnabled(false);
    dishId = 0;
    return Cleared::Basket;
}

// timeTap is the time since the window opened and has to be advanced elsewhere. A tap at 0.3 is a
// second tap; one at exactly 0.5 is too late and opens a new window by setting it to 0.
bool secondTap(float& timeTap) noexcept {
    if (timeTap < kDoubleTap) return true;
    timeTap = 0;
    return false;
}

// The cup and basket test comes first and leaves timeTap alone, so such a tap neither opens nor
// uses up a window.
bool throwsOnTap(bool served, bool plate, bool anyone, float& timeTap) noexcept {
    if (anyone && !plate) return false;
    if (served) {
        // A serve is never the first half of a throw: the next tap starts a fresh window.
        timeTap = kDoubleTap;
        return false;
    }
    return secondTap(timeTap);
}

// Without a badge template the picture is left out, but the achievements and the sound still
// follow.
void comboStep(GameManage& gm, PlayerController& customer) {
    if (const int badge = countCombo()) {
        if (!gm.combo.empty()) showComboBadge(gm.world(), gm.combo, customer.object(), badge);
        GameConstan::AchievementsUpdate("20", 1);
        GameConstan::AchievementsUpdate("21", 1);
        playComboSound(badge);
    }
    gm.report({.combo = true});
}

engine::Object* spawnFlight(GameManage& gm, const std::string& templateName, engine::Object& holder,
                            engine::Vec3 from) {
    engine::World& w = gm.world();
    if (templateName.empty() || !w.pool().hasTemplate(templateName)) return nullptr;
    return w.pool().spawn(templateName, &holder, from);
}

// The side tile's local position only means the same place under the same parent, so the picture
// is moved there before the position is copied.
void sendFlight(engine::Object& flight, PlayerController& customer, const engine::Object* sideTile) {
    if (sideTile && sideTile->parent()) {
        flight.setParent(sideTile->parent(), false);
        flight.localPosition = sideTile->localPosition;
    }
    if (auto* move = flight.get<MoveOrder>()) {
        move->setEnabled(true);
        move->_target = engine::Ref<engine::Object>(customer.object());
    }
}

// The level is also the number of baskets in use: level 2 looks at Fried0 and Fried1 and ignores
// Fried2. One empty basket is enough.
bool machineMayStart(const GameManage& gm, int level) {
    if (level < 1 || level > 3 || GameManage::readState(gm.StateMachine, "Machine") != 0) return false;
    for (int k = 0; k < level; ++k)
        if (GameManage::readState(gm.List_Fried, "Fried" + std::to_string(k)) == 0) return true;
    return false;
}

void armDrinkCups(GameManage& gm, int level, float seconds, bool restart) {
    const auto arm = [&](engine::Object* clock) {
        if (!clock) return;
        if (restart) {
            startClock(*clock, seconds);
            return;
        }
        clock->setActive(true);
        // Only the length is written on this path; the elapsed time is not touched here, unlike
        // with a restart.
        if (auto* c = clock->get<CookingClock>()) c->_timeNum = seconds;
    };
    switch (level) {
        case 1:
            kitchen::setShown(gm.Soda.get(), true);
            arm(gm.ClockCoke.get());
            break;
        case 2:
            for (int i = 0; i < 2; ++i) arm(kitchen::entry(gm.ClockCokeUp1, i));
            break;
        case 3:
            for (int i = 0; i < 3; ++i) arm(kitchen::entry(gm.ClockCokeUp2, i));
            break;
        default:
            break;
    }
}

void freePlateState(GameManage& gm, bool burritoRow, int slot) {
    burrito::setPlateState(gm, burritoRow ? burrito::Row::Burrito : burrito::Row::Taco, slot, 0);
}

// The sound and the report do not depend on the bin or its animator being there. The penalty goes
// in as negative coins.
void throwToBin(GameManage* gm) {
    if (gm)
        if (engine::Object* bin = gm->RecycleBin.get())
            if (auto* anim = bin->get<engine::Animator>()) anim->setTrigger("Open");
    kitchen::play(&SoundManager::SoundRecycleBin);
    reportToLevel(gm, {.coins = -kitchen::kBinPenalty, .thrownAway = true});
}

// An empty clip also returns true, since there is nothing to wait for; false would make the caller
// retry on every frame.
bool startCookingSound(engine::AudioSource* a, const engine::Object& clock, const std::string& clip) {
    if (!a || !a->isShown()) return false;
    const engine::Object* parent = clock.parent();
    a->clip = clip;
    a->loop = !(parent && parent->name() == "Coke");
    a->setVolume(SettingSoundMusic::volumeSound);
    if (!a->clip.empty()) a->play();
    return true;
}

void playDoneSound(engine::AudioSource* a, const std::string& clip) {
    if (!a || clip.empty()) return;
    a->clip = clip;
    a->loop = false;
    a->setVolume(SettingSoundMusic::volumeSound);
    a->play();
}

// Acts only when playing equals paused, which means the source is out of step with the game:
// playing while paused resumes it, halted while not paused pauses it. This keeps it from repeating
// the call on every frame.
void followPause(engine::AudioSource* a, bool playing, bool& paused) {
    if (!a || playing != paused) return;
    playing ? a->unpause() : a->pause();
    paused = !playing;
}

// The run holds references, so passing it by value still changes the clock's own fields. With a
// length of 5, a frame of 0.5 adds 0.1 to the fill. The caller must clear the time and the sound
// flag before the next stage.
void runClock(ClockRun run, float dt, float length, engine::AudioSource* a, const std::string& doneClip) {
    run.timeCook += dt;
    run.fill = std::clamp(length > 0 ? run.fill + dt / length : 1.0f, 0.0f, 1.0f);
    if ((run.fill >= 1 || run.timeCook >= length) && !run.doneSoundPlayed) {
        run.doneSoundPlayed = true;
        playDoneSound(a, doneClip);
    }
}

}  // namespace game::serving
