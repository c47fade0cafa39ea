// The map's profile popup and the game-services sign-in rule, on the shipped world map.
#include "game/services/profile_popup.h"

#include <gtest/gtest.h>

#include "engine/button.h"
#include "engine/image.h"
#include "engine/input_field.h"
#include "game/app.h"
#include "game/map/scene_numbers.h"
#include "game/services/account_names.h"
#include "game/state/game_constan.h"
#include "support/scene_lookup.h"

namespace {

namespace keys = game::keys;
using game::GameConstan;
using testing_support::objectAt;

// Path of the popup in the map scene. The tests add child paths to it, such as
// "/Panel/Avatar/Frame".
const std::string kPop = "WorldMap/Account/Profile";

// Every test gets its own App over an in-memory store, so choices and names saved by one test are
// not in the store of the next.
class ProfileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto store = platform::makeMemoryStore();
        // The store is moved into the App on the next line, so the level has to be written first;
        // after that it is reached through app->store(). The popup's Level text is later expected
        // to read this 12.
        store->setInt(keys::kLevels, 12);
        app = std::make_unique<game::App>(std::move(store));
        ASSERT_TRUE(app->world().loadSceneNow(game::scenes::worldMap(1)));
        app->world().frames(2);
    }
    engine::Object& at(const std::string& path) { return objectAt(app->world(), path); }
    // Clicks the Button component directly, with no pointer position involved. The active check
    // stops a test from pressing something the player could not reach, such as a choice on the
    // closed tab. A failed ASSERT here leaves only this helper, and the calling test goes on.
    void tap(const std::string& path) {
        ASSERT_TRUE(at(path).activeInHierarchy()) << path;
        at(path).get<engine::Button>()->click();
        app->world().frames(1);
    }
    engine::Color tint(const std::string& path) { return at(path).get<engine::Image>()->color; }
    std::unique_ptr<game::App> app;
};

