// The patience bar and the drink lookup of the drinking sound.
#include "game/customers/patience.h"

#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/dish_ids.h"
#include "game/customers/player_controller.h"
#include "game/level/level_flags.h"
#include "game/state/level_bands.h"

namespace game {

// The checks form a ladder, so their order matters. Events and endless mode ignore the level;
// otherwise level 15 gives 8, levels 16 to 40 give 12, and later ones add kDrinkCode to their
// restaurant's base.
std::optional<int> drinkDishId(int level, bool eventOrEndless) noexcept {
    if (eventOrEndless) return kEventDishBase + kDrinkCode;
    if (level <= 15) return 8;
    if (level <= 40) return 12;
    if (level > kLevelCount) return std::nullopt;
    const std::optional<int> base = dishBase(restaurantOfLevel(level));
    if (!base) return std::nullopt;
    return *base + kDrinkCode;
}

// Looks only at the direct parent, so the bar must hang right under the customer.
void CountTimeOrder::GetPlayerController() {
    if (_playerControl) return;
    if (engine::Object* parent = object().parent())
        _playerControl = engine::Ref<PlayerController>(parent->get<PlayerController>());
}

float CountTimeOrder::fill() const noexcept {
    const engine::Image* bar = img.get();
    return bar ? bar->fill() : 0;
}

void CountTimeOrder::setSprite(const std::string MyCustomerBarsGraphics::*which) {
    const auto* graphics = object().get<MyCustomerBarsGraphics>();
    engine::Image* bar = img.get();
    if (graphics && bar) bar->sprite = graphics->*which;
}

// Sprite, fill and both state flags go back together; with a flag left set, onFrame would not
// change the sprite on the next way down.
void CountTimeOrder::Resety() {
    setSprite(&MyCustomerBarsGraphics::barfull);
    if (engine::Image* bar = img.get()) bar->setFill(1);
    ResetTime = false;
    state50 = false;
    state20 = false;
}

void CountTimeOrder::onShow() {
    state50 = state20 = false;
    GetPlayerController();
    Resety();
    const PlayerController* customer = _playerControl.get();
    if (customer && customer->isHeart)
        if (engine::Object* h = heart.get()) h->setActive(true);
}

void CountTimeOrder::onFrame() {
    if (ResetTime) Resety();
    const float left = fill();
    // Each flag lets its step run once per refill. If the fill drops from 0.6 to 0.2 between two
    // frames, both steps run in order and bar20 stays.
    if (left < 0.5f && !state50) {
        if (engine::Object* h = heart.get()) h->setActive(false);
        if (PlayerController* customer = _playerControl.get()) {
            // A refill does not bring the like back; PlayerController::onShow sets it again for
            // the next visit.
            customer->isHeart = false;
            customer->isPossibleLove = false;
        }
        setSprite(&MyCustomerBarsGraphics::bar50);
        state50 = true;
    }
    if (left < 0.25f && !state20) {
        setSprite(&MyCustomerBarsGraphics::bar20);
        state20 = true;
    }
    const LevelFlagsData& flags = LevelFlags::data();
    // Both tutorials stop the drain, but resets and sprite changes above still work.
    if (flags.tutorialRunning || flags.tutorialRes2Running) return;
    engine::Image* bar = img.get();
    if (!bar) return;
    if (_TimeWait <= 0) {
        // No patience to spread the drain over: the bar is simply empty.
        if (!zeroLogged_) engine::log::warn("patience bar of ", object().path(), " has no waiting time");
        zeroLogged_ = true;
        bar->setFill(0);
        return;
    }
    // With _fillmount 1 and _TimeWait 20 the bar loses 0.05 a second and reaches half after 10
    // seconds.
    bar->setFill(bar->fill() - _fillmount / _TimeWait * world().time().deltaTime);
}

std::string CountTimeOrder::describe() const {
    return "patience " + std::to_string(static_cast<int>(fill() * 100 + 0.5f)) + "%";
}

}  // namespace game
