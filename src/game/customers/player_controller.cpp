// Customer visit: show and reuse, walk-in, the order start, served dishes, completion, leaving and the
// way back to the pool.
#include "game/customers/player_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "game/customers/kitchen_menus.h"
#include "game/customers/order_banner.h"
#include "game/customers/patience.h"
#include "game/level/game_manage.h"
#include "game/map/tutorial_flags.h"
#include "game/state/counters.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/services.h"
#include "game/state/sound.h"

namespace game {

// The scene's restaurant-1 overlay when it has one; the shared flags alone otherwise.
void CustomerNeighbours::tutorialSetStep(int step) {
    if (TutorialController* t = TutorialController::instance.get()) {
        t->SetStep(step);
        return;
    }
    LevelFlags::data().tutorialStep = step;
}
void CustomerNeighbours::finishTutorialDay1() {
    if (TutorialController* t = TutorialController::instance.get()) {
        t->FinishTutorialDay1();
        return;
    }
    LevelFlags::data().tutorialRunning = false;
}
void CustomerNeighbours::showTutorialHand() {
    // No shared flag stands in for the hand, so without the overlay this does nothing.
    if (TutorialController* t = TutorialController::instance.get())
        if (engine::Object* hand = t->handB5.get()) hand->setActive(true);
}
int CustomerNeighbours::cupcakesOwned() const {
    return state::readCount(keys::kNumberCupCake, 0);
}

CustomerNeighbours& CustomerNeighbours::none() {
    // One object, built at the first call and shared by all callers, so any state put on it would
    // be shared too.
    static CustomerNeighbours defaults;
    return defaults;
}

void PlayerController::resetStatics() noexcept {
    hungry = false;
    curr_custom = 0;
    // Pattern draws start at 1, so a last value of 0 rules nothing out for the first of them.
    lastRandomNumber = 0;
    neighbours = nullptr;
}

GameManage* PlayerController::Manage() {
    // The handle is filled again whenever it is empty, and the result can still be null, so
    // callers have to check it.
    if (!_manage) _manage = GameManage::instance;
    return _manage.get();
}

CountTimeOrder* PlayerController::bar() const {
    engine::Object* frame = _OrderBanner.get();
    return frame ? frame->get<CountTimeOrder>() : nullptr;
}

ListOrder* PlayerController::slot() const {
    engine::Object* s = _target.get();
    return s ? s->get<ListOrder>() : nullptr;
}

void PlayerController::setAnim(const char* name, bool value) {
    if (engine::Animator* a = anim.get()) a->setBool(name, value);
}

// An empty clip is allowed: Reactions uses one for a greeting without sound.
void PlayerController::playVoice(const std::string& clip) {
    engine::AudioSource* voice = characterSound.get();
    if (!voice) return;
    voice->clip = clip;
    voice->loop = false;
    voice->setVolume(SettingSoundMusic::volumeSound);
    voice->play();
}

// ---- Show and reuse ----

void PlayerController::onShow() {
    _timeLeft = 0;
    isHeart = likeCounting(GameSetting::isFinish);
    isPossibleLove = true;
    fireEffAppeared = false;
    _target.reset();
    servesPending_ = 0;
    allHandedOver_ = false;
    leaveStarted_ = false;
    despawned_ = false;
    voicePaused_ = false;
    // A pooled copy may come from another level's visit: its wishes end with that visit.
    idFood = {};
    // A visit ended by the lose screen leaves its banner frame up; the next visit starts without it.
    if (engine::Object* frame = _OrderBanner.get()) frame->setActive(false);
    // On the very first show onStart runs Init itself; only a reused copy needs it from here.
    if (alreadyStarted) Init();
}

void PlayerController::onStart() {
    Init();
    alreadyStarted = true;
}

void PlayerController::Init() {
    isOrder = isOrderDone = isSound_hello = isSound_angry = hideOrderBanner = false;
    // Clears the clip so that a pooled copy does not keep the last sound of its previous visit.
    if (engine::AudioSource* voice = characterSound.get()) voice->clip.clear();
    anim = engine::Ref<engine::Animator>(object().get<engine::Animator>());
    setAim = false;
    const CharSounds* sounds = object().get<CharSounds>();
    const int i = indexCustomer;
    if (sounds && !sounds->sound_move.empty() && (i == 1 || i == 2 || i == 4 || i == 8 || i == 9))
        playVoice(sounds->sound_move);
    fireEffAppeared = false;
}

void PlayerController::setTarget(engine::Object& slotObject) {
    _target = engine::Ref<engine::Object>(slotObject);
}

// ---- Every frame ----

void PlayerController::onFrame() {
    if (despawned_) return;
    const bool halted = GameSetting::_gameState != GameState::isPlaying;
    // Acts only when the halted state changes, so the voice is paused once and resumed once rather
    // than in every frame.
    if (engine::AudioSource* voice = characterSound.get(); voice && halted != voicePaused_) {
        halted ? voice->pause() : voice->unpause();
        voicePaused_ = halted;
    }
    if (engine::Object* target = _target.get()) {
        // Only x and y count for arrival; a difference in depth does not keep the customer
        // walking.
        const engine::Vec2 gap = target->position().xy() - object().position().xy();
        if (!hideOrderBanner && gap.length() > kArrival * worldUnit) {
            InitialMovement();
        } else if (!isOrder && !hideOrderBanner) {
            // Sent away on the way in: no order.
            StartOrders();
        }
    }
    // StartOrders may have set isOrder just above, so the reactions begin in the frame of arrival.
    // The other branch is for a customer sent away before ordering; one who has ordered is walked
    // out by Reactions.
    if (isOrder) {
        Reactions();
    } else if (hideOrderBanner) {
        LeaveMovement();
    }
    patienceResetKey();
    GameManage* gm = Manage();
    if (gm && gm->restaurantCore && RestaurantCore::isShowing(gm->restaurantCore->_gameLose)) {
        // All at once: a copy leaving the tree mid-frame would make the frame pass skip its next sibling.
        const GameManage::ObjectList present = gm->currentSpawnedCustomer;
        // Walks a copy of the list, because DestroyCus asks the level controller to take each
        // customer out of the original.
        for (const auto& ref : present)
            if (engine::Object* o = ref.get())
                if (auto* customer = o->get<PlayerController>()) customer->DestroyCus();
        // Covers a customer that is not in the list. For one already handled in the loop,
        // despawned_ turns this into a no-op.
        DestroyCus();
    }
}

void PlayerController::patienceResetKey() {
#ifndef NDEBUG
    // A tester's shortcut: refill every customer's patience.
    if (GameConstan::buildType == GameConstan::BuildType::Mac || !world().input().keyPressed(engine::Key::R))
        return;
    if (CountTimeOrder* b = bar()) b->ResetTime = true;
    _timeLeft = 0;
#endif
}

void PlayerController::InitialMovement() {
    setAnim("Move", true);
    engine::Object* target = _target.get();
    if (!target) {
        engine::log::error("ERROR: NU AM TARGET!!!");
        return;
    }
    const engine::Vec3 from = object().position();
    const engine::Vec3 to = target->position();
    const engine::Vec2 gap = to.xy() - from.xy();
    const float distance = gap.length();
    const float step = kWalkSpeed * worldUnit * world().time().deltaTime;
    // A step that would reach or pass the slot lands exactly on it, so the customer cannot
    // overshoot and swing back. The test also keeps a distance of zero out of the division below.
    if (distance <= step || distance <= 0) {
        object().setPosition({to.x, to.y, from.z});
        return;
    }
    // Moves by the step along the straight line: a gap of (30, 40) is 50 long, so a step of 5 adds
    // (3, 4).
    const engine::Vec2 moved = from.xy() + gap * (step / distance);
    object().setPosition({moved.x, moved.y, from.z});
}

void PlayerController::StartOrders() {
    if (ListOrder* s = slot()) s->customerReady = true;
    setAnim("Move", false);
    // The upper bound is exclusive, so NUM_FOOD 5 draws from 1 to 5. The tutorial override must
    // come after this draw, or it would be overwritten.
    Food_ID = generateRandomNumber(world().random(), 1, GameSetting::NUM_FOOD + 1);
    CheckSpecialFoodTutorial();
    // The generators fill only the slots the pattern uses; the others must not keep an old wish.
    idFood = {};
    if (isThief) {
        // Draws 0 to 3 and avoids the number just drawn for Food_ID: after a 2 only 0, 1 and 3
        // remain. The clamp keeps the index inside the table.
        const int index = generateRandomNumber(world().random(), 0, 4);
        ShowThiefOrder(kThiefPatterns[static_cast<std::size_t>(std::clamp(index, 0, 3))]);
    } else {
        ShowOrder();
    }
    if (std::all_of(idFood.begin(), idFood.end(), [](int id) { return id == 0; }))
        engine::log::warn("customer ", object().name(), " ordered nothing: pattern ", Food_ID, ", level ",
                          GameSetting::Num_Levels, isThief ? ", thief" : "");
    setAnim("State1", true);
    isOrder = true;
    if (engine::Object* frame = _OrderBanner.get()) frame->setActive(true);
    // The bar drains over the same total that Reactions measures _timeLeft against, halved for a
    // thief. A pooled bar still holds its previous wait until this line.
    if (CountTimeOrder* b = bar()) b->_TimeWait = GetTotalTimePatience();
}

void PlayerController::EstablishTransform(engine::Object& banner) {
    if (engine::Object* anchor = MenuOrder.get()) {
        banner.setParent(anchor, true);
    } else {
        engine::log::warn("customer ", object().name(), " has no banner anchor");
    }
    // Position and scale are relative to the parent, so they are set after the banner has been
    // attached.
    banner.localPosition = {};
    banner.localScale = engine::Vec3::one();
}

// ---- Serving ----

void PlayerController::OrderServe(int idFoodInsta, int index) {
    if (despawned_ || hideOrderBanner) return;
    ++servesPending_;
    startRoutine(CheckServe(idFoodInsta, index));
}

engine::Routine PlayerController::CheckServe(int idFoodInsta, int index) {
    co_await engine::waitSeconds(kServeDelay);
    servesPending_ = std::max(servesPending_ - 1, 0);
    // The banner is looked up after the wait, so one that was replaced or returned meanwhile is
    // not touched through an old pointer.
    if (engine::Object* banner = objInitFood.get())
        if (auto* menu = banner->get<game::MenuOrder>()) menu->SetDone(index);
    GameConstan::AchievementsUpdate("13", 1);
    GameConstan::AchievementsUpdate("14", 1);
    // Each dish restarts the patience, so the tip depends on the time since the last restart and
    // not on the whole visit.
    resetPatience();
    PlayConsumeSound(idFoodInsta);
    if (GameConstan::eventDishDashOn)
        if (GameManage* gm = Manage()) gm->DishDashShowExtraDishNr();
}

void PlayerController::OrderDone() {
    if (despawned_ || hideOrderBanner || allHandedOver_) return;
    // The time is taken now because a CheckServe still waiting may zero _timeLeft before CheckDone
    // works out the tip. A hand-over at 12 seconds earns 1; read after the restart it would earn
    // 3.
    timeCout = _timeLeft;
    allHandedOver_ = true;
    invoke(kCheckDoneCall, kDoneDelay, [this] { CheckDone(); });
}

void PlayerController::CheckDone() {
    // Reactions sees this flag in a later step and calls leave(true); this method does not send
    // the customer away itself.
    isOrderDone = true;
    const OrdersList* lists = object().get<OrdersList>();
    if (lists && !lists->expressionPrefab.empty()) {
        if (engine::Object* popup = world().pool().spawn(lists->expressionPrefab, nullptr, engine::Vec3{})) {
            // The popup hangs beside the customer, not under it, so it stays in place when the
            // customer walks off.
            popup->setParent(object().parent(), true);
            popup->localPosition = {object().localPosition.x, kHappyPopupY, 0};
            popup->localScale = engine::Vec3::one();
            popup->setActive(true);
        }
    }
    for (const char* id : {"1", "2", "3", "4"}) GameConstan::AchievementsUpdate(id, 1);
    // Under 10 seconds gives 3, from 10 to under 25 gives 1, and from 25 on 0. The value waits in
    // bonus until leave puts it on the coin pile.
    bonus = tipFor(timeCout);
    GameManage* gm = Manage();
    if (GameConstan::eventFoodJamOn && gm) gm->FoodJamShowExtraCustomersNr();
    if (GameConstan::eventWeekendLoveOn && isPossibleLove && gm) gm->WeekendLoveShowExtraHeartsNr();
    if (isThief && gm && gm->infinityMode) {
        LevelFlags::data().thiefServed = true;
        if (gm->restaurantCore) RestaurantCore::show(gm->restaurantCore->_gameLose, true);
    }
}

// ---- Leaving ----

void PlayerController::leave(bool served) {
    // Coins, counters and the delayed return to the pool must happen once per visit.
    // RemoveCharacter sets the same flag, so only one of the two ways out runs.
    if (leaveStarted_) return;
    leaveStarted_ = true;
    idFood = {};
    _timeLeft = 0;
    setAnim("State4", false);
    setAnim("Move", true);
    if (engine::Object* frame = _OrderBanner.get()) frame->setActive(false);
    invoke(kDestroyCall, kLeaveToPool, [this] { DestroyCus(); });
    ListOrder* s = slot();
    if (served) {
        if (engine::Object* pile = s ? s->Coins.get() : nullptr) {
            // The pile gets its bonus before it is shown, so whatever runs on showing can already
            // read it.
            if (auto* coins = pile->get<CoinPile>()) coins->bonus = bonus;
            pile->setActive(true);
        }
        ++curr_custom;
        GameConstan::AchievementsUpdate("11", static_cast<float>(bonus));
        GameConstan::AchievementsUpdate("12", static_cast<float>(bonus));
        const LevelFlagsData& f = LevelFlags::data();
        if (f.tutorialRunning && f.tutorialStep == 5) hooks().showTutorialHand();
    } else if (s) {
        s->customerReady = false;
    }
    if (GameManage* gm = Manage()) gm->AnotherCustomerLeft();
    object().setAsFirstSibling();
    hideOrderBanner = true;
}

void PlayerController::LeaveMovement() {
    setAnim("Move", true);
    const float step = kWalkSpeed * worldUnit * world().time().deltaTime;
    // The customer leaves in the direction it is turned: a rotation of 0 walks along positive x,
    // 90 along positive y.
    const float radians = object().rotation() * 3.14159265f / 180.0f;
    engine::Vec3 p = object().position();
    p.x += step * std::cos(radians);
    p.y += step * std::sin(radians);
    object().setPosition(p);
    // slot() goes through _target, so the slot must be released before the target is dropped.
    // Later frames then find no slot and cannot touch one that has been given to another customer.
    if (ListOrder* s = slot()) s->customerReady = false;
    _target.reset();
}

void PlayerController::RemoveCharacter() {
    // A second send-away, or one after the leave step, changes nothing.
    if (despawned_ || hideOrderBanner || leaveStarted_) return;
    leaveStarted_ = true;
    // Nothing more comes from a removed customer: no tick-offs, no completion.
    stopAllRoutines();
    // Cancels a completion that OrderDone has already scheduled, so a removed customer brings no
    // popup, tip or achievements.
    cancelInvoke(kCheckDoneCall);
    _timeLeft = 0;
    setAnim("Move", true);
    if (engine::Object* frame = _OrderBanner.get()) frame->setActive(false);
    hideOrderBanner = true;
    idFood = {};
    invoke(kDestroyCall, kRemoveToPool, [this] { DestroyCus(); });
    if (GameManage* gm = Manage()) gm->AnotherCustomerLeft();
    // The target is still set here, so the slot is released at once, before the first
    // LeaveMovement.
    if (ListOrder* s = slot()) s->customerReady = false;
}

void PlayerController::DestroyCus() {
    if (despawned_) return;
    // Set before the clean-up, so a repeated call stops above and the customer count drops by one
    // only.
    despawned_ = true;
    idFood = {};
    // The lose screen can bring a customer here while its delayed return is still scheduled. Left
    // running, that call could hit the same copy in its next visit.
    cancelInvokes();
    stopAllRoutines();
    world().tweens().cancel(object(), true);
    if (GameManage* gm = Manage()) {
        gm->RemoveSpawnedCustomer(object());
        gm->SpawnedCusNrChange(-1);
    }
    world().pool().despawn(object());
}

void PlayerController::onHide() {
    // The banner is a pooled object of its own and goes back with its customer. The handle is then
    // emptied so that a later spawnBanner cannot return a banner someone else is using by then.
    if (engine::Object* banner = objInitFood.get()) world().pool().despawn(*banner);
    objInitFood.reset();
}

std::string PlayerController::describe() const {
    std::string out = "order " + std::to_string(idFood[0]) + "," + std::to_string(idFood[1]) + "," +
                      std::to_string(idFood[2]);
    if (isThief) out += " thief";
    // isOrder stays true while a customer leaves, so leaving is tested first. The result reads
    // like "order 3,0,8 thief waiting 12s", with 12.9 seconds cut to 12.
    if (hideOrderBanner)
        out += " leaving";
    else if (isOrder)
        out += " waiting " + std::to_string(static_cast<int>(_timeLeft)) + "s";
    return out;
}

}  // namespace game