// Exact comparison of floats fits here because the expected colours are read from the popup's own
// fields, not computed.
bool same(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST_F(ProfileTest, FirstOpeningStoresChoiceZeroAndChoicesAreKept) {
    auto& pop = testing_support::componentAt<game::ProfilePop>(app->world(), kPop);
    // The key must be missing before the first opening, otherwise the 0 found below could not be
    // credited to the popup.
    EXPECT_FALSE(app->store().hasKey(keys::kAvatarId));
    tap("WorldMap/Account/ProfileButton");
    app->world().frames(20);
    ASSERT_TRUE(at(kPop).activeInHierarchy());
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(app->store().getInt(keys::kAvatarId, -1), 0);
    EXPECT_EQ(app->store().getInt(keys::kAvatarBorderId, -1), 0);
    EXPECT_EQ(at(kPop + "/Panel/Level").get<engine::Text>()->text, "12");
    EXPECT_TRUE(same(tint(kPop + "/Panel/Pictures/Choice0"), pop.colorSelected));
    EXPECT_EQ(at(kPop + "/Panel/Avatar").get<engine::Image>()->sprite, "Avatar/0");
    EXPECT_TRUE(at(kPop + "/Panel/Pictures").activeInHierarchy());
    EXPECT_FALSE(at(kPop + "/Panel/Frames").activeInHierarchy());

    // Offline: stored, nothing sent.
    tap(kPop + "/Panel/Pictures/Choice3");
    EXPECT_EQ(app->store().getInt(keys::kAvatarId, -1), 3);
    EXPECT_EQ(at(kPop + "/Panel/Avatar").get<engine::Image>()->sprite, "Avatar/3");
    // Both sides of the change are checked: the earlier choice has to lose its tint when the new
    // one gains it.
    EXPECT_TRUE(same(tint(kPop + "/Panel/Pictures/Choice0"), pop.colorUnselected));
    EXPECT_TRUE(same(tint(kPop + "/Panel/Pictures/Choice3"), pop.colorSelected));

    // The two tabs exclude each other. Choice5 of the frames can be tapped only after this, since
    // tap() demands an active object.
    tap(kPop + "/Panel/FramesTab");
    EXPECT_TRUE(at(kPop + "/Panel/Frames").activeInHierarchy());
    EXPECT_FALSE(at(kPop + "/Panel/Pictures").activeInHierarchy());
    tap(kPop + "/Panel/Frames/Choice5");
    EXPECT_EQ(app->store().getInt(keys::kAvatarBorderId, -1), 5);
    EXPECT_EQ(at(kPop + "/Panel/Avatar/Frame").get<engine::Image>()->sprite, "Frame/5");
}

// The name is stored when the popup closes, and only if it passes the check. The field can be
// edited only between EditName and Close.
TEST_F(ProfileTest, TheNameIsCheckedBeforeItIsKept) {
    tap("WorldMap/Account/ProfileButton");
    auto* field = at(kPop + "/Panel/Name").get<engine::InputField>();
    EXPECT_FALSE(field->editable);
    tap(kPop + "/Panel/EditName");
    EXPECT_TRUE(field->focused());

    field->type("Chef Ana");
    EXPECT_EQ(at(kPop + "/Panel/Name/Text").get<engine::Text>()->text, "Chef Ana");
    tap(kPop + "/Panel/Close");
    EXPECT_EQ(app->store().getString(keys::kUsername), "Chef Ana");
    EXPECT_EQ(GameConstan::username, "Chef Ana");
    // Closing locks the field again, so the second edit below has to go through EditName too.
    EXPECT_FALSE(field->editable);

    // A control character is refused: the old name stays, the hint says why.
    app->world().frames(20);
    tap("WorldMap/Account/ProfileButton");
    tap(kPop + "/Panel/EditName");
    // The hex escape ends at N, which is no hex digit, so the text holds the single control
    // character 1 between "Bad" and "Name".
    field->setText("Bad\x01Name");
    tap(kPop + "/Panel/Close");
    EXPECT_EQ(app->store().getString(keys::kUsername), "Chef Ana");
    // activeSelf reads the hint's own flag, so the check does not depend on whether the closing
    // popup above it is still shown.
    EXPECT_TRUE(at(kPop + "/Panel/NameHint").activeSelf());
}

// The name is made in two steps: the address is stripped to its letters and digits, then brought
// to a length of 5 to 20. For "a@b" that gives "ab", five random letters and a number of one to
// four digits, so 8 to 11 characters.
TEST(AccountNames, UserNameFromTheEmail) {
    engine::Random random;
    random.seed(5);
    auto isLetterOrDigit = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    struct Case {
        const char* email;
        const char* kept;     // the letters and digits, in order
        std::size_t letters;  // letters a to y added after them
        bool number;          // a number of 1 to 4 digits after that
    };
    // The cases sit around the limits: 21 characters are cut, 19 stay as they are, 4 get only a
    // number, and 2 or none get letters as well as a number.
    const Case cases[] = {
        {"a.b-c_d+e@f.gh.ij.kl.mn.op.qr.st.u", "abcdefghijklmnopqrstu", 0, false},  // 21: cut to 20 below
        {"nineteen.char@x12345.o", "nineteencharx12345o", 0, false},
        {"jo.e@x", "joex", 0, true},
        {"a@b", "ab", 5, true},
        {"@.+-_", "", 5, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.email);
        const std::string kept = game::ReturnEmailWithoutSpecialChars(c.email);
        EXPECT_EQ(kept, c.kept);
        // The additions are random, so one draw could meet the limits by luck. The fixed seed
        // keeps all the draws repeatable.
        for (int draw = 0; draw < 50; ++draw) {
            const std::string name = game::GetLegalUsername(kept, random);
            ASSERT_GE(name.size(), 5u);
            ASSERT_LE(name.size(), 20u);
            // Both sides stop at 20 characters, so the 21-character case compares only the part
            // that survives the cut.
            EXPECT_EQ(name.substr(0, std::min<std::size_t>(kept.size(), 20)), kept.substr(0, 20));
            for (char ch : name) EXPECT_TRUE(isLetterOrDigit(ch)) << name;
            // When the name was cut it is shorter than kept, and substr from kept.size() would
            // throw. For the first case, 20 > 21 is false and added is empty.
            const std::string added = name.size() > kept.size() ? name.substr(kept.size()) : "";
            for (std::size_t i = 0; i < c.letters; ++i)
                EXPECT_TRUE(added[i] >= 'a' && added[i] <= 'y') << name;
            // The start is capped at the length of added, because substr throws when it starts
            // past the end.
            const std::string digits = added.substr(std::min(c.letters, added.size()));
            if (c.number) {
                EXPECT_TRUE(digits.size() >= 1 && digits.size() <= 4) << name;
                for (char ch : digits) EXPECT_TRUE(ch >= '0' && ch <= '9') << name;
            } else {
                EXPECT_TRUE(digits.empty()) << name;
            }
        }
    }
    // 30 letters and digits keep their first 20.
    EXPECT_EQ(game::GetLegalUsername("abcdefghij0123456789ABCDEFGHIJ", random), "abcdefghij0123456789");
}

TEST(AccountNames, DisplayNameRule) {
    struct Case {
        std::string name;
        bool allowed;
    };
    // The limit lies between 32 and 33 characters of plain ASCII. Accented letters and emoji pass
    // as long as they are valid UTF-8. C0 AF would be a slash spread over two bytes, and ED A0 80
    // would be U+D800; UTF-8 allows neither.
    const Case cases[] = {
        {"Chef Ana", true},
        {"Émilie 🍔", true},
        {std::string(32, 'x'), true},
        {"", false},
        {std::string(33, 'x'), false},
        {"tab\there", false},
        {"del\x7f", false},
        {"\xC3", false},          // cut short
        {"\xC0\xAF", false},      // overlong
        {"\xED\xA0\x80", false},  // a surrogate
    };
    for (const auto& c : cases) EXPECT_EQ(game::displayNameAllowed(c.name), c.allowed) << c.name;
}

// Past level 9, on one start in five, a player not signed in: activate and both sign-ins.
TEST(GameServicesSignIn, LevelDrawAndSignedInDecide) {
    struct Case {
        int levels;
        bool signedIn;
        bool present;
        // One start in five means about 20 of 100. The range 10 to 32 leaves room for the spread
        // of the draws, while 0 to 0 demands that no start makes a call.
        int expectedMin, expectedMax;  // of 100 starts
    };
    // Levels 9 and 10 are the two sides of the limit. The last two rows pass the level rule but
    // are stopped by a player already signed in and by services that are not present.
    const Case cases[] = {
        {9, false, true, 0, 0},
        {10, false, true, 10, 32},
        {10, true, true, 0, 0},
        {200, false, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.levels);
        auto store = platform::makeMemoryStore();
        store->setInt(keys::kLevels, c.levels);
        game::App app(std::move(store));
        // The cast is not checked at run time. It relies on an App built from just a store using
        // the recording services.
        auto& services = static_cast<platform::RecordingGameServices&>(app.gameServices());
        services.playerSignedIn = c.signedIn;
        services.present = c.present;
        // Seeded once the App exists, so numbers drawn while it was being built cannot shift the
        // sequence of the 100 starts.
        app.world().random().seed(11);
        int attempts = 0;
        for (int start = 0; start < 100; ++start) {
            // Each start is played by a new object that carries the component for one frame and is
            // then destroyed, so two of them never draw in the same frame.
            engine::Object& o = app.world().create("GameServices");
            o.add<game::SyncGoogleGamesAndGameCenter>();
            // The call log keeps growing over all starts, so only the entries added after this
            // point belong to the current one.
            const std::size_t before = services.calls.size();
            app.world().frames(1);
            if (services.calls.size() > before) {
                ++attempts;
                EXPECT_EQ(std::vector<std::string>(services.calls.begin() + static_cast<long>(before),
                                                   services.calls.end()),
                          (std::vector<std::string>{"activate", "signInPlayer", "signInService"}));
            }
            o.destroy();
        }
        EXPECT_GE(attempts, c.expectedMin);
        EXPECT_LE(attempts, c.expectedMax);
    }
}

}  // namespace
