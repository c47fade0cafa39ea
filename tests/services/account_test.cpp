// The account screen against the running cloud service: the question before a new account, manual and
// automatic sign-in, refusals, logout, deletion, and the password kept nowhere.
#include <gtest/gtest.h>

#include <chrono>

#include "game/services/account_names.h"
#include "game/services/cloud_backend.h"
#include "game/services/sync_progress.h"
#include "services/account_fixture.h"

namespace account_test {
namespace {

// Plays the account panels of the map by their scene paths and compares what the player sees with
// the saved keys, the shelf of secrets and what the service itself answers. One service process
// runs for the whole suite, so accounts outlive the test that made them and the tests use
// different e-mail addresses. The order is always the same: start a game, act, let the cloud go
// idle, then look. The last suite swaps the service for canned answers.
const std::string kLogin = std::string(kScreen) + "/Login";

TEST_F(AccountTest, UnknownEmailAsksFirstThenRegistersAndTheNextStartSignsInByItself) {
    // Opened before the first start, so the search for the password at the end covers both runs of
    // the game.
    engine::log::Capture log;
    start();
    // A reload destroys the map's screen: its handle goes empty (an address could be taken again).
    engine::Ref<game::LoginPlayfab> firstMap(&screen());
    signInByHand("Ana.Cook+1@example.org", "pass-word-1");
    // Nothing was made yet: the question waits for the player.
    ASSERT_TRUE(shown(std::string(kScreen) + "/Register"));
    // The dash is the three UTF-8 bytes E2 80 93. A hex escape reads on as long as hex digits
    // follow, so the space after \x93 is needed: a "c" right behind it would join the number.
    EXPECT_EQ(text(std::string(kScreen) + "/Register/Panel/Question"),
              "No account for Ana.Cook+1@example.org \xE2\x80\x93 create one?");
    // Asked through a separate client with a wrong password, so the question leaves the game's own
    // sign-in state alone.
    EXPECT_FALSE(accountExists("Ana.Cook+1@example.org"));
    EXPECT_FALSE(game->store().hasKey(keys::kPlayFabId));

    tap(std::string(kScreen) + "/Register/Panel/Yes");
    settle();
    // Asked in lower case although it was registered with capitals: the service treats both as one
    // account, while the save keeps the address as it was typed.
    EXPECT_TRUE(accountExists("ana.cook+1@example.org"));
    EXPECT_FALSE(game->store().getString(keys::kPlayFabId).empty());
    EXPECT_EQ(game->store().getString(keys::kUserEmail), "Ana.Cook+1@example.org");
    EXPECT_FALSE(firstMap.get()) << "a sign-in by hand reloads the map";
    // The path is looked up again here, after the reload, so this is the new map's field and not
    // the one that was typed into.
    EXPECT_EQ(at(std::string(kScreen) + "/Login/Panel/Password").get<engine::InputField>()->text(), "");

    // The next start: the kept session signs in again without reloading the map.
    start();
    // Taken anew, since the first handle belongs to a map that is gone. It must still hold after
    // the frames below, which give a late reload time to happen.
    engine::Ref<game::LoginPlayfab> secondMap(&screen());
    EXPECT_TRUE(game->cloud()->signedIn());
    EXPECT_TRUE(screen().automaticLogin);
    game->world().frames(10);
    settle();
    EXPECT_TRUE(secondMap.get()) << "the automatic sign-in leaves the map as it is";
    EXPECT_FALSE(shown(std::string(kScreen) + "/Error"));

    // The password is in no line of the log, no byte of the save file and no secret ever written.
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("pass-word-1"), std::string::npos) << line.text;
    EXPECT_EQ(saveFileBytes().find("pass-word-1"), std::string::npos);
    // With an empty history the loop below would pass without having looked at anything.
    ASSERT_FALSE(shelf.history.empty());
    // Goes through the history rather than the current values, which would miss a secret that was
    // overwritten or erased since.
    for (const auto& secret : shelf.history) EXPECT_EQ(secret.find("pass-word-1"), std::string::npos);
}

// Registers one account and logs out again, so that each case starts from a signed-out map. From
// there the account button leads to the login panel, and a player id found later can only come
// from the case itself.
TEST_F(AccountTest, RefusalsShowTheFixedTextOrTheServicesMessage) {
    start();
    registerByHand("bo@example.org", "right-pass-1");
    tap("WorldMap/Account/AccountButton");
    tap(std::string(kScreen) + "/Logout/Panel/LogoutButton");
    settle();

    // One refused attempt: what is typed, whether it gets as far as registering, and the two texts
    // it must leave, one on the screen and one in the log.
    struct Case {
        const char* email;
        std::string password;
        bool yes;  // answer the question with yes
        std::string message;
        const char* logged;  // the log names the call and the service's answer
    };
    const Case cases[] = {
        {"bo@example.org", "wrong-pass-1", false,
         "The password is incorrect for this account.\nDid you forget your password?",
         "The sign-in failed: InvalidEmailOrPassword"},
        // A new account's password against the rule, in the player's language.
        {"new@example.org", "abc", true, "Your password needs at least 8 characters.",
         "The registration failed: PasswordTooShort (the password must hold at least 8 characters)"},
        {"new@example.org", "12345678", true,
         "This password is too common or too easy to guess. Please choose another one.",
         "The registration failed: PasswordTooCommon"},
        // No text of our own for it: the service's words.
        {"not-an-address", "right-pass-1", false, "\"email\" is not an e-mail address",
         "The sign-in failed: InvalidRequest"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        // A new capture for each case, so the expected line has to come from this attempt.
        engine::log::Capture log;
        // With yes, the sign-in finds no account and the refusal comes from the registration.
        // Without it, the sign-in itself is refused and no question appears.
        if (c.yes) {
            registerByHand(c.email, c.password);
        } else {
            signInByHand(c.email, c.password);
        }
        ASSERT_TRUE(shown(std::string(kScreen) + "/Error"));
        EXPECT_EQ(text(std::string(kScreen) + "/Error/Message"), c.message);
        EXPECT_FALSE(shown(kLogin + "/Panel/Loading"));
        EXPECT_FALSE(game->store().hasKey(keys::kPlayFabId));
        EXPECT_TRUE(log.contains(c.logged));
        for (const auto& line : log.lines())
            EXPECT_EQ(line.text.find(c.password), std::string::npos) << line.text;
        // The error lies over the login panel, which is still open beneath it. Both must be closed
        // before the next case can begin at the map's account button.
        tap(std::string(kScreen) + "/Error/OK");
        tap(kLogin + "/Panel/Close");
    }
}

// Compares three places before and after logout: the cloud's state, the saved keys and the shelf.
// The session secret is asserted first, so its absence later shows that logout removed it.
TEST_F(AccountTest, LogoutForgetsTheAccountAndItsTokenButNotTheProgress) {
    start();
    registerByHand("cy@example.org", "pass-word-2");
    ASSERT_TRUE(game->cloud()->signedIn());
    ASSERT_TRUE(shelf.values.count("cloud-session"));
    // A value set by hand to stand for progress. Reading it back with a default of 0 makes a lost
    // key fail as well as a changed one.
    game->store().setInt(keys::kPlayerCoins, 321);

    tap("WorldMap/Account/AccountButton");
    EXPECT_EQ(text(std::string(kScreen) + "/Logout/Panel/Email"), "cy@example.org");
    tap(std::string(kScreen) + "/Logout/Panel/LogoutButton");
    settle();
    EXPECT_FALSE(game->cloud()->signedIn());
    EXPECT_FALSE(game->store().hasKey(keys::kPlayFabId));
    EXPECT_FALSE(game->store().hasKey(keys::kUserEmail));
    EXPECT_FALSE(shelf.values.count("cloud-session"));
    EXPECT_EQ(game->store().getInt(keys::kPlayerCoins, 0), 321);

    // Nothing to resume at the next start: the player signs in again.
    start();
    // The save file and the shelf are the same as before the restart, so a session left in either
    // could have signed the player in here.
    EXPECT_FALSE(game->cloud()->signedIn());
    tap("WorldMap/Account/AccountButton");
    EXPECT_TRUE(shown(kLogin));
}

// Tries a wrong password first and the right one second on the same account, so the refusal is
// shown to leave everything in place before the deletion clears it.
TEST_F(AccountTest, DeletionAsksThePasswordAndRemovesTheServicesData) {
    start();
    registerByHand("di@example.org", "pass-word-3");
    // Starts at the map's account button and ends with the outcome on show. A failed ASSERT inside
    // leaves only this lambda, and the test goes on after the call.
    auto deleteWith = [&](const std::string& password) {
        tap("WorldMap/Account/AccountButton");
        tap(std::string(kScreen) + "/Logout/Panel/DeleteButton");
        ASSERT_TRUE(shown(std::string(kScreen) + "/Delete"));
        type(std::string(kScreen) + "/Delete/Panel/Password", password);
        tap(std::string(kScreen) + "/Delete/Panel/Confirm");
        settle();
        ASSERT_TRUE(shown(std::string(kScreen) + "/Outcome"));
    };

    deleteWith("not-my-pass");
    EXPECT_EQ(
        text(std::string(kScreen) + "/Outcome/Panel/Text"),
        "Your account was not deleted: The password is incorrect for this account.\nDid you forget your "
        "password?");
    EXPECT_TRUE(game->store().hasKey(keys::kPlayFabId)) << "keys stay when the service refused";
    EXPECT_TRUE(game->cloud()->signedIn());
    EXPECT_TRUE(accountExists("di@example.org"));
    // After the outcome is confirmed the account panel is still open. Closing it returns to the
    // map, where the second attempt starts.
    tap(std::string(kScreen) + "/Outcome/Panel/OK");
    tap(std::string(kScreen) + "/Logout/Panel/Close");

    deleteWith("pass-word-3");
    EXPECT_EQ(text(std::string(kScreen) + "/Outcome/Panel/Text"),
              "Your account and its cloud copy were deleted.");
    EXPECT_FALSE(game->store().hasKey(keys::kPlayFabId));
    EXPECT_FALSE(game->store().hasKey(keys::kUserEmail));
    EXPECT_FALSE(game->cloud()->signedIn());
    EXPECT_FALSE(shelf.values.count("cloud-session"));
    EXPECT_FALSE(accountExists("di@example.org"));
}

// Uses one account on two devices: the first uploads level 42, the second signs in at level 3. The
// popup must show both numbers, and loading from the cloud must raise the second device from 3 to
// 42.
TEST_F(AccountTest, SignInToAPlayerWithMoreProgressOpensTheMapsSyncPopup) {
    start(42);
    registerByHand("ed@example.org", "pass-word-4");
    game::GameConstan::ReplaceAllCloudData();
    // The upload has to be answered before the logout below ends the session.
    settle();
    tap("WorldMap/Account/AccountButton");
    tap(std::string(kScreen) + "/Logout/Panel/LogoutButton");
    settle();

    // Another device further behind.
    game.reset();
    // A new file is what makes this another device: start() writes the level only when the save
    // has none, so with the old file the 42 would stay and 3 be ignored.
    storePath = (device.path() / "other.db").string();
    // Emptied after the game is gone, because its secret store works on this very shelf by
    // reference.
    shelf = {};
    start(3);
    signInByHand("ed@example.org", "pass-word-4");
    game->world().frames(30);
    settle();
    const std::string popup = "WorldMap/Sync/SyncPopup";
    ASSERT_TRUE(shown(popup));
    ASSERT_TRUE(shown(popup + "/Panel"));
    EXPECT_EQ(text(popup + "/Panel/CloudLevel"), "42");
    EXPECT_EQ(text(popup + "/Panel/DeviceLevel"), "3");
    EXPECT_EQ(text(popup + "/Panel/LevelLabel"), "Level");
    EXPECT_EQ(text(popup + "/Panel/CloudHeading"), "Cloud");
    // The uploads carry the day they were made, so the copy has a date to show.
    EXPECT_EQ(text(popup + "/Panel/CloudDate"), game::shortDate(std::chrono::system_clock::now()));
    tap(popup + "/Panel/LoadFromCloud");
    settle();
    EXPECT_EQ(game->store().getInt(keys::kLevels, 0), 42);
}

// A service whose sign-in answers 200 with no usable session (the token or the player id missing, empty
// or not a text, or no JSON at all).
class BadSignIn : public AccountTest {
  protected:
    // Starts a game whose requests all get status 200 with the given body. The store is in memory
    // and new each time, so nothing carries over between bodies. The body is captured by copy
    // because the client outlives this call.
    void startAnswering(std::string body) {
        game.reset();
        auto store = platform::makeMemoryStore();
        store->setString(keys::kCloudServer, "http://127.0.0.1:9");
        store->setInt(keys::kLevels, 20);
        game::CloudOptions cloud;
        cloud.http = std::make_unique<platform::FakeHttpClient>([body](const platform::HttpRequest&) {
            return platform::HttpResponse{200, body, {}};
        });
        game = std::make_unique<game::App>(std::move(store), game::App::Outside::Recorded, std::move(cloud));
        ASSERT_TRUE(game->world().loadSceneNow(game::scenes::worldMap(1)));
        game->world().frames(3);
    }
};

// The status reports success in every case, so the game has to judge the body itself. A refused
// answer must look like any failed sign-in: an error shown, no id or e-mail saved.
TEST_F(BadSignIn, AnswerWithoutAUsableSessionIsAFailedSignInThatPaysNothing) {
    const char* bodies[] = {R"({})",
                            R"({"sessionToken": "t1"})",
                            R"({"playerId": "p1"})",
                            R"({"sessionToken": 7, "playerId": "p1"})",
                            R"({"sessionToken": "t1", "playerId": ""})",
                            R"({"sessionToken": "t1", "playerId": ["p1"]})",
                            "[]",
                            "Welcome!"};
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        startAnswering(body);
        // Read after the new game has started and before signing in, so the comparison at the end
        // covers just this attempt.
        const int gems = game::GameConstan::GetGem();
        signInByHand("ana@example.org", "pass-word-1");
        game->world().frames(30);
        EXPECT_FALSE(game->cloud()->signedIn());
        EXPECT_TRUE(shown(std::string(kScreen) + "/Error"));
        EXPECT_EQ(text(std::string(kScreen) + "/Error/Message"),
                  "Signing in did not work. Please try again later.");
        EXPECT_FALSE(game->store().hasKey(keys::kPlayFabId));
        EXPECT_FALSE(game->store().hasKey(keys::kUserEmail));
        EXPECT_EQ(game::GameConstan::GetGem(), gems);
    }
}

}  // namespace
}  // namespace account_test
