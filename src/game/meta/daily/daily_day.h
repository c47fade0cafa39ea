// The day the daily tasks belong to. The whole local date is stored (as yyyymmdd in "DailySavedDay"), so
// the same day of a later month is a new day too; every count checks it first, so a count made after
// midnight starts the new day instead of carrying yesterday's counters into it.
#pragma once

namespace game::meta {

// The six claim keys the day clears; the game counts tasks 0 to 3.
inline constexpr int kDailyTaskSlots = 6;

// Today's local date as yyyymmdd, from the game's clock.
[[nodiscard]] int dailyToday();
// True when a day is stored and it is not today.
[[nodiscard]] bool dailyDayChanged();
// Clears the day's counters, claims and the big gift, and stores today as the day they belong to.
void resetDailyDay();
// One count of a task for today (a new day is started first).
void countDailyTask(int index);
// Before a level plays: today's counters and the day they belong to written where the store lacks them
// (0, and today, as the first count would), so counts made in the level change values in place.
void prepareDailyKeys();

}  // namespace game::meta
