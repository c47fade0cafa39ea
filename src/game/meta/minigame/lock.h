// The mini game's lock as the map button and the entry window both check it: one round per lock period,
// the period's start and end kept as stored moments, and the ready notification for its end.
#pragma once

#include <string_view>

namespace game::minigame {

inline constexpr float kLockMinutes = 360;
// Seconds after a lock starts before its ready notification is asked for.
inline constexpr float kNotifyDelay = 10;
// The id of the ready notification scheduled for the lock's end, so that ending the lock for gems can
// take it back.
inline constexpr std::string_view kReadyNotificationKey = "DevoDezerReadyNotification";

// What a lock check found.
enum class LockState {
    Available,  // a round may be played
    Started,    // the rounds were used up: a lock period starts now
    Ended,      // the lock period is over: the rounds are back
    Locked,     // the lock period runs
};

// The stored end of the lock minus now, in seconds; far below zero when no lock is stored.
[[nodiscard]] double lockSecondsLeft(double now);
// The check with `used` rounds started since the last unlock, at `now` (a stored moment); a lock that
// starts lasts `minutes`.
LockState checkLock(int used, double now, float minutes = kLockMinutes);
// Ends the lock: its moments go; a ready notification taken back when asked (an unlock for gems).
void unlock(bool cancelNotification);
// The stored end moment of the lock (0 when none).
[[nodiscard]] double lockEnd();
// Asks for the ready notification for the end of the lock and keeps its id; nothing once that lock is over.
void scheduleReady(double moment);

}  // namespace game::minigame
