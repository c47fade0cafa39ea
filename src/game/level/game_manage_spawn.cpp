// Level controller: the chain of spawn attempts, the counter slots and the counts of customers that
// came and left.
#include <algorithm>

#include "engine/log.h"
#include "engine/world.h"
#include "game/level/finish_types.h"
#include "game/level/game_manage.h"
#include "game/level/level_flags.h"
#include "game/state/game_setting.h"

namespace game {

// Brings customers to the counter one attempt at a time. A delayed call runs InitChar, which
// either retries in a second or places a customer through SpawnNewChar and lets MyCharInit book
// the next attempt, until CountCus reaches CUS_NUM. A slot is taken while its ListOrder has
// customerReady set. spawningChain_ names the delayed call that reschedules use, and
// currentSpawnedCustomer holds the customers present, which the closing check watches once the
// last one has come.
void GameManage::ScheduleSpawn(float delay) {
    ScheduleSpawnOn(spawningChain_, delay);
}

void GameManage::ScheduleSpawnOn(std::string_view chain, float delay) {
    // One attempt per chain: a pause, a continue or a purchase never leaves two of one chain waiting.
    cancelInvoke(chain);
    // The lambda keeps the view and not a copy of the name, so the characters behind chain must
    // outlive the delay.
    invoke(std::string(chain), delay, [this, chain] {
        // The step's own reschedules stay on the chain it belongs to.
        const std::string_view outer = spawningChain_;
        spawningChain_ = chain;
        InitChar();
        // Put back after the step, so a later ScheduleSpawn from elsewhere lands on the chain that
        // was current before.
        spawningChain_ = outer;
    });
}

// An index out of range, an empty reference or an object without a ListOrder counts as held, so a
// free answer means the slot can really take a customer.
bool GameManage::slotHeld(int index) const {
    if (index < 0 || index >= static_cast<int>(ListOrders.size())) return true;
    const engine::Object* slot = ListOrders[static_cast<std::size_t>(index)].get();
    const ListOrder* order = slot ? slot->get<ListOrder>() : nullptr;
    return !order || order->customerReady;
}

bool GameManage::anySlotFree() const {
    for (int i = 0; i < 4; ++i)
        if (!slotHeld(i)) return true;
    return false;
}

// Gives the lowest free slot, but also 0 when none is free, so callers check anySlotFree first.
int GameManage::GetCustomerGoToLocation() const {
    for (int i = 0; i < 4; ++i)
        if (!slotHeld(i)) return i;
    return 0;
}

// True holds the next customer back. In the first tutorial the second customer waits for step 6
// and the third for step 9: with CountCus 1 at step 4 the attempt is put off, at step 6 it passes
// this part. Any other count is held once the step is past 9.
bool GameManage::CheckOutInitCustomer() const {
    const LevelFlagsData& f = LevelFlags::data();
    if (f.tutorialRunning) {
        const int step = f.tutorialStep;
        if (CountCus == 2 && step != 9) return true;
        if (CountCus == 1 && step != 6) return true;
        if (CountCus != 1 && CountCus != 2 && step > 9) return true;
    }
    return f.tutorialRes2Running && CountCus == 1;
}

void GameManage::NextIndexOfCustomer() {
    const int count = static_cast<int>(customers.size());
    // Wraps round: with three templates, 2 is followed by 0. An empty list gives 0, which
    // SpawnNewChar then refuses.
    randy = count > 0 ? (randy + 1) % count : 0;
}

void GameManage::NextIndexOfSpawnPoint() {
    idSpawnpoint = idSpawnpoint == 0 ? 1 : 0;
}

void GameManage::InitChar() {
    // Leaving here books no new attempt, so the chain ends and has to be started again with
    // ScheduleSpawn when play goes on.
    if (GameSetting::_gameState != GameState::isPlaying) return;
    if (restaurantCore && (RestaurantCore::isShowing(restaurantCore->_gameWin) ||
                           RestaurantCore::isShowing(restaurantCore->_gameLose)))
        return;
    // Entry and template move on with each attempt, including one that is then put off, so a retry
    // comes with the next template.
    NextIndexOfSpawnPoint();
    NextIndexOfCustomer();
    const LevelFlagsData& f = LevelFlags::data();
    // Tutorial customers use entry 0 and ask for slot 0, whatever the rotation above chose.
    if (mode() == Mode::Main && (f.tutorialRunning || f.tutorialRes2Running)) {
        idSpawnpoint = 0;
        idListOrder = 0;
    }
    if (GameSetting::isFinish == 15) {
        FinishType15();
        return;
    }
    _checkInitCus = anySlotFree();
    const bool timeOfferShowing = restaurantCore && RestaurantCore::isShowing(restaurantCore->_CusBuyTime);
    if (CheckOutInitCustomer() || !_checkInitCus || timeOfferShowing) {
        ScheduleSpawn(1);
    } else {
        // The slot used last is kept if it is free again; otherwise the lowest free one is taken.
        if (slotHeld(idListOrder)) idListOrder = GetCustomerGoToLocation();
        SpawnNewChar(idListOrder);
        // Must follow SpawnNewChar, which raises CountCus: after the last customer MyCharInit sees
        // the full count and books nothing. A refused spawn leaves the count alone, so another
        // attempt follows.
        MyCharInit();
        _checkInitCus = false;
    }
    if (customerLimited(GameSetting::isFinish)) UpdateTopNrCustomers();
}

// The same attempt for finish type 15, which also puts up the closed sign with the last customer
// and shows the number still to come: CUS_NUM 20 with 5 arrived gives 15.
void GameManage::FinishType15() {
    if (CountCus >= GameSetting::CUS_NUM) return;
    _checkInitCus = anySlotFree();
    const bool timeOfferShowing = restaurantCore && RestaurantCore::isShowing(restaurantCore->_CusBuyTime);
    if (CheckOutInitCustomer() || !_checkInitCus || timeOfferShowing) {
        ScheduleSpawn(1);
        return;
    }
    if (slotHeld(idListOrder)) idListOrder = GetCustomerGoToLocation();
    SpawnNewChar(idListOrder);
    MyCharInit();
    if (CountCus == GameSetting::CUS_NUM && closed) closed->setActive(true);
    UpdateTopNrCustomers();
    if (topBar) topBar->updateCustomerProgress(GameSetting::CUS_NUM - CountCus);
    _checkInitCus = false;
}

void GameManage::SpawnNewChar(int index) {
    // At most four customers are counted as present at a time, and no more than CUS_NUM arrive in
    // all.
    if (spawnedCusNr > 3 || CountCus >= GameSetting::CUS_NUM) return;
    if (index < 0 || index >= static_cast<int>(ListOrders.size()) ||
        !ListOrders[static_cast<std::size_t>(index)] || randy < 0 ||
        randy >= static_cast<int>(customers.size())) {
        engine::log::error("cannot place a customer in slot ", index, " with template ", randy);
        return;
    }
    engine::Object& slot = *ListOrders[static_cast<std::size_t>(index)];
    engine::Object* parent = Background.get();
    engine::Object* copy = world().pool().spawn(customers[static_cast<std::size_t>(randy)], parent);
    if (!copy) return;
    // Marked only after the pool has delivered a copy, so a failed spawn does not block the slot.
    if (auto* order = slot.get<ListOrder>()) order->customerReady = true;
    const std::size_t entry = static_cast<std::size_t>(std::clamp(idSpawnpoint, 0, 1));
    if (entry < Spawnpoints.size() && Spawnpoints[entry])
        copy->localPosition = Spawnpoints[entry]->localPosition;
    copy->setAsFirstSibling();
    if (auto* customer = copy->get<LevelCustomer>()) {
        customer->setTarget(slot);
        // The customer's index counts from 1, while randy counts from 0.
        customer->setIndexCustomer(randy + 1);
    }
    currentSpawnedCustomer.emplace_back(copy);
    spawnedCusNr = std::min(spawnedCusNr + 1, 4);
    ++CountCus;
}

void GameManage::MyCharInit() {
    if (CountCus >= GameSetting::CUS_NUM) return;
    // The gap is drawn between the first two entries. One entry serves as both bounds, an empty
    // list means no wait, and a reversed pair such as 6 and 4 still draws between 4 and 6.
    const auto& gap = GameSetting::ListTimeCusRandom;
    const float low = gap.empty() ? 0.0f : gap[0];
    const float high = gap.size() < 2 ? low : gap[1];
    ScheduleSpawn(world().random().range(std::min(low, high), std::max(low, high)));
}

void GameManage::UpdateTopNrCustomers() {
    if (topBar) topBar->setCustomersToCome(GameSetting::CUS_NUM - CountCus);
    // The running check keeps repeated updates at full count from starting a second closing
    // routine.
    if (CountCus == GameSetting::CUS_NUM && !backupCheck_.running())
        backupCheck_ = startRoutine(BeackupUglyFixFinish(6));
}

engine::Routine GameManage::BeackupUglyFixFinish(float time) {
    for (;;) {
        co_await engine::waitSeconds(time);
        if (GameSetting::_gameState != GameState::isPlaying) co_return;
        // References that are gone or parked in the pool are dropped here, so a customer who left
        // without being counted cannot keep the level open.
        std::erase_if(currentSpawnedCustomer, [](const ObjectRef& ref) {
            const engine::Object* o = ref.get();
            return !o || o->pooledParked;
        });
        if (currentSpawnedCustomer.empty()) {
            // Sets the full number outright, whatever the single departures added up to.
            totalCustomersThatLeft = GameSetting::CUS_NUM;
            co_return;
        }
        time = 6;
    }
}

void GameManage::AnotherCustomerLeft() {
    // Capped at CUS_NUM, so a departure reported after the closing routine has set the total does
    // not push it over.
    totalCustomersThatLeft = std::min(totalCustomersThatLeft + 1, std::max(GameSetting::CUS_NUM, 0));
}

void GameManage::SpawnedCusNrChange(int value) {
    // value may be negative; the result stays within 0 to 4, the same ceiling SpawnNewChar uses.
    spawnedCusNr = std::clamp(spawnedCusNr + value, 0, 4);
}

void GameManage::RemoveSpawnedCustomer(const engine::Object& customer) {
    std::erase_if(currentSpawnedCustomer, [&](const ObjectRef& ref) { return ref.get() == &customer; });
}

void GameManage::RemoveCustomer() {
    const ObjectList present = currentSpawnedCustomer;  // customers may take themselves off while leaving
    for (const ObjectRef& ref : present) {
        engine::Object* o = ref.get();
        if (!o || o->pooledParked) continue;
        if (auto* customer = o->get<LevelCustomer>()) customer->RemoveCharacter();
    }
}

}  // namespace game
