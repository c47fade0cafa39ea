// The daily tasks' day and their counters.
#include "game/meta/daily/daily_day.h"

#include <chrono>
#include <ctime>

#include "game/state/counters.h"
#include "game/state/keys.h"
#include "game/state/services.h"

namespace game::meta {

// Ties the daily counters to one local calendar day by storing that day's number beside them and
// comparing it with the clock's date. Counting answers a stale day with a reset and then adds;
// preparing leaves a stale day alone and fills in only missing keys. All state lives in the store,
// so nothing here needs loading first.
int dailyToday() {
    const std::time_t t = std::chrono::system_clock::to_time_t(state::clock().now());
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0: 100, 0 and 9 give 20000109.
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

bool dailyDayChanged() {
    platform::Store& store = state::store();
    // Any difference counts, so a clock set back also starts a new day.
    return store.hasKey(keys::kDailySavedDay) && store.getInt(keys::kDailySavedDay, 0) != dailyToday();
}

void resetDailyDay() {
    platform::Store& store = state::store();
    for (int i = 0; i < kDailyTaskSlots; ++i) {
        store.deleteKey(keys::dailyTask(i));
        store.deleteKey(keys::dailyTaskClaimed(i));
    }
    store.deleteKey(keys::kDailyTaskGiftClaimed);
    store.setInt(keys::kDailySavedDay, dailyToday());
}

void prepareDailyKeys() {
    platform::Store& store = state::store();
    // A new day clears the counters at its first count; they are written again then.
    if (dailyDayChanged()) return;
    for (int i = 0; i < kDailyTaskSlots; ++i) {
        const std::string key = keys::dailyTask(i);
        if (!store.hasKey(key)) (void)store.setInt(key, 0);
    }
    if (!store.hasKey(keys::kDailySavedDay)) (void)store.setInt(keys::kDailySavedDay, dailyToday());
}

void countDailyTask(int index) {
    if (dailyDayChanged()) resetDailyDay();
    state::addStored(keys::dailyTask(index), 1);
    // Needed when no day was stored yet, as no reset ran to write it.
    state::store().setInt(keys::kDailySavedDay, dailyToday());
}

}  // namespace game::meta
