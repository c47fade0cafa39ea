// The service's calls and refusals, the same suite on SQLite and on PostgreSQL.
#include <fstream>
#include <iterator>
#include <mutex>
#include <vector>

#include "cloud_service/service_fixture.h"
#include "server/log.h"
#include "server/password_rule.h"

namespace cloud_test {
namespace {

// Sends HTTP calls through the fixture and checks the JSON answers; a few tests also look straight
// into the store, the database file or a second Service on the same database. Each test of the
// suite starts with an empty store, registers the players it needs and carries their tokens and
// sequence numbers from call to call. The service's clock stands still until a test adds to it,
// and a changed config counts after restart(). The suite runs once for each kind of store, while
// the plain tests at the end need no server.
TEST_P(ServiceTest, PlayerKeepsDataNameAndStatisticsAcrossSessions) {
    const Answer reg = post("/v1/register", {{"email", "Cook@Example.org"},
                                             {"password", "pass-word-1"},
                                             {"username", "Cook1234"},
                                             {"requireBoth", false}});
    ASSERT_EQ(reg.status, 200) << reg.body.dump();
    const std::string first = reg.body["sessionToken"];
    const std::string playerId = reg.body["playerId"];
    // The clock has not moved since the registration, so the full length is left.
    EXPECT_EQ(reg.body["expiresIn"], config.sessionSeconds);

    EXPECT_EQ(userData(first), json::object());
    EXPECT_EQ(merge(first, 1, {{"Coins", "120"}, {"Levels", "16"}}).status, 200);
    // Coins goes from 120 to 90, Gems is added, and Levels, which this merge does not name, stays
    // at 16 for the second session to read below.
    EXPECT_EQ(merge(first, 2, {{"Coins", "90"}, {"Gems", "4"}}).status, 200)
        << "a merge leaves other keys alone";
    // The numbers go on from the merges, 3 after 2, because all writes of a session share one
    // order, whichever path they take.
    EXPECT_EQ(post("/v1/display-name", {{"seq", 3}, {"displayName", "Chef Ana"}}, first).status, 200);
    EXPECT_EQ(post("/v1/statistics",
                   {{"seq", 4}, {"statistics", {{{"name", "CurrentLevel"}, {"value", 16}}}}}, first)
                  .status,
              200);

    // The e-mail's case does not matter; a second session sees the same account.
    const Answer again = post("/v1/sign-in", {{"email", "cook@example.ORG"}, {"password", "pass-word-1"}});
    ASSERT_EQ(again.status, 200);
    EXPECT_EQ(again.body["playerId"], playerId);
    EXPECT_EQ(again.body["displayName"], "Chef Ana");
    const std::string second = again.body["sessionToken"];
    // Signing in opens another session and leaves the first one alive, which the sign-out below
    // relies on.
    EXPECT_NE(second, first);
    EXPECT_EQ(userData(second), (json{{"Coins", "90"}, {"Gems", "4"}, {"Levels", "16"}}));
    EXPECT_EQ(call("GET", "/v1/statistics", second).body["statistics"],
              (json::array({{{"name", "CurrentLevel"}, {"value", 16}}})));

    // Signing out ends only that session.
    EXPECT_EQ(post("/v1/sign-out", json::object(), first).status, 200);
    const Answer dead = call("GET", "/v1/user-data", first);
    EXPECT_EQ(dead.status, 401);
    EXPECT_EQ(dead.name(), "NotAuthenticated");
    EXPECT_EQ(call("GET", "/v1/user-data", second).status, 200);
}

TEST_P(ServiceTest, SignInAndRegistrationRefusals) {
    registerPlayer("ana@example.org", "right-pass");
    struct Case {
        const char* path;
        json body;
        int status;
        int code;
        const char* name;
    };
    const Case cases[] = {
        {"/v1/sign-in",
         {{"email", "ana@example.org"}, {"password", "wrong-pass"}},
         401,
         1002,
         "InvalidEmailOrPassword"},
        {"/v1/sign-in",
         {{"email", "bob@example.org"}, {"password", "right-pass"}},
         404,
         1001,
         "AccountNotFound"},
        {"/v1/register",
         {{"email", "ANA@example.org"}, {"password", "other-pass"}},
         409,
         1003,
         "EmailAddressNotAvailable"},
        {"/v1/register", {{"email", "cy@example.org"}, {"password", "short"}}, 400, 1011, "PasswordTooShort"},
        {"/v1/register", {{"email", "no-at-sign"}, {"password", "long-enough"}}, 400, 1000, "InvalidRequest"},
        {"/v1/register",
         {{"email", "cy@example.org"}, {"password", "long-enough"}, {"requireBoth", true}},
         400,
         1000,
         "InvalidRequest"},
        {"/v1/register",
         {{"email", "cy@example.org"}, {"password", "long-enough"}, {"username", "a b"}},
         400,
         1000,
         "InvalidRequest"},
        {"/v1/sign-in", {{"email", "ana@example.org"}}, 400, 1000, "InvalidRequest"},
        {"/v1/sign-in", {{"email", 7}, {"password", "right-pass"}}, 400, 1000, "InvalidRequest"},
    };
    for (const auto& c : cases) {
        const Answer a = post(c.path, c.body);
        EXPECT_EQ(a.status, c.status) << c.path << ' ' << c.body.dump();
        EXPECT_EQ(a.code(), c.code) << c.body.dump();
        EXPECT_EQ(a.name(), c.name) << c.body.dump();
    }
    // Sent with call() because post() takes a json value and could not produce a broken text.
    EXPECT_EQ(call("POST", "/v1/sign-in", {}, "{not json").code(), 1000);
    EXPECT_EQ(call("GET", "/v1/nothing").status, 404);
}

TEST_P(ServiceTest, MalformedWritesAreRefusedWhole) {
    const std::string token = registerPlayer("ana@example.org");
    // Several bodies use number 1 again, and the expected answer is 1000 each time, not the one
    // for a write out of order.
    const json bad[] = {
        {{"data", {{"Coins", "1"}}}},                                // no sequence number
        {{"seq", 0}, {"data", {{"Coins", "1"}}}},                    // not above 0
        {{"seq", 1}, {"data", {{"Coins", 1}}}},                      // not a text
        {{"seq", 1}, {"data", {{"Coins", "1"}, {"bad key", "2"}}}},  // a key with a blank
        {{"seq", 1}, {"data", json::object()}},                      // nothing to write
        {{"seq", 1}, {"data", "Coins"}},
    };
    for (const auto& body : bad) EXPECT_EQ(post("/v1/user-data", body, token).code(), 1000) << body.dump();
    // 4294967296 is 2 to the power of 32, one more than 32 bits can hold. The second value is a
    // number written as text, and the third body has an empty list.
    const json badStats[] = {
        {{"seq", 1}, {"statistics", {{{"name", "CurrentLevel"}, {"value", 4294967296LL}}}}},
        {{"seq", 1}, {"statistics", {{{"name", "CurrentLevel"}, {"value", "3"}}}}},
        {{"seq", 1}, {"statistics", json::array()}},
    };
    for (const auto& body : badStats)
        EXPECT_EQ(post("/v1/statistics", body, token).code(), 1000) << body.dump();
    // A tab is a control character, which a display name may not contain.
    EXPECT_EQ(post("/v1/display-name", {{"seq", 1}, {"displayName", "tab\there"}}, token).code(), 1000);
    // The body with the bad key is the telling one: its Coins entry is valid by itself, so an
    // entry-by-entry write would have left it behind.
    EXPECT_EQ(userData(token), json::object()) << "no part of a refused write is kept";
}

TEST_P(ServiceTest, WritesOfOneSessionApplyInTheOrderSent) {
    const std::string token = registerPlayer("ana@example.org");
    // The first number may be 5: numbers have to rise, not to follow each other without gaps.
    EXPECT_EQ(merge(token, 5, {{"Coins", "50"}}).status, 200);
    // 5 repeats the last accepted number and 4 lies below it. Gems is new in these bodies, so it
    // would show up in the data if a refused merge were applied in part.
    for (int late : {5, 4}) {
        const Answer a = merge(token, late, {{"Coins", "40"}, {"Gems", "1"}});
        EXPECT_EQ(a.status, 409);
        EXPECT_EQ(a.name(), "OutOfOrder");
    }
    // No display name was sent before, yet 3 is too late, because the merge with 5 has already
    // moved the session's order on.
    EXPECT_EQ(post("/v1/display-name", {{"seq", 3}, {"displayName", "Late"}}, token).status, 409);
    EXPECT_EQ(userData(token), (json{{"Coins", "50"}}));
    // Another session of the same account keeps its own order.
    const std::string other = signIn("ana@example.org");
    EXPECT_EQ(merge(other, 1, {{"Gems", "2"}}).status, 200);
    // The other session's number 1 does not disturb this one, which goes on from 5 to 6. The data
    // belongs to the account, so the other session sees both writes.
    EXPECT_EQ(merge(token, 6, {{"Coins", "60"}}).status, 200);
    EXPECT_EQ(userData(other), (json{{"Coins", "60"}, {"Gems", "2"}}));
}

TEST_P(ServiceTest, SessionsExpireAndRefreshKeepsTheirOrder) {
    const std::string token = registerPlayer("ana@example.org");
    EXPECT_EQ(merge(token, 1, {{"Coins", "1"}}).status, 200);
    // Leaves ten seconds of the session, so the refresh still finds it alive.
    clock += config.sessionSeconds - 10;
    const Answer renewed = post("/v1/session/refresh", json::object(), token);
    ASSERT_EQ(renewed.status, 200);
    EXPECT_EQ(renewed.body["lastSeq"], 1) << "a client that restarts continues the order from here";
    const std::string fresh = renewed.body["sessionToken"];
    EXPECT_EQ(call("GET", "/v1/user-data", token).status, 401) << "the old token ends with the refresh";
    EXPECT_EQ(merge(fresh, 1, {{"Coins", "2"}}).status, 409)
        << "the renewed session keeps its place in the order";
    EXPECT_EQ(merge(fresh, 2, {{"Coins", "2"}}).status, 200);

    // The clock now stands exactly sessionSeconds past the refresh, and the token is already dead
    // at that point.
    clock += config.sessionSeconds;
    for (const auto& path : {"/v1/user-data", "/v1/statistics"}) {
        const Answer expired = call("GET", path, fresh);
        EXPECT_EQ(expired.status, 401) << path;
        EXPECT_EQ(expired.code(), 1004) << path;
    }
    // An expired token cannot be renewed; a client has to refresh before the end or sign in again.
    EXPECT_EQ(post("/v1/session/refresh", json::object(), fresh).status, 401);
    // For the empty text call() leaves the Authorization header out, so this covers a missing
    // header as well as malformed tokens.
    for (const auto& header : {std::string(), std::string("not-a-token"), std::string("x@y")})
        EXPECT_EQ(call("GET", "/v1/user-data", header).status, 401) << header;
}

TEST_P(ServiceTest, OnePlayerCannotReachAnothersData) {
    const std::string a = registerPlayer("ana@example.org", "ana-password");
    const std::string b = registerPlayer("bob@example.org", "bob-password");
    // B gets data first, so that a leak into A's answers or a stray write would show.
    EXPECT_EQ(merge(b, 1, {{"Coins", "999"}, {"Levels", "80"}}).status, 200);
    EXPECT_EQ(
        post("/v1/statistics", {{"seq", 2}, {"statistics", {{{"name", "CurrentLevel"}, {"value", 80}}}}}, b)
            .status,
        200);

    // A's calls name no account: they reach A's data only, whatever the body says.
    EXPECT_EQ(userData(a), json::object());
    EXPECT_EQ(call("GET", "/v1/statistics", a).body["statistics"], json::array());
    // The extra fields are ignored, not refused: the call succeeds and writes Coins to A. The
    // e-mail is B's real one, while the playerId is just the letter b.
    EXPECT_EQ(
        post("/v1/user-data",
             {{"seq", 1}, {"data", {{"Coins", "1"}}}, {"playerId", "b"}, {"email", "bob@example.org"}}, a)
            .status,
        200);
    // The password is compared with that of the session's own account, so one that is right for
    // somebody else counts as wrong.
    EXPECT_EQ(post("/v1/account/delete", {{"password", "bob-password"}}, a).status, 401)
        << "B's password does not delete with A's session";

    EXPECT_EQ(userData(b), (json{{"Coins", "999"}, {"Levels", "80"}}));
    EXPECT_EQ(userData(a), (json{{"Coins", "1"}}));
    EXPECT_EQ(post("/v1/account/delete", {{"password", "ana-password"}}, a).status, 200);
    EXPECT_EQ(userData(b), (json{{"Coins", "999"}, {"Levels", "80"}})) << "deleting A leaves B whole";
}

TEST_P(ServiceTest, DeletedAccountIsGoneWithItsData) {
    const std::string token = registerPlayer("ana@example.org", "ana-password");
    EXPECT_EQ(merge(token, 1, {{"Coins", "10"}}).status, 200);
    EXPECT_EQ(post("/v1/statistics", {{"seq", 2}, {"statistics", {{{"name", "CurrentLevel"}, {"value", 3}}}}},
                   token)
                  .status,
              200);
    // A second session, so that the delete has to end more than the one that asks for it.
    const std::string other = signIn("ana@example.org", "ana-password");

    EXPECT_EQ(post("/v1/account/delete", {{"password", "not-it"}}, token).status, 401);
    EXPECT_EQ(userData(token), (json{{"Coins", "10"}})) << "a refused delete keeps everything";
    EXPECT_EQ(post("/v1/account/delete", {{"password", "ana-password"}}, token).status, 200);

    for (const auto& t : {token, other}) EXPECT_EQ(call("GET", "/v1/user-data", t).status, 401);
    // 1001 is the answer for an unknown account; a row that was left behind would give another
    // one.
    EXPECT_EQ(post("/v1/sign-in", {{"email", "ana@example.org"}, {"password", "ana-password"}}).code(), 1001);
    // Asks the store itself, so an account that the service merely hides would be noticed.
    EXPECT_FALSE(store->findAccount("ana@example.org").has_value());
    // The same address again, because leftovers tied to the e-mail would come back with the new
    // account.
    const std::string again = registerPlayer("ana@example.org", "new-password");
    EXPECT_EQ(userData(again), json::object());
    EXPECT_EQ(call("GET", "/v1/statistics", again).body["statistics"], json::array());
}

TEST_P(ServiceTest, OversizedBodiesAndAccountsAreRefused) {
    // The limits are spaced so that each can be hit alone: a value of up to 1024 bytes fits into
    // the account's 2000, and both fit into a body of 4096.
    config.maxBodyBytes = 4096;
    config.maxValueBytes = 1024;
    config.accountLimits.maxKeys = 3;
    config.accountLimits.maxDataBytes = 2000;
    restart();
    const std::string token = registerPlayer("ana@example.org");

    // 5000 blanks are not JSON either, so 413 instead of 400 shows that the size is judged before
    // the text is parsed.
    const Answer body = call("POST", "/v1/user-data", token, std::string(5000, ' '));
    EXPECT_EQ(body.status, 413);
    EXPECT_EQ(body.name(), "RequestTooLarge");
    // One byte above the limit for a value, and far below the one for a body.
    EXPECT_EQ(merge(token, 1, {{"Lvl", std::string(1025, 'x')}}).name(), "RequestTooLarge");
    // Three keys fill the account exactly, so the next new key is one too many.
    EXPECT_EQ(merge(token, 2, {{"A", "1"}, {"B", "2"}, {"C", "3"}}).status, 200);
    EXPECT_EQ(merge(token, 3, {{"D", "4"}}).name(), "DataLimitExceeded");
    // Each value is below 1024, but the account would hold 1000 + 1000 bytes and the 1 of C, which
    // is 2001 in values alone and above 2000.
    EXPECT_EQ(merge(token, 4, {{"A", std::string(1000, 'a')}, {"B", std::string(1000, 'b')}}).name(),
              "DataLimitExceeded");
    EXPECT_EQ(userData(token), (json{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
    EXPECT_EQ(merge(token, 5, {{"A", "replaced"}}).status, 200)
        << "replacing a key within the limits still works";
}

TEST_P(ServiceTest, OwnerSignsInWhileAnotherAddressGuesses) {
    // Three failures are free, the next try has to wait 2 seconds, and each further failure
    // doubles the wait up to 60.
    config.passwordBackoff = {3, 2, 60};
    restart();
    registerPlayer("ana@example.org", "ana-password");
    const json wrong = {{"email", "ana@example.org"}, {"password", "guess-1234"}};
    // Written in capitals on purpose: the wait still applies, so another spelling of the address
    // does not start a new count.
    const json right = {{"email", "ANA@example.org"}, {"password", "ana-password"}};
    // All three are answered as wrong passwords, not held, since the wait begins only after the
    // third.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(postFrom("127.0.0.2", "/v1/sign-in", wrong).code(), 1002) << i;

    // The guesser now waits 2 s, then 4, 8 ... up to the cap; a guess inside the wait is not even tried.
    const std::int64_t waits[] = {2, 4, 8, 16, 32, 60, 60};
    for (const std::int64_t wait : waits) {
        const Answer held = postFrom("127.0.0.2", "/v1/sign-in", right);
        EXPECT_EQ(held.status, 429) << "the right password waits too from the guessing address";
        EXPECT_EQ(held.name(), "TooManyRequests");
        // The owner, at home, is never held up by it.
        EXPECT_EQ(post("/v1/sign-in", right).status, 200) << wait;
        // One second short of the wait, a guess is still held. The guess at the full time below is
        // tried and fails, and that failure sets the next, longer wait.
        clock += wait - 1;
        EXPECT_EQ(postFrom("127.0.0.2", "/v1/sign-in", wrong).status, 429) << wait;
        clock += 1;
        EXPECT_EQ(postFrom("127.0.0.2", "/v1/sign-in", wrong).code(), 1002) << wait;
    }
    // The owner's own typos cost only the owner's address, and a right password starts it over.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post("/v1/sign-in", wrong).code(), 1002);
    EXPECT_EQ(post("/v1/sign-in", wrong).status, 429);
    // The owner's count began at zero, so this is the first wait of 2 seconds and not the 60 that
    // the other address has reached.
    clock += 2;
    EXPECT_EQ(post("/v1/sign-in", right).status, 200);
    // The successful sign-in cleared the count; had it not, the first of these would be held
    // already.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(post("/v1/sign-in", wrong).code(), 1002) << "free again";
    // A day later the guesser's failures are forgotten.
    clock += cloud::Backoff::kForgetSeconds;
    EXPECT_EQ(postFrom("127.0.0.2", "/v1/sign-in", right).status, 200);
}

TEST_P(ServiceTest, OneAddressCannotTryEmailsWithoutEnd) {
    config.attemptsPerAddress = 8;
    restart();
    registerPlayer("ana@example.org", "ana-password");  // attempt 1 of this address
    // The clock starts at the beginning of a window, so this step lands at the beginning of the
    // next one, where the attempt of the registration no longer counts.
    clock += config.limitWindowSeconds;
    // Eight different e-mails use up the eight attempts, so no single account collects failures;
    // what is counted here is the calling address.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(post("/v1/sign-in", {{"email", "x" + std::to_string(i) + "@y.z"}, {"password", "whatever"}})
                      .code(),
                  1001);
    // The ninth attempt is held although the password is right, and the registration after it too,
    // because both kinds of call draw on the same count.
    const Answer busy = post("/v1/sign-in", {{"email", "ana@example.org"}, {"password", "ana-password"}});
    EXPECT_EQ(busy.status, 429);
    EXPECT_EQ(post("/v1/register", {{"email", "new@example.org"}, {"password", "new-password"}}).status, 429);
    EXPECT_EQ(
        postFrom("127.0.0.2", "/v1/sign-in", {{"email", "ana@example.org"}, {"password", "ana-password"}})
            .status,
        200)
        << "another address is not held";

    // A new window gives the address its attempts back.
    clock += config.limitWindowSeconds;
    EXPECT_FALSE(signIn("ana@example.org", "ana-password").empty());
}

TEST_P(ServiceTest, WrongPasswordsOfAccountDeletionWaitToo) {
    // Two failures are free and the third try has to wait 5 seconds.
    config.passwordBackoff = {2, 5, 60};
    restart();
    const std::string token = registerPlayer("ana@example.org", "ana-password");
    // A wrong password here leaves the session alive, so the same token can try again.
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(post("/v1/account/delete", {{"password", "not-it-123"}}, token).code(), 1002);
    // Held although the password is right: while the wait lasts, the answer must not depend on the
    // password.
    const Answer held = post("/v1/account/delete", {{"password", "ana-password"}}, token);
    EXPECT_EQ(held.status, 429);
    // Exactly the length of the wait is enough.
    clock += 5;
    EXPECT_EQ(post("/v1/account/delete", {{"password", "ana-password"}}, token).status, 200);
}

TEST_P(ServiceTest, InstancesOnOneDatabaseShareTheWaits) {
    // One failure is free, so a single wrong password seen by one instance has to hold the next
    // try at the other.
    config.passwordBackoff = {1, 30, 60};
    restart();
    registerPlayer("ana@example.org", "ana-password");
    // The second service has its own store object and meets the first in the database. It takes
    // its time from the same test clock, since config carries the function.
    const auto secondStore = cloud::openAccountStore(connection);
    cloud::Service second(*secondStore, config);
    // The last field is the caller's address. It has to be the one the HTTP client calls from,
    // because waits are kept for each address and another one would not be held.
    const cloud::Call wrong{"POST", "/v1/sign-in", "", R"({"email":"ana@example.org","password":"guess"})",
                            "127.0.0.1"};
    EXPECT_EQ(second.handle(wrong).status, 401);
    EXPECT_EQ(post("/v1/sign-in", {{"email", "ana@example.org"}, {"password", "guess"}}).status, 429);
    const cloud::Reply held = second.handle(wrong);
    EXPECT_EQ(held.status, 429);
    // The clock has not moved since the failure, so the whole wait is still left.
    EXPECT_EQ(held.retryAfter, 30);
}

TEST_P(ServiceTest, NewPasswordsFollowTheRule) {
    struct Case {
        const char* password;
        const char* name;
    };
    // Counted in characters, not bytes: seven umlauts are fourteen bytes and still too short.
    const Case cases[] = {
        {"123456", "PasswordTooShort"},
        {"short-7", "PasswordTooShort"},
        {"\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4\xc3\xb6\xc3\xbc\xc3\xa4", "PasswordTooShort"},
        {"12345678", "PasswordTooCommon"},
        {"Password123", "PasswordTooCommon"},
        {"ana.cooks.daily", "PasswordTooCommon"},
        {"iloveyou", "PasswordTooCommon"},
    };
    // short-7 has seven characters and 12345678 has eight, which is enough, so the minimum is
    // eight. 123456 is reported as short, although it is a common password too. ana.cooks.daily is
    // long enough at 15 characters but equals the part of the e-mail before the @.
    for (const auto& c : cases) {
        const Answer a =
            post("/v1/register", {{"email", "ana.cooks.daily@example.org"}, {"password", c.password}});
        EXPECT_EQ(a.status, 400) << c.password;
        EXPECT_EQ(a.name(), c.name) << c.password;
        EXPECT_FALSE(a.body["error"].value("message", "").empty());
        EXPECT_EQ(a.body["error"].value("message", "").find(c.password), std::string::npos)
            << "the reason does not repeat the password";
    }
    // 129 characters are refused with the general code for an invalid request, not with one of the
    // password names above.
    EXPECT_EQ(post("/v1/register", {{"email", "a@b.c"}, {"password", std::string(129, 'x')}}).code(), 1000);
    // Letters outside ASCII are welcome: three umlauts and ten more characters make 13. The
    // address is the one refused above, so a refused registration does not take it.
    EXPECT_FALSE(registerPlayer("ana.cooks.daily@example.org", "\xc3\xa4\xc3\xb6\xc3\xbc-kettle-17").empty());
    EXPECT_FALSE(store->findAccount("a@b.c").has_value());
}

TEST_P(ServiceTest, SessionEndsAtItsLifetimeHoweverOftenRefreshed) {
    config.sessionSeconds = 7 * 86400;
    config.sessionLifetimeSeconds = 20 * 86400;
    restart();
    std::string token = registerPlayer("ana@example.org");
    // Each step of 6 days stays inside the 7 of the last token. On days 6 and 12 there are 14 and
    // 8 days of the lifetime left, so a renewal gets its full 7; on day 18 only 2 are left, and it
    // gets those.
    for (const std::int64_t expected : {7 * 86400, 7 * 86400, 2 * 86400}) {
        clock += 6 * 86400;
        const Answer renewed = post("/v1/session/refresh", json::object(), token);
        ASSERT_EQ(renewed.status, 200);
        EXPECT_EQ(renewed.body["expiresIn"], expected) << "a renewal never reaches past the session's end";
        // A refresh ends the token it was made with, so the next round needs the new one.
        token = renewed.body["sessionToken"];
    }
    clock += 2 * 86400;  // day 20: the end
    const Answer ended = post("/v1/session/refresh", json::object(), token);
    EXPECT_EQ(ended.status, 401);
    EXPECT_EQ(ended.name(), "NotAuthenticated");
    EXPECT_EQ(call("GET", "/v1/user-data", token).status, 401);
    EXPECT_FALSE(signIn("ana@example.org").empty()) << "signing in again starts a new lifetime";
}

TEST_P(ServiceTest, NoClearPasswordTokenOrBodyIsKeptOrLogged) {
    std::vector<std::string> lines;
    std::mutex linesLock;
    // Server threads write log lines while the test runs, so the list needs a lock. The sink
    // refers to locals of this test and has to be replaced before they go out of scope.
    cloud::log::setSink([&](std::string_view line) {
        std::lock_guard guard(linesLock);
        lines.emplace_back(line);
    });
    const std::string secret = "Secret-Pass-7391";
    const std::string token = registerPlayer("hidden.cook@example.org", secret);
    EXPECT_EQ(merge(token, 1, {{"Username", "BodyText4412"}}).status, 200);
    const std::string second = signIn("hidden.cook@example.org", secret);
    EXPECT_EQ(
        post("/v1/sign-in", {{"email", "hidden.cook@example.org"}, {"password", "Wrong-Pass-5550"}}).status,
        401);
    // The server goes down first, so that nothing is still logging when the sink is replaced and
    // the lines are read without the lock.
    stop();
    cloud::log::setSink({});

    const auto account = store->findAccount("hidden.cook@example.org");
    ASSERT_TRUE(account.has_value());
    // A result of 0 from rfind with start 0 means that the hash begins with this text.
    EXPECT_EQ(account->passwordHash.rfind("$argon2id$", 0), 0u) << "Argon2id, salt and cost in the encoding";
    // Shows that the stored hash belongs to this password, so the search for the clear text below
    // is made on the real one.
    EXPECT_TRUE(cloud::passwordMatches(secret, account->passwordHash));
    EXPECT_EQ(account->passwordHash.find(secret), std::string::npos);

    // With no lines at all the loop below would pass without checking anything.
    ASSERT_FALSE(lines.empty());
    // Only the beginning of the e-mail is searched for, so a line that cuts the address short
    // after the name is caught as well.
    for (const auto& line : lines)
        for (const auto& hidden : {secret, token, second, std::string("hidden.cook"),
                                   std::string("BodyText4412"), std::string("Wrong-Pass-5550")})
            EXPECT_EQ(line.find(hidden), std::string::npos) << line;

    // The rest reads the database as a file, which only SQLite keeps in the test's folder.
    if (GetParam() != "sqlite") return;
    store.reset();  // closes the file, folding the journal in
    std::string bytes;
    // Reads every file in the folder, not just cloud.db, so that anything the database leaves
    // beside it is searched too.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        std::ifstream in(entry.path(), std::ios::binary);
        bytes.append(std::istreambuf_iterator<char>(in), {});
    }
    EXPECT_NE(bytes.find("hidden.cook@example.org"), std::string::npos) << "the search reads the rows";
    for (const auto& hidden : {secret, token, second})
        EXPECT_EQ(bytes.find(hidden), std::string::npos) << "found in the database file";
}

// The generator puts the kind of store into the test's name in place of an index, so a failure
// shows which one it was. Such names may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Stores, ServiceTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& p) { return p.param; });

}  // namespace
}  // namespace cloud_test

namespace cloud_test {
namespace {

TEST(PasswordRule, TheDictionaryAndTheBuiltInListEachRefuse) {
    // Checked only where the dictionary is installed; elsewhere this part is passed over and the
    // rest still runs.
    if (cloud::dictionaryInstalled()) {
        EXPECT_EQ(cloud::checkNewPassword("Sunshine9x", "ana@example.org").verdict,
                  cloud::PasswordVerdict::Common)
            << "cracklib's dictionary";
    }
    // Without the dictionary the built-in list still holds the most common ones.
    const std::string missing = "/nonexistent/cracklib_dict";
    // The path leads nowhere, which takes the dictionary out. The password refused above is now
    // accepted, so it was the dictionary that refused it.
    EXPECT_EQ(cloud::checkNewPassword("Sunshine9x", "ana@example.org", missing).verdict,
              cloud::PasswordVerdict::Good);
    // Refused with the dictionary out of play, so the built-in list does this by itself.
    EXPECT_EQ(cloud::checkNewPassword("QWERTY123", "ana@example.org", missing).verdict,
              cloud::PasswordVerdict::Common);
    EXPECT_EQ(cloud::checkNewPassword("tall-kettle-91", "ana@example.org", missing).verdict,
              cloud::PasswordVerdict::Good);
}

TEST(PostgresStore, FailuresAreOneLineEach) {
    // To libpq a host that begins with a slash is a directory of Unix sockets. This one does not
    // exist, so the attempt fails without any network.
    try {
        (void)cloud::openAccountStore("postgresql:///nowhere?host=/nonexistent-kitchora&connect_timeout=2");
        // Reached only when opening the store did not throw. An exception of another type is not
        // caught below and fails the test as well.
        ADD_FAILURE() << "connected to nothing";
    } catch (const cloud::StoreError& e) {
        const std::string why = e.what();
        // libpq ends its error texts with a newline and may spread them over several lines, so
        // they cannot be passed on as they come.
        EXPECT_EQ(why.find('\n'), std::string::npos) << why;
        EXPECT_NE(why.find("cannot connect"), std::string::npos) << why;
        // A final newline that was merely turned into a blank would show up here.
        EXPECT_NE(why.back(), ' ');
    }
}

}  // namespace
}  // namespace cloud_test
