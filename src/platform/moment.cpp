// OLE automation dates: conversion to and from local dates, and their text in saves.
#include "platform/moment.h"

#include <cmath>

#include "engine/log.h"
#include "platform/numbers.h"
#include "platform/store.h"

namespace platform {
namespace {

constexpr long long kMsPerDay = 86'400'000;
// Milliseconds from 1970-01-01 to 1899-12-30.
constexpr long long kOaEpochMs = -25'569LL * kMsPerDay;
// The dates an OLE automation date can name: years 100 to 9999.
constexpr double kOaMin = -657'434.0;
constexpr double kOaMax = 2'958'465.99999999;

}  // namespace

double toOaDate(const LocalDateTime& local) {
    long long ms = millisecondsFromCivil(local) - kOaEpochMs;
    if (ms < 0) {
        // Negative dates keep the time of day as a positive fraction after the whole days.
        long long frac = ms % kMsPerDay;
        if (frac != 0) ms -= (kMsPerDay + frac) * 2;
    }
    return static_cast<double>(ms) / static_cast<double>(kMsPerDay);
}

LocalDateTime fromOaDate(double oa) {
    if (!std::isfinite(oa)) oa = 0;
    oa = std::fmin(std::fmax(oa, kOaMin), kOaMax);
    auto ms = static_cast<long long>(std::llround(oa * static_cast<double>(kMsPerDay)));
    if (ms < 0) ms -= (ms % kMsPerDay) * 2;
    return civilFromMilliseconds(ms + kOaEpochMs);
}

double oaDateOf(const Clock& clock, Clock::TimePoint t) {
    return toOaDate(clock.toLocal(t));
}
Clock::TimePoint timeOfOaDate(const Clock& clock, double oa) {
    return clock.fromLocal(fromOaDate(oa));
}
double oaNow(const Clock& clock) {
    return oaDateOf(clock, clock.now());
}

std::string formatOaDate(double oa) {
    return formatNumber(oa);
}

std::optional<double> parseOaDate(std::string_view text) noexcept {
    return parseDouble(text);
}

double parseOaDateOrZero(std::string_view text) noexcept {
    return parseOaDate(text).value_or(0.0);
}

void setMoment(Store& store, std::string_view key, double oa) {
    store.setString(key, formatOaDate(oa));
}

double getMoment(const Store& store, std::string_view key, double fallback) {
    if (!store.hasKey(key)) return fallback;
    std::string text = store.getString(key);
    if (auto oa = parseOaDate(text)) return *oa;
    if (!text.empty()) engine::log::warn("moment under key ", key, " is not a date; read as 0");
    return 0;
}

void deleteMoment(Store& store, std::string_view key) {
    store.deleteKey(key);
}

}  // namespace platform
