// Restaurant 1's station taps, price publishing and the bin.
#include "game/kitchen/drag_button.h"

#include <algorithm>
#include <array>

#include "engine/animator.h"
#include "engine/log.h"
#include "engine/world.h"
#include "game/customers/separation.h"
#include "game/kitchen/kitchen_common.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/serving/drag_oder_food.h"
#include "game/serving/time_cooking.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"

namespace game {

namespace {

using kitchen::entry;
using kitchen::on;
using kitchen::setShown;
using F = DragButton::Function;

// The scale a plate's tile swells to when something lands on it, before popTile brings it back to
// one; wider than it is tall.
constexpr engine::Vec3 kPopGrow{1.2f, 1.1f, 1};

// Bundles what one dish line needs, so the same helpers serve burgers and hot dogs. It holds
// references into the GameManage, so it must not outlive it; the taps build a fresh one for each
// press, which also picks up the current slot count.
struct Line {
    StateTable& table;
    const char* word;
    int count;
    GameManage::ObjectList& pictures;
    GameManage::ObjectList& tiles;
};
Line burgers(GameManage& gm) {
    return {gm.SetState_ListDish_Bugger, "Bugger", GameSetting::Dish_Bugger_Num, gm.Bugger,
            gm.ListDish_Bugger};
}
Line hotdogs(GameManage& gm) {
    return {gm.SetState_ListDish_Hotdog, "Hotdog", GameSetting::Dish_Hotdog_Num, gm.Hotdog,
            gm.ListDish_Hotdog};
}

// Slot names are the line's word plus a zero-based index: "Hotdog" and 1 give "Hotdog1". Reads and
// writes of the state tables in this file both go through here, which keeps their spelling the
// same.
std::string key(const char* word, int i) {
    return word + std::to_string(i);
}
int stateOf(const Line& line, int i) {
    return GameManage::readState(line.table, key(line.word, i));
}
void setState(Line& line, int i, int v) {
    GameManage::writeState(line.table, key(line.word, i), v);
}

// First slot (lowest index) whose state passes the test; -1 for none.
template <class Test>
int firstSlot(const Line& line, Test test) {
    // The scan stops at the first match, and tapTopping relies on that: its test stores a result
    // as it runs, and a further call could overwrite it.
    for (int i = 0; i < line.count; ++i)
        if (test(stateOf(line, i))) return i;
    return -1;
}
int firstInState(const Line& line, int state) {
    return firstSlot(line, [state](int s) { return s == state; });
}

// A slot's progress lives in three places: the state table, the tile's dish id and the picture. A
// tap that changes what the dish is must update all of them, or the tile would offer something
// other than what is drawn.
void setTileDish(const Line& line, int i, int dishId) {
    if (auto* tile = on<DragOderFood>(line.tiles, i)) tile->idFood = dishId;
}
// May be null when the slot has no picture, so callers test it and still keep the state change.
Separation* picture(const Line& line, int i) {
    return on<Separation>(line.pictures, i);
}
void popTile(const Line& line, int i) {
    if (engine::Object* t = entry(line.tiles, i)) kitchen::popTile(*t, kPopGrow, engine::Vec3::one());
}

using Handler = kitchen::StationHandler<DragButton>;
// Gives the member check the plain function form the table rows hold. The tap methods dereference
// Manage() without testing it, so a row that names an action also needs this check.
bool hasLevel(DragButton& b) {
    return b.hasLevel();
}
// What a press does, by kind: every kind but the order counter shakes, then works on the level's kitchen
// (the cup only shakes: its clock takes the drink).
constexpr std::array<Handler, kitchen1::kStationKinds> kHandlers{{
    {true, hasLevel, &DragButton::tapLettuce},
    {true, hasLevel, &DragButton::tapTomato},
    {true, hasLevel, &DragButton::tapKetchup},
    {true, hasLevel, &DragButton::tapSausage},
    {true, hasLevel, &DragButton::tapCheese},
    {true, hasLevel, &DragButton::tapMeat},
    {true, hasLevel, &DragButton::tapBun1},
    {true, hasLevel, &DragButton::tapBun2},
    {},
    {true, hasLevel, &DragButton::tapPanSausage},
    {true, hasLevel, &DragButton::tapPanMeat},
    {true, hasLevel, &DragButton::tapPotato},
    {true, hasLevel, nullptr},
    {true, hasLevel, &DragButton::tapMachine},
}};

// Indexed by the same kind value as kHandlers, so the two must stay in step: the empty row there
// is "FoodOder", index 8, and the row without an action is "Coke", index 12.
constexpr std::array<const char*, kitchen1::kStationKinds> kNames{
    {"Lettuce", "Tomato", "Ketchup", "Sausage", "Cheese", "Meat", "Bun1", "Bun2", "FoodOder", "PanSausage",
     "PanMeat", "Potato", "Coke", "Machine"}};

int kindIndex(F kind) {
    return static_cast<int>(kind);
}

}  // namespace

const char* DragButton::kindName(Function kind) noexcept {
    // The index is checked before use, so a kind value outside the table yields "?" instead of
    // reading past its end.
    const int i = kindIndex(kind);
    return i >= 0 && i < kitchen1::kStationKinds ? kNames[static_cast<std::size_t>(i)] : "?";
}

GameManage* DragButton::Manage() {
    // The level controller is looked up when first needed and again whenever the stored reference
    // is empty. The result can still be null if no controller exists.
    if (!_manage) _manage = GameManage::instance;
    return _manage.get();
}

engine::Object* DragButton::panItem(bool square) {
    // An item assigned to this station wins; otherwise the pan number picks one from the level's
    // lists, sausages for square pans and patties for round ones.
    if (engine::Object* own = (square ? sausage : meat).get()) return own;
    GameManage* gm = Manage();
    if (!gm) return nullptr;
    return square ? entry(gm->Sausage, PanSucsageID) : entry(gm->Meat, PanMeatID);
}

// ---- Showing: scale, drink clocks, price ----

void DragButton::onShow() {
    // The resting scale is taken before any press can start a bounce; VibrateAnimThis computes its
    // targets from it.
    initialScale = object().localScale;
    // Runs ahead of the early return below, so the drink clocks start whether or not the station
    // has a price row.
    CokeUpgrade();
    const kitchen1::StationPrice& p = kitchen1::stationPrice(kindIndex(FoodID));
    // Row 0 means that this kind has no price; real rows count from 1, as LoadPrice subtracts one.
    if (p.row == 0) return;
    LoadPrice(p.row, GameSetting::data().*p.level);
    // Publishes the price after doubling, so readers of the setting must not apply the double-coin
    // bonus again.
    GameSetting::data().*p.price = Price;
}

void DragButton::LoadPrice(int id, int level) {
    const std::vector<int>& index = GameConstan::upgrades(1).Upgrades_Index;
    // Each row spans three entries, offset by the level: row 4 at level 2 gives (4 - 1) * 3 + 2 =
    // 11.
    const long pos = static_cast<long>(id - 1) * 3 + level;
    // A position outside the table leaves basePrice_ as it was, and the price below is then
    // computed from that older value.
    if (pos >= 0 && pos < static_cast<long>(index.size()))
        basePrice_ = index[static_cast<std::size_t>(pos)];
    else
        engine::log::debug("no price row ", pos, " for station ", object().path());
    // The doubled amount goes into Price alone. Keeping basePrice_ undoubled means that loading
    // again cannot double it twice.
    Price = GameConstan::doubleCoin ? basePrice_ * 2 : basePrice_;
}

void DragButton::CokeUpgrade() {
    if (FoodID != F::Coke) return;
    GameManage* gm = Manage();
    if (!gm) return;
    // Accepts null, so an upgrade level whose clock object is absent simply starts fewer clocks.
    const auto start = [](engine::Object* clock) {
        if (!clock) return;
        clock->setActive(true);
        if (auto* t = clock->get<TimeCooking>()) t->_timeNum = kitchen::cookTime(GameSetting::TimeSoda);
    };
    // The upgrade level equals the number of clocks started: level 1 uses the single clock and
    // shows the soda machine, level 2 starts two and level 3 starts three from their own lists.
    // Other levels start none.
    switch (GameSetting::CokeUp) {
        case 1:
            setShown(gm->Soda.get(), true);
            start(gm->ClockCoke.get());
            break;
        case 2:
            for (int i = 0; i < 2; ++i) start(entry(gm->ClockCokeUp1, i));
            break;
        case 3:
            for (int i = 0; i < 3; ++i) start(entry(gm->ClockCokeUp2, i));
            break;
        default:
            break;
    }
}

// ---- The press ----

void DragButton::Tap() {
    kitchen::runTap(*this, kitchen::handlerOf(kHandlers, FoodID));
}

bool DragButton::hasLevel() {
    // Calling Manage() also fills the stored reference, which the tap that follows then uses.
    if (Manage()) return true;
    engine::log::warn("station ", object().path(), " tapped without a level controller");
    return false;
}

void DragButton::VibrateAnimThis() {
    engine::TweenSystem& tweens = world().tweens();
    // A bounce still running is stopped first; otherwise two tweens would pull the same scale in
    // different directions.
    bounce_.cancel();
    const engine::Vec3 s = initialScale;
    engine::Tween back = tweens.scaleTo(object(), s, 0.1f);
    back.ease(engine::Ease::OutSine);
    // Targets come from the resting scale, not the current one, so quick presses do not add up.
    // From a scale of 1 the station swells to 1.15 by 1.1 in 0.15 seconds, then the chained tween
    // returns it in 0.1.
    bounce_ = tweens.scaleTo(object(), {s.x * 1.15f, s.y * 1.1f, s.z}, 0.15f);
    bounce_.ease(engine::Ease::InSine).then(back);
}

// Puts a topping on the first burger that can take it. With no such burger the press ends without
// a sound or a state change.
void DragButton::tapTopping(kitchen1::Topping topping) {
    Line line = burgers(*Manage());
    int next = 0;
    // The test also carries the answer out: afterTopping returns the follow-up state or nothing,
    // and next keeps the state for the slot where the scan stopped.
    const int i = firstSlot(line, [&](int s) {
        const auto after = kitchen1::afterTopping(s, topping);
        if (after) next = *after;
        return after.has_value();
    });
    if (i < 0) return;
    setState(line, i, next);
    // The dish id is derived from the new state, not the old one, so the tile counts the topping
    // just added.
    setTileDish(line, i, kitchen1::burgerDishOfState(next));
    Separation* dish = picture(line, i);
    switch (topping) {
        case kitchen1::Topping::Tomato:
            if (dish) dish->AddTomato(GameSetting::TomatoUp);
            kitchen::play(&SoundManager::Sound_Tomato);
            break;
        case kitchen1::Topping::Lettuce:
            if (dish) dish->AddSalad(GameSetting::LettuceUp);
            kitchen::play(&SoundManager::Sound_TapFood);
            break;
        case kitchen1::Topping::Cheese:
            if (dish) dish->AddSauce(GameSetting::CheeseUp);
            kitchen::play(&SoundManager::Sound_Cheese);
            break;
    }
}

void DragButton::tapKetchup() {
    Line line = hotdogs(*Manage());
    // Ketchup needs a hot dog that already holds its sausage; a bare bun or one with ketchup is
    // passed over.
    const int i = firstInState(line, kitchen1::kHotdogSausage);
    if (i < 0) return;
    setState(line, i, kitchen1::kHotdogKetchup);
    setTileDish(line, i, kitchen1::kHotdogKetchupDish);
    if (Separation* dish = picture(line, i)) dish->AddSauce(GameSetting::KetchupUp);
    kitchen::play(&SoundManager::Sound_TapFood);
}

void DragButton::tapBun1() {
    Line line = burgers(*Manage());
    if (const int i = firstInState(line, kitchen1::kBurgerEmpty); i >= 0) {
        setState(line, i, kitchen1::kBurgerBun);
        setShown(entry(line.pictures, i), true);
        if (Separation* dish = picture(line, i)) dish->AddPlate(GameSetting::BurgerUp);
        kitchen::play(&SoundManager::Sound_TapFood);
        popTile(line, i);
    }
    // Stands outside the test, so the lesson is asked to move on even when no plate was free for
    // the bun.
    kitchen::requestTutorialStep(1);
}

void DragButton::tapBun2() {
    Line line = hotdogs(*Manage());
    // State 0 is a free hot dog plate, the counterpart of kBurgerEmpty in the burger line.
    const int i = firstInState(line, 0);
    if (i < 0) return;
    setState(line, i, kitchen1::kHotdogBun);
    setShown(entry(line.pictures, i), true);
    if (Separation* dish = picture(line, i)) dish->AddPlate(GameSetting::HotdogUp);
    kitchen::play(&SoundManager::Sound_TapFood);
    popTile(line, i);
}

void DragButton::openPanClock(engine::Object* clock, float seconds, bool fromZero) {
    if (!clock) return;
    clock->setActive(true);
    // Without this reset the tween starts from the clock's present scale, so a clock already at
    // full size stays there instead of growing in.
    if (fromZero) clock->localScale = {0, 0, 0};
    world().tweens().scaleTo(*clock, engine::Vec3::one(), 0.2f).ease(engine::Ease::InBack);
    if (auto* t = clock->get<TimeCooking>()) t->_timeNum = kitchen::cookTime(seconds);
}

// A raw item onto the first free pan of one kind: pan state 1, raw picture, smoke, clock, sound.
struct RawItem {
    // Selects the whole set of pan data in rawOntoPan: true means sausages on square pans, false
    // means patties on round ones.
    bool square;
    int level;
    float seconds;
    bool clockFromZero;
    void (SoundManager::*sound)();
};

// Takes the lowest-numbered pan in state 0 and stops there, so one press uses one raw item. When
// all pans are taken, nothing changes and no sound plays.
void DragButton::rawOntoPan(const RawItem& raw) {
    GameManage& gm = *Manage();
    StateTable& pans = raw.square ? gm.SetState_Square_Pan : gm.SetState_Round_Pan;
    const int count = raw.square ? GameSetting::Square_Pan_Num : GameSetting::Round_Pan_Num;
    const GameManage::ObjectList& items = raw.square ? gm.Sausage : gm.Meat;
    for (int i = 0; i < count; ++i) {
        const std::string k = key(raw.square ? "Sausage" : "Meat", i);
        if (GameManage::readState(pans, k) != 0) continue;
        // Marking the pan as taken keeps the next press from choosing it; serving the item or
        // throwing it away writes 0 again.
        GameManage::writeState(pans, k, 1);
        setShown(entry(items, i), true);
        level_smoke::ShowCookingSmoke(gm, raw.square ? kSquarePan : kRoundPan, i);
        if (auto* item = on<SeparationCooking>(items, i)) item->MeatRaw(raw.level);
        openPanClock(entry(raw.square ? gm.Clock_Square : gm.Clock_Round, i), raw.seconds, raw.clockFromZero);
        kitchen::play(raw.sound);
        return;
    }
}

void DragButton::tapMeat() {
    // The lesson shows the patty's clock at full size.
    rawOntoPan({false, GameSetting::MeatUp, GameSetting::TimeMeat, !kitchen::tutorialRunning(),
                &SoundManager::Sound_Meat});
    kitchen::requestTutorialStep(2);
}

void DragButton::tapSausage() {
    rawOntoPan({true, GameSetting::SausageUp, GameSetting::TimeSausage, true, &SoundManager::Sound_TapFood});
}

// Answers a press on a cooked item when a plate is free but has no bun yet: the reminder appears
// and the item stays on the pan.
void DragButton::refuse(const engine::Ref<engine::Object>& reminder) {
    setShown(reminder.get(), true);
    kitchen::play(&SoundManager::SoundButtonClosed);
}

void DragButton::tapPanMeat() {
    GameManage& gm = *Manage();
    // A cooked patty goes to the first plate holding just a bun. If there is none and no plate is
    // empty either, the press does nothing more and the patty stays on the pan.
    if (MeatComplete) {
        Line line = burgers(gm);
        if (const int i = firstInState(line, kitchen1::kBurgerBun); i >= 0) {
            setState(line, i, kitchen1::kBurgerPatty);
            setShown(entry(line.pictures, i), true);
            setTileDish(line, i, kitchen1::burgerDishOfState(kitchen1::kBurgerPatty));
            if (Separation* dish = picture(line, i)) dish->AddMeat(GameSetting::MeatUp);
            kitchen::play(&SoundManager::Sound_TapFood);
            MeatComplete = false;
            setShown(entry(gm.Clock_Round, PanMeatID), false);
            level_smoke::HideBurnSmoke(gm, kRoundPan, PanMeatID);
            // Frees the pan for rawOntoPan, which looks for state 0. Without this the pan would
            // stay taken though its patty and clock are hidden.
            GameManage::writeState(gm.SetState_Round_Pan, key("Meat", PanMeatID), 0);
            setShown(entry(gm.Meat, PanMeatID), false);
            if (!kitchen::tutorialRunning()) popTile(line, i);
            // The lesson's burger is made: only a patty that reached the plate moves it on.
            kitchen::requestTutorialStep(4);
        } else if (firstInState(line, kitchen1::kBurgerEmpty) >= 0) {
            refuse(gm.reminderDish1);
        }
    } else if (burn) {
        OpenRecycleBin();
        // In the lesson a burnt patty opens the bin but is not thrown away here: returning before
        // throwBurnt leaves the pan as it is and takes no coins or experience.
        if (kitchen::tutorialRunning()) {
            kitchen::requestTutorialStep(12);
            return;
        }
        throwBurnt(false);
    }
}

// Follows the same path as the patty on the hot dog line with square pans, but without lesson
// steps, so a burnt sausage is thrown away at once.
void DragButton::tapPanSausage() {
    GameManage& gm = *Manage();
    if (SucsageComplete) {
        Line line = hotdogs(gm);
        if (const int i = firstInState(line, kitchen1::kHotdogBun); i >= 0) {
            setState(line, i, kitchen1::kHotdogSausage);
            setTileDish(line, i, kitchen1::kHotdogDish);
            if (Separation* dish = picture(line, i)) dish->AddMeat(GameSetting::SausageUp);
            kitchen::play(&SoundManager::Sound_TapFood);
            SucsageComplete = false;
            level_smoke::HideCookingSmoke(gm, kSquarePan, PanSucsageID);
            setShown(entry(gm.Clock_Square, PanSucsageID), false);
            GameManage::writeState(gm.SetState_Square_Pan, key("Sausage", PanSucsageID), 0);
            setShown(entry(gm.Sausage, PanSucsageID), false);
            popTile(line, i);
        } else if (firstInState(line, 0) >= 0) {
            refuse(gm.reminderDish2);
        }
    } else if (burn) {
        OpenRecycleBin();
        throwBurnt(true);
    }
}

void DragButton::throwBurnt(bool square) {
    GameManage& gm = *Manage();
    // Throwing food away costs the same amount twice, once in coins and once in experience.
    gm.report({.coins = -kitchen::kBinPenalty, .xpChange = -kitchen::kBinPenalty});
    const int pan = square ? PanSucsageID : PanMeatID;
    level_smoke::HideBurnSmoke(gm, square ? kSquarePan : kRoundPan, pan);
    setShown(panItem(square), false);
    // Besides hiding the item, the pan's state must return to 0, or no raw item could be placed on
    // it again.
    GameManage::writeState(square ? gm.SetState_Square_Pan : gm.SetState_Round_Pan,
                           key(square ? "Sausage" : "Meat", pan), 0);
    burn = false;
    isBurnt = false;
    ItemsRecycleBin = true;
    gm.report({.thrownAway = true});
}

void DragButton::OpenRecycleBin() {
    // The controller, the bin and its animator may each be absent; that skips the lid's animation,
    // while the sounds and both achievement counts still follow.
    if (GameManage* gm = Manage())
        if (engine::Object* bin = gm->RecycleBin.get())
            if (auto* anim = bin->get<engine::Animator>()) anim->setTrigger("Open");
    kitchen::play(&SoundManager::SoundRecycleBin);
    kitchen::play(&SoundManager::Sound_TapFood);
    GameConstan::AchievementsUpdate("25", 1);
    GameConstan::AchievementsUpdate("26", 1);
}

// ---- The fryer ----

void DragButton::tapPotato() {
    GameManage& gm = *Manage();
    const int baskets = kitchen1::basketsOf(GameSetting::MachineUp);
    bool emptyBasket = false;
    // One empty basket is enough. Once it is found, the short circuit skips the remaining reads.
    for (int n = 0; n < baskets; ++n)
        emptyBasket = emptyBasket || GameManage::readState(gm.List_Fried, key("Fried", n)) == 0;
    // Frying starts just when the machine is idle and a basket can receive the fries. The sound
    // below plays either way.
    if (GameManage::readState(gm.StateMachine, "Machine") == 0 && emptyBasket) ClickPotato();
    kitchen::play(&SoundManager::Sound_TapFood);
}

void DragButton::ClickPotato() {
    GameManage* gm = Manage();
    if (!gm) return;
    GameManage::writeState(gm->StateMachine, "Machine", 1);
    if (engine::Object* fryer = gm->Item9.get()) {
        // The fry level sets how many portions appear, held to 0 to 3. Level 2 shows children 1
        // and 2; child 0 is not a portion and is never touched here.
        const int portions = std::clamp(GameSetting::FriedUp, 0, 3);
        for (int c = 1; c <= portions; ++c) {
            engine::Object* raw = fryer->child(static_cast<std::size_t>(c));
            if (!raw) continue;
            raw->setActive(true);
            if (auto* look = raw->get<SeparationCooking>()) look->MeatRaw(GameSetting::FriedUp);
        }
    }
    if (engine::Object* clock = gm->ClockMachine.get()) {
        clock->setActive(true);
        if (auto* t = clock->get<TimeCooking>()) t->_timeNum = kitchen::cookTime(GameSetting::TimeFried);
    }
}

void DragButton::tapMachine() {
    GameManage& gm = *Manage();
    // Fries move to a basket when the machine is marked as running and this station's burn flag is
    // set.
    if (GameManage::readState(gm.StateMachine, "Machine") == 1 && burn) {
        for (int n = 0; n < 3; ++n) {
            const std::string k = key("Fried", n);
            if (GameManage::readState(gm.List_Fried, k) != 0) continue;
            GameManage::writeState(gm.List_Fried, k, 1);
            if (engine::Object* fryer = gm.Item9.get())
                for (std::size_t c = 1; c <= 3; ++c) setShown(fryer->child(c), false);
            setShown(entry(gm.Fried, n), true);
            break;
        }
    }
    GameManage::writeState(gm.StateMachine, "Machine", 0);
}

// Builds a short text from the kind and its flags, for example "PanMeat cooked"; the two cooked
// flags share one word, and a burnt item adds " burnt".
std::string DragButton::describe() const {
    std::string out = kindName(FoodID);
    if (MeatComplete || SucsageComplete) out += " cooked";
    if (burn) out += " burnt";
    return out;
}

}  // namespace game
