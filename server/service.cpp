// The API's calls: checks every input, binds every data call to its session's own account, limits
// sign-in attempts, and answers JSON. Bodies, passwords, tokens and e-mails never reach the log.
#include "server/service.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <nlohmann/json.hpp>

#include "server/log.h"
#include "server/password_rule.h"

namespace cloud {
namespace {

using nlohmann::json;

// Turns an API call into a JSON reply: handle checks the body size and passes the call to route,
// which picks a handler by path and method. Registration and sign-in are open; the data calls
// first need a bearer token whose digest finds a live session, and they then use that session's
// account id rather than one from the body. Helpers refuse bad input by throwing a Refusal, which
// handle turns into the error reply, so handlers read straight through. Writes carry a seq that
// the store checks against the session's last one.
constexpr std::size_t kMaxEmail = 254;
constexpr std::size_t kMaxKey = 64;
constexpr std::size_t kMaxDisplayName = 32;
constexpr std::size_t kMinUsername = 3, kMaxUsername = 20;
// Least time between two sweeps by the same Service.
constexpr std::int64_t kSweepSeconds = 3600;

// A refusal carried out of a handler.
struct Refusal {
    int status;
    ErrorCode code;
    std::string message;
    int retryAfter = 0;
};

std::string_view nameOf(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidRequest:
            return "InvalidRequest";
        case ErrorCode::AccountNotFound:
            return "AccountNotFound";
        case ErrorCode::InvalidEmailOrPassword:
            return "InvalidEmailOrPassword";
        case ErrorCode::EmailAddressNotAvailable:
            return "EmailAddressNotAvailable";
        case ErrorCode::NotAuthenticated:
            return "NotAuthenticated";
        case ErrorCode::TooManyRequests:
            return "TooManyRequests";
        case ErrorCode::RequestTooLarge:
            return "RequestTooLarge";
        case ErrorCode::DataLimitExceeded:
            return "DataLimitExceeded";
        case ErrorCode::OutOfOrder:
            return "OutOfOrder";
        case ErrorCode::NotFound:
            return "NotFound";
        case ErrorCode::InternalError:
            return "InternalError";
        case ErrorCode::PasswordTooShort:
            return "PasswordTooShort";
        case ErrorCode::PasswordTooCommon:
            return "PasswordTooCommon";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new code is left out.
    return "InternalError";
}

Reply refusal(const Refusal& r) {
    json body = {
        {"error", {{"code", static_cast<int>(r.code)}, {"name", nameOf(r.code)}, {"message", r.message}}}};
    return {r.status, body.dump(), r.retryAfter};
}

[[noreturn]] void refuse(int status, ErrorCode code, std::string message) {
    throw Refusal{status, code, std::move(message)};
}

[[noreturn]] void invalid(std::string message) {
    refuse(400, ErrorCode::InvalidRequest, std::move(message));
}

Reply ok(const json& body) {
    return {200, body.dump(), 0};
}

json parseObject(const std::string& body) {
    // With exceptions turned off, bad JSON yields a discarded value, which becomes a 400 here
    // rather than the general 500 of handle.
    json j = json::parse(body, nullptr, false);
    if (j.is_discarded() || !j.is_object()) invalid("the body is not a JSON object");
    return j;
}

// The returned reference points into j, so j must outlive it and stay unchanged. Callers keep the
// parsed body in a local for that reason.
const std::string& stringField(const json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) invalid(std::string("\"") + name + "\" must be a string");
    return it->get_ref<const std::string&>();
}

std::int64_t sequenceOf(const json& j) {
    auto it = j.find("seq");
    // The parser also accepts unsigned numbers above the signed range; read as int64 they turn
    // negative, so 9223372036854775808 is refused by the same test.
    if (it == j.end() || !it->is_number_integer() || it->get<std::int64_t>() < 1)
        invalid("\"seq\" must be a whole number above 0");
    return it->get<std::int64_t>();
}

bool controlFree(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
        // characters without this cast.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// ASCII only, so accented letters do not count. The checks of keys, names and tokens build on it.
bool alnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Lower-cased; one account per address whatever its letters' case.
std::string normalEmail(const json& j) {
    std::string email = stringField(j, "email");
    std::transform(email.begin(), email.end(), email.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    const auto at = email.find('@');
    // A loose shape test on the first '@': it needs at least one byte on each side, so "a@b"
    // passes while "@b" and "a@" do not.
    const bool shaped = at != std::string::npos && at > 0 && at + 1 < email.size();
    const bool blankFree = email.find(' ') == std::string::npos;
    if (email.size() > kMaxEmail || !shaped || !blankFree || !controlFree(email))
        invalid("\"email\" is not an e-mail address");
    return email;
}

// A new account's password, refused with the reason when it breaks the rule.
const std::string& newPassword(const json& j, const std::string& email, const std::string& dictionary) {
    const std::string& p = stringField(j, "password");
    const PasswordCheck check = checkNewPassword(p, email, dictionary);
    // The refusing cases need no break because refuse and invalid do not return. TooLong has no
    // code of its own and goes out as InvalidRequest. The result refers into j, as with
    // stringField.
    switch (check.verdict) {
        case PasswordVerdict::Good:
            break;
        case PasswordVerdict::TooShort:
            refuse(400, ErrorCode::PasswordTooShort, check.reason);
        case PasswordVerdict::Common:
            refuse(400, ErrorCode::PasswordTooCommon, check.reason);
        case PasswordVerdict::TooLong:
            invalid(check.reason);
    }
    return p;
}

// The shape shared by user data keys and statistic names; both error texts spell it out and must
// change with it.
bool keyShaped(std::string_view key) {
    return !key.empty() && key.size() <= kMaxKey && std::all_of(key.begin(), key.end(), [](char c) {
        return alnum(c) || c == '_' || c == '-' || c == '.';
    });
}

// Gives an empty string for a missing, foreign or misshapen header, and route then skips the
// store. Tokens from newToken must fit this alphabet and the 128 bytes, or a fresh session could
// never be used.
std::string bearer(const std::string& header) {
    constexpr std::string_view kScheme = "Bearer ";
    // The size test uses <= so that the scheme with nothing after it is refused. The scheme must
    // match letter for letter.
    if (header.size() <= kScheme.size() || header.compare(0, kScheme.size(), kScheme) != 0) return {};
    std::string token = header.substr(kScheme.size());
    const bool shaped = token.size() <= 128 && std::all_of(token.begin(), token.end(), [](char c) {
                            return alnum(c) || c == '-' || c == '_';
                        });
    return shaped ? token : std::string();
}

// Returns normally only when the write was applied; the handlers answer ok right after it.
void checkWrite(WriteOutcome outcome) {
    if (outcome == WriteOutcome::OutOfOrder)
        refuse(409, ErrorCode::OutOfOrder, "a later write of this session was applied already");
    if (outcome == WriteOutcome::OverLimit)
        refuse(413, ErrorCode::DataLimitExceeded, "the account would hold more than its limit");
}

}  // namespace

// What route learned about the caller: the token's digest, by which the store names the session,
// and the session found for it. Handlers that need a session take it as a parameter and do not
// look at the header again.
struct Service::Authorized {
    std::string tokenHash;
    Session session;
};

Service::Service(AccountStore& store, ServiceConfig config) : store_(store), config_(std::move(config)) {
    // Prepares the crypto library before a handler can hash or make a token.
    initCrypto();
}

std::int64_t Service::now() const {
    // A configured clock replaces the system one and must count in seconds, like the lifetimes and
    // windows added to it.
    if (config_.now) return config_.now();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The same answer as the size check in handle, for a caller that has no Call to pass on.
Reply Service::tooLarge() {
    return refusal({413, ErrorCode::RequestTooLarge, "the body is larger than the service takes"});
}

// Names the calls that reach hashPassword or passwordMatches. The paths repeat those in route, so
// a new handler that works with a password must be added here as well.
bool Service::hashesPassword(const Call& call) noexcept {
    return call.method == "POST" &&
           (call.path == "/v1/sign-in" || call.path == "/v1/register" || call.path == "/v1/account/delete");
}

// The single place where exceptions become replies. Details of store and library failures go to
// the log, and the caller gets one general 500 text.
Reply Service::handle(const Call& call) noexcept {
    try {
        if (call.body.size() > config_.maxBodyBytes)
            refuse(413, ErrorCode::RequestTooLarge, "the body is larger than the service takes");
        return route(call);
    } catch (const Refusal& r) {
        return refusal(r);
    } catch (const StoreError& e) {
        log::line("store failed: ", e.what());
    } catch (const std::exception& e) {
        log::line("call failed: ", e.what());
    }
    return refusal({500, ErrorCode::InternalError, "the service could not answer"});
}

Reply Service::route(const Call& call) {
    const auto& p = call.path;
    const bool post = call.method == "POST", get = call.method == "GET";
    if (p == "/v1/health" && get) return ok({{"ok", true}});
    if (p == "/v1/register" && post) return registerAccount(call);
    if (p == "/v1/sign-in" && post) return signIn(call);

    static const std::string_view kAuthorized[] = {"/v1/sign-out",   "/v1/session/refresh",
                                                   "/v1/user-data",  "/v1/display-name",
                                                   "/v1/statistics", "/v1/account/delete"};
    // An unknown path ends here with 404 before the store is touched. A wrong method on register
    // also lands here, as that path is not in the list. For listed paths the method is judged
    // after the session: GET on sign-out gives 401 without a live session and 405 with one.
    if (std::find(std::begin(kAuthorized), std::end(kAuthorized), p) == std::end(kAuthorized))
        refuse(404, ErrorCode::NotFound, "no such call");

    const std::int64_t t = now();
    sweep(t);
    const std::string token = bearer(call.authorization);
    Authorized who;
    if (!token.empty()) {
        // The store holds digests only, so the token is hashed before the lookup.
        who.tokenHash = digest(token);
        if (auto s = store_.findSession(who.tokenHash, t)) who.session = *s;
    }
    // Account id 0 stands for nobody. The BIGSERIAL ids of the PostgreSQL store start at 1, so no
    // account there is mistaken for it.
    if (who.session.accountId == 0) refuse(401, ErrorCode::NotAuthenticated, "no live session");

    if (p == "/v1/sign-out" && post) return signOut(who);
    if (p == "/v1/session/refresh" && post) return refresh(who);
    if (p == "/v1/user-data" && get) return readUserData(who);
    if (p == "/v1/user-data" && post) return writeUserData(who, call);
    if (p == "/v1/display-name" && post) return writeDisplayName(who, call);
    if (p == "/v1/statistics" && get) return readStatistics(who);
    if (p == "/v1/statistics" && post) return writeStatistics(who, call);
    if (p == "/v1/account/delete" && post) return deleteAccount(who, call);
    refuse(405, ErrorCode::NotFound, "that method does not apply here");
}

// Counts the call and judges it in one step, so call it once per request. The limit itself still
// passes: with attemptsPerAddress 20, the 20th call in a window goes on and the 21st is refused.
// Registration and sign-in share the count, and refused calls add to it.
bool Service::addressOverLimit(const Call& call, std::int64_t t) {
    return store_.countAttempt("address:" + digest(call.address), t, config_.limitWindowSeconds) >
           config_.attemptsPerAddress;
}

// Books a try as failed before the password is looked at and returns its key, so the caller can
// clear it after a match. The count belongs to the pair of e-mail and address. normalEmail refuses
// control characters, so the newline marks where the e-mail ends and two pairs cannot join into
// the same text.
std::string Service::beginPasswordTry(const std::string& email, const Call& call, std::int64_t t) {
    std::string key = "password:" + digest(email + '\n' + call.address);
    const std::int64_t wait = store_.beginAttempt(key, t, config_.passwordBackoff);
    if (wait > 0)
        throw Refusal{
            429, ErrorCode::TooManyRequests,
            "too many wrong passwords from this address; try again in " + std::to_string(wait) + " s",
            static_cast<int>(std::min<std::int64_t>(wait, std::numeric_limits<int>::max()))};
    return key;
}

Reply Service::startSession(const Account& account) {
    const std::string token = newToken();
    const std::int64_t t = now();
    // At least 1 second, even when the setting is 0 or negative. The first expiry is then capped
    // by it: sessionSeconds 3600 with a lifetime of 1800 gives expiresIn 1800. Later renewals
    // cannot pass t + lifetime.
    const std::int64_t lifetime = std::max(config_.sessionLifetimeSeconds, std::int64_t{1});
    const std::int64_t expiresIn = std::min(config_.sessionSeconds, lifetime);
    // The store gets the digest; the token itself leaves only in this reply.
    store_.addSession(digest(token), account.id, t + expiresIn, t + lifetime);
    return ok({{"playerId", account.playerId},
               {"sessionToken", token},
               {"expiresIn", expiresIn},
               {"displayName", account.displayName}});
}

Reply Service::registerAccount(const Call& call) {
    const std::int64_t t = now();
    // Counted before the body is parsed, so malformed requests use up the limit too.
    if (addressOverLimit(call, t))
        throw Refusal{429, ErrorCode::TooManyRequests, "too many attempts; try again later",
                      static_cast<int>(config_.limitWindowSeconds)};
    const json j = parseObject(call.body);
    Account account;
    account.email = normalEmail(j);
    const std::string& pass = newPassword(j, account.email, config_.passwordDictionary);
    auto both = j.find("requireBoth");
    // Absent means false. Another type is refused here because get would throw on it and the
    // caller would see a 500.
    if (both != j.end() && !both->is_boolean()) invalid("\"requireBoth\" must be true or false");
    const bool requireBoth = both != j.end() && both->get<bool>();
    // A null username counts as absent, so with requireBoth it is refused as missing.
    if (auto it = j.find("username"); it != j.end() && !it->is_null()) {
        const std::string& name = stringField(j, "username");
        if (name.size() < kMinUsername || name.size() > kMaxUsername ||
            !std::all_of(name.begin(), name.end(), alnum))
            invalid("\"username\" must hold 3 to 20 letters and digits");
    } else if (requireBoth) {
        invalid("\"username\" is required");
    }
    // Hashing is meant to be costly, so it waits until the input has passed its checks.
    account.passwordHash = hashPassword(pass, config_.hashCost);
    account.playerId = newPlayerId();
    // No lookup beforehand: the insert itself decides whether the address is free, so of two
    // registrations at the same moment only one gets an id.
    auto id = store_.createAccount(account, t);
    if (!id) refuse(409, ErrorCode::EmailAddressNotAvailable, "that e-mail address already has an account");
    // startSession binds the new session to this id.
    account.id = *id;
    log::line("account registered");
    return startSession(account);
}

Reply Service::signIn(const Call& call) {
    const std::int64_t t = now();
    if (addressOverLimit(call, t))
        throw Refusal{429, ErrorCode::TooManyRequests, "too many attempts; try again later",
                      static_cast<int>(config_.limitWindowSeconds)};
    const json j = parseObject(call.body);
    const std::string email = normalEmail(j);
    const std::string& pass = stringField(j, "password");
    // Counted as failed until the password matches.
    const std::string key = beginPasswordTry(email, call, t);
    // Comes after beginPasswordTry, so tries on an unknown address are slowed down as well.
    auto account = store_.findAccount(email);
    if (!account) refuse(404, ErrorCode::AccountNotFound, "no account has that e-mail address");
    if (!passwordMatches(pass, account->passwordHash))
        refuse(401, ErrorCode::InvalidEmailOrPassword, "invalid e-mail address or password");
    // Without this, correct sign-ins would add up as failures and lock the user out for longer and
    // longer.
    store_.clearFailures(key);
    return startSession(*account);
}

Reply Service::signOut(const Authorized& who) {
    store_.removeSession(who.tokenHash);
    return ok(json::object());
}

Reply Service::refresh(const Authorized& who) {
    const std::string token = newToken();
    const std::int64_t t = now();
    // Replaces the digest in the session's row, so the old token stops working at once. The result
    // is empty when the session ended, or when a parallel refresh took the row after route had
    // found it.
    const auto renewed = store_.renewSession(who.tokenHash, digest(token), t, t + config_.sessionSeconds);
    if (!renewed) refuse(401, ErrorCode::NotAuthenticated, "the session has reached its end; sign in again");
    // expiresIn is taken from the stored expiry, which can be nearer than sessionSeconds when the
    // session's end is close. lastSeq tells the client above which number its next write must lie.
    return ok(
        {{"sessionToken", token}, {"expiresIn", renewed->expiresAt - t}, {"lastSeq", renewed->lastSeq}});
}

Reply Service::readUserData(const Authorized& who) {
    return ok({{"data", store_.userData(who.session.accountId)}});
}

Reply Service::writeUserData(const Authorized& who, const Call& call) {
    const json j = parseObject(call.body);
    const std::int64_t seq = sequenceOf(j);
    auto data = j.find("data");
    if (data == j.end() || !data->is_object() || data->empty())
        invalid("\"data\" must be an object of texts");
    if (data->size() > config_.maxPairsPerWrite)
        refuse(413, ErrorCode::RequestTooLarge, "too many keys in one write");
    // Pairs are gathered and checked completely before the store is called, so one bad key or
    // value leaves the account unchanged.
    UserData pairs;
    for (const auto& [key, value] : data->items()) {
        if (!keyShaped(key)) invalid("a key must hold 1 to 64 letters, digits, '_', '-' or '.'");
        if (!value.is_string()) invalid("every value must be a text");
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() > config_.maxValueBytes)
            refuse(413, ErrorCode::RequestTooLarge, "a value is too long");
        pairs.emplace(key, text);
    }
    // The braces build the SessionWrite from the token's digest and seq. Nothing is answered until
    // checkWrite has turned a refused outcome into an error.
    checkWrite(
        store_.mergeUserData({who.tokenHash, seq}, who.session.accountId, pairs, config_.accountLimits));
    return ok(json::object());
}

Reply Service::writeDisplayName(const Authorized& who, const Call& call) {
    const json j = parseObject(call.body);
    const std::int64_t seq = sequenceOf(j);
    const std::string& name = stringField(j, "displayName");
    // The limit is in bytes: 32 ASCII letters fit, but only 16 letters of two bytes each.
    if (name.empty() || name.size() > kMaxDisplayName || !controlFree(name))
        invalid("\"displayName\" must hold 1 to 32 bytes of printable text");
    checkWrite(store_.setDisplayName({who.tokenHash, seq}, who.session.accountId, name));
    return ok(json::object());
}

Reply Service::writeStatistics(const Authorized& who, const Call& call) {
    const json j = parseObject(call.body);
    const std::int64_t seq = sequenceOf(j);
    auto list = j.find("statistics");
    // An empty list is refused too, so a write that changes nothing does not use up a seq.
    if (list == j.end() || !list->is_array() || list->empty()) invalid("\"statistics\" must be a list");
    if (list->size() > config_.maxStatisticsPerWrite)
        refuse(413, ErrorCode::RequestTooLarge, "too many statistics in one write");
    std::vector<Statistic> values;
    for (const auto& item : *list) {
        if (!item.is_object()) invalid("each statistic is an object");
        const std::string& name = stringField(item, "name");
        auto v = item.find("value");
        if (!keyShaped(name)) invalid("a statistic name must hold 1 to 64 letters, digits, '_', '-' or '.'");
        if (v == item.end() || !v->is_number_integer() ||
            v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
            v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max())
            invalid("a statistic value must be a 32-bit whole number");
        values.push_back({name, static_cast<std::int32_t>(v->get<std::int64_t>())});
    }
    checkWrite(
        store_.updateStatistics({who.tokenHash, seq}, who.session.accountId, values, config_.accountLimits));
    return ok(json::object());
}

Reply Service::readStatistics(const Authorized& who) {
    // Starts as an array so that an account without statistics answers [] and not null.
    json list = json::array();
    for (const auto& s : store_.statistics(who.session.accountId))
        list.push_back({{"name", s.name}, {"value", s.value}});
    return ok({{"statistics", list}});
}

// Asks for the password again: a stolen session alone cannot delete the account.
Reply Service::deleteAccount(const Authorized& who, const Call& call) {
    const json j = parseObject(call.body);
    const std::string& pass = stringField(j, "password");
    auto account = store_.accountById(who.session.accountId);
    // The account can disappear between the session lookup in route and this one, for instance
    // through a parallel delete.
    if (!account) refuse(401, ErrorCode::NotAuthenticated, "no live session");
    // The stored e-mail is already normalised, so this gives the same key as signIn from the same
    // address, and wrong passwords on both calls add to one count.
    const std::string key = beginPasswordTry(account->email, call, now());
    if (!passwordMatches(pass, account->passwordHash))
        refuse(401, ErrorCode::InvalidEmailOrPassword, "invalid e-mail address or password");
    store_.clearFailures(key);
    // Takes the account's sessions with it, so its other tokens stop working as well.
    store_.deleteAccount(account->id);
    log::line("account deleted");
    return ok(json::object());
}

void Service::sweep(std::int64_t t) {
    std::int64_t last = lastSweep_.load();
    // Of several threads that see the time reached, only the one whose exchange succeeds goes on
    // to clean up. With last 10000, t 13599 returns and t 13600 sweeps. The new time is stored
    // before the deletes begin, so others do not start a second sweep meanwhile.
    if (t - last < kSweepSeconds || !lastSweep_.compare_exchange_strong(last, t)) return;
    store_.removeExpiredSessions(t);
}

}  // namespace cloud
