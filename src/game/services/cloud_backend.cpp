// Uploads as user-data updates; failures are logged and dropped, as the game's local save stays the record.
#include "game/services/cloud_backend.h"

#include <cstdio>
#include <ctime>

#include "engine/log.h"
#include "game/services/cloud_records.h"
#include "game/state/game_constan.h"

namespace game {
namespace {

// Carries saves, scores and account calls to the cloud client and handles its answers in
// callbacks. The save methods turn their records into JSON and go through update, which stamps the
// save day on each upload. Sign-in, registration and session refresh meet in signedIn, which
// stores the account keys, sends the device kind and asks for the player's data, before the
// caller's own callback runs. signOut and a confirmed deletion remove those keys again.
constexpr const char* kFailed = "Something went wrong with your API call. Here's some debug information:";

// The log is the only trace of a failed upload: nothing is retried or reported to the caller.
void logged(const platform::CloudAnswer& a, const char* success) {
    if (a.ok) {
        engine::log::debug(success);
    } else {
        engine::log::warn(kFailed, ' ', a.error.name);
    }
}

std::string_view buildName(GameConstan::BuildType type) {
    switch (type) {
        case GameConstan::BuildType::GooglePlay:
            return "GooglePlay";
        case GameConstan::BuildType::Amazon:
            return "Amazon";
        case GameConstan::BuildType::IOS:
            return "IOS";
        case GameConstan::BuildType::Mac:
            return "Mac";
        case GameConstan::BuildType::Windows:
            return "Windows";
    }
    // Reached only by a value outside the enumerators. Leaving out a default case lets the
    // compiler warn when a new build type is not handled.
    return "Windows";
}

}  // namespace

std::string shortDate(std::chrono::system_clock::time_point at) {
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm local{};
    // localtime_r fills the caller's own tm, so no static buffer is shared between threads.
    localtime_r(&t, &local);
    char out[64];
    // The form of %x depends on the locale, so this text is for display and not for parsing back.
    // A result that does not fit gives n = 0 and an empty string.
    const std::size_t n = std::strftime(out, sizeof out, "%x", &local);
    return std::string(out, n);
}

std::string lastSaveDay(std::chrono::system_clock::time_point at) {
    // Flooring the clock to days gives the UTC day, unlike shortDate, which uses local time. At
    // 23:30 on 4 March, five hours behind UTC, this already yields 5 March.
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(at)};
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02u-%02u", static_cast<int>(day.year()),
                  static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day()));
    return out;
}

// The copy came from the service: only the exact shape of a valid day is taken.
std::optional<std::chrono::system_clock::time_point> dayOfLastSave(std::string_view text) {
    // The length is tested first, so the fixed positions read here and below are within the text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Accepts nothing but digits; a general number parser might also take signs or leading spaces.
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        out = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    int y = 0, m = 0, d = 0;
    if (!digits(0, 4, y) || !digits(5, 2, m) || !digits(8, 2, d)) return std::nullopt;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{static_cast<unsigned>(m)},
                                          std::chrono::day{static_cast<unsigned>(d)}};
    // Digits alone do not make a date: "2024-02-30" passes the parsing above and is refused here.
    if (!day.ok()) return std::nullopt;
    // Noon UTC stands for the whole day, so the result is at most twelve hours from the real
    // moment of saving.
    return std::chrono::sys_days{day} + std::chrono::hours{12};
}

void BackendCloud::update(const CloudUserData& given) {
    CloudUserData pairs = given;
    // Overwrites a save day the caller may have passed, so the stamp always tells the time of this
    // upload.
    pairs.insert_or_assign(std::string(kLastSavedKey), lastSaveDay(clock_.now()));
    client_.updateUserData(pairs,
                           [](const platform::CloudAnswer& a) { logged(a, "Successfully submitted Data"); });
}

void BackendCloud::sendUserData(std::string_view name, std::string_view value) {
    CloudUserData pairs{{std::string(name), std::string(value)}};
    // Added only when the draw gives 0, so just some uploads carry it. emplace keeps an existing
    // entry: a caller sending "SavedDate" itself keeps its own value.
    if (state::random().range(0, 5) == 0) pairs.emplace("SavedDate", shortDate(clock_.now()));
    update(pairs);
}

void BackendCloud::sendScore(std::string_view statistic, int value) {
    // Scores travel as statistics and bypass update, so they do not move the save day.
    client_.updateStatistics({{std::string(statistic), value}}, [](const platform::CloudAnswer& a) {
        logged(a, "Successfully submitted high score");
    });
}

void BackendCloud::saveCollectibles(const std::vector<Collectible>& list) {
    update({{"Collectible", cloud::toJson(list)}});
}
void BackendCloud::saveUnlockedRestaurants(const std::vector<UnlockedRestaurant>& list) {
    update({{"UnlockedRestaurant", cloud::toJson(list)}});
}
void BackendCloud::saveLvl(const std::vector<Lvl>& list) {
    update({{"Lvl", cloud::toJson(list)}});
}
void BackendCloud::saveUpgrades(const std::vector<Upgrade>& list) {
    update({{"Upgrade", cloud::toJson(list)}});
}
void BackendCloud::saveEasterUpgrade(const Upgrade& record) {
    // The single record is wrapped in a list so that it has the same JSON shape as the other
    // upgrades.
    update({{std::string(cloud::kUpgradeEaster), cloud::toJson(std::vector<Upgrade>{record})}});
}
void BackendCloud::saveAchievements(const std::vector<Achieve>& list) {
    update({{"Achieve", cloud::toJson(list)}});
}

void BackendCloud::sendUserDataPairs(const std::vector<std::pair<std::string, std::string>>& pairs) {
    update(CloudUserData(pairs.begin(), pairs.end()));
}

// Both outcomes are ignored.
void BackendCloud::sendDisplayName(std::string_view name) {
    client_.updateDisplayName(std::string(name));
}

void BackendCloud::receiveUserData(std::function<void(const CloudUserData*)> done) {
    client_.getUserData([done = std::move(done)](const platform::CloudAnswer& a, const CloudUserData& data) {
        // Null tells the receiver that the call failed. On success the pointer refers to the
        // callback's argument, so a receiver that needs the data later should copy it.
        if (done) done(a.ok ? &data : nullptr);
    });
}

namespace {
AccountAnswer account(const platform::CloudAnswer& a) {
    return {a.ok, a.error.code, a.error.name, a.error.message};
}
}  // namespace

void BackendCloud::signIn(const std::string& email, const std::string& password, AccountDone done) {
    // The email is captured by value because the answer may come after the caller's string is
    // gone. The captured this means the backend must outlive the pending call.
    client_.signIn(email, password, [this, email, done = std::move(done)](const platform::CloudAnswer& a) {
        signedIn(a, email, Start::SignIn);
        if (done) done(account(a));
    });
}

void BackendCloud::registerPlayer(const std::string& email, const std::string& password,
                                  const std::string& username, AccountDone done) {
    client_.registerPlayer(email, password, username, false,
                           [this, email, done = std::move(done)](const platform::CloudAnswer& a) {
                               // Only this start value grants the first currencies in signedIn; a
                               // later sign-in does not repeat them.
                               signedIn(a, email, Start::Registration);
                               if (done) done(account(a));
                           });
}

void BackendCloud::resume(AccountDone done) {
    if (!client_.signedIn()) {
        // Without a kept session the answer comes at once, so done can run before resume returns.
        if (done) done({false, 0, "NotRemembered", "no session was kept on this device"});
        return;
    }
    client_.refresh([this, done = std::move(done)](const platform::CloudAnswer& a) {
        // A refresh involves no typed email, so the stored one is passed on and signedIn writes it
        // back unchanged.
        signedIn(a, state::store().getString(keys::kUserEmail), Start::Refresh);
        if (done) done(account(a));
    });
}

// The call that failed and the service's answer (its name and message hold no secret of the player).
void BackendCloud::signedIn(const platform::CloudAnswer& a, const std::string& email, Start start) {
    const bool registered = start == Start::Registration;
    // A failure returns before anything is stored, so the keys of an earlier session stay as they
    // were.
    if (!a.ok) {
        const char* call = registered               ? "registration"
                           : start == Start::SignIn ? "sign-in"
                                                    : "session refresh";
        engine::log::warn("Something went wrong with your first API call.  :( The ", call,
                          " failed: ", a.error.name.empty() ? std::string("no answer") : a.error.name,
                          a.error.message.empty() ? std::string() : " (" + a.error.message + ")");
        return;
    }
    engine::log::debug(registered ? "Congratulations, OnRegisterSuccess!"
                                  : "Congratulations, OnLoginSuccess!");
    platform::Store& store = state::store();
    store.setString(keys::kPlayFabId, client_.playerId());
    store.setString(keys::kUserEmail, email);
    GameConstan::PlayfabSendUserData("DeviceOS", buildName(GameConstan::buildType));
    if (store.hasKey(keys::kUsername)) GameConstan::SetUsername(store.getString(keys::kUsername));
    if (registered) GameConstan::AddVirtualCurrenciesUponRegistration();
    GameConstan::PlayfabReceiveUserData();
}

void BackendCloud::forgetAccountKeys() {
    // The synced-player key is left alone here: it survives a sign-out and is removed only when
    // the account is deleted.
    platform::Store& store = state::store();
    store.deleteKey(keys::kUserEmail);
    store.deleteKey(keys::kPlayFabId);
}

void BackendCloud::signOut() {
    forgetAccountKeys();
    client_.signOut();
}

void BackendCloud::deleteAccount(const std::string& password, AccountDone done) {
    client_.deleteAccount(password, [done = std::move(done)](const platform::CloudAnswer& a) {
        if (a.ok) {
            engine::log::info("the cloud account was deleted");
            // Local keys go only after the service confirms the deletion, so a wrong password
            // leaves the player signed in as before.
            forgetAccountKeys();
            state::store().deleteKey(keys::kCloudSyncedPlayer);
        } else {
            engine::log::warn("the cloud account was not deleted: ", a.error.name);
        }
        if (done) done(account(a));
    });
}

}  // namespace game
