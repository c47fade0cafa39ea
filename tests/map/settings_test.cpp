// The settings popup on the world map: the account section from the save, account deletion saying
// whether it worked, the language switch redrawing the texts on screen, volumes that outlive a restart,
// the outside links, the desktop window choice and the mixer's mute.
#include "game/map/settings.h"

#include "engine/audio.h"
#include "engine/input_field.h"
#include "engine/slider.h"
#include "game/map/shell_services.h"
#include "game/state/game_constan.h"
#include "game/state/game_setting.h"
#include "game/state/sound.h"
#include "map_fixture.h"
#include "platform/temp_folder.h"
#include "support/scene_lookup.h"

namespace {

using testing_support::componentAt;
using testing_support::objectAt;

constexpr const char* kPopup = "WorldMap/MapPopups/Settings";

// at("Panel/Title") gives "WorldMap/MapPopups/Settings/Panel/Title".
std::string at(const std::string& rest) {
    return std::string(kPopup) + "/" + rest;
}

// Calls done before deleteAccount returns, so a test can check the outcome right after the press
// without running time. The password is kept to show what the popup handed over.
struct DeletingAccount : game::CloudAccount {
    bool answer = true;
    std::string password;
    void deleteAccount(const std::string& pw, game::AccountDone done) override {
        password = pw;
        game::AccountAnswer a;
        a.ok = answer;
        done(a);
    }
};

// Starts full screen on a 2560 by 1440 display and records the size asked for, so the window
// choice can be checked without a real window.
struct FakeWindow : game::WindowControl {
    bool full = true;
    int width = 0, height = 0;
    bool isFullScreen() const override { return full; }
    void setFullScreen() override { full = true; }
    void setWindowed(int w, int h) override {
        full = false;
        width = w;
        height = h;
    }
    int nativeWidth() const override { return 2560; }
    int nativeHeight() const override { return 1440; }
};

class Settings : public map_test::MapTest {
  protected:
    game::SettingControler& open() {
        // The map is opened only when none is loaded. A test can therefore open it itself after
        // preparing the save, or call this again to reopen the popup on the same map.
        if (!game::LoadData::instance) openMap(1);
        press("Settings");
        run(0.3);
        EXPECT_TRUE(shown(kPopup));
        return componentAt<game::SettingControler>(w, kPopup);
    }
    [[nodiscard]] std::string text(const std::string& path) {
        return componentAt<engine::Text>(w, path).text;
    }
};

TEST_F(Settings, TheAccountSectionFollowsTheSave) {
    struct Case {
        const char* name;
        int levels;  // -1: no "Levels" key
        bool signedIn;
        bool section, signIn, signOut, remove;
    } cases[] = {{"fresh install", -1, false, false, false, false, false},
                 {"signed out", 5, false, true, true, false, false},
                 {"signed in", 5, true, true, false, true, true}};
    for (const Case& c : cases) {
        // Removes the keys of the case before, so that the fresh install really has no "Levels"
        // key. The map is opened again afterwards, once the save is complete.
        store.deleteAll();
        if (c.levels >= 0) progress(c.levels);
        if (c.signedIn) {
            store.setString(game::keys::kPlayFabId, "P1");
            store.setString(game::keys::kUserEmail, "chef@example.com");
        }
        openMap(1);
        open();
        EXPECT_EQ(shown(at("Panel/Account")), c.section) << c.name;
        EXPECT_EQ(shown(at("Panel/Account/SignIn")), c.signIn) << c.name;
        EXPECT_EQ(shown(at("Panel/Account/SignOut")), c.signOut) << c.name;
        EXPECT_EQ(shown(at("Panel/Account/Delete")), c.remove) << c.name;
        if (c.signedIn) {
            EXPECT_EQ(text(at("Panel/Account/Email")), "chef@example.com");
        }
    }
}

TEST_F(Settings, DeletingTheAccountSaysWhetherTheBackEndDidIt) {
    progress(5);
    store.setString(game::keys::kPlayFabId, "P1");
    openMap(1);
    open();
    // The do-nothing cloud of an offline game never deletes anything.
    press("Delete");
    // The first press only asks; nothing is sent until Confirm.
    ASSERT_TRUE(shown(at("DeleteConfirm")));
    press("Confirm");
    EXPECT_FALSE(shown(at("DeleteConfirm")));
    EXPECT_EQ(text(at("Panel/DeleteResult")), "The account could not be deleted. Try again later.");
    // A failed deletion leaves the button in place, so the player can try again.
    EXPECT_TRUE(shown(at("Panel/Account/Delete")));

    map_test::CloudCalls cloud;
    DeletingAccount account;
    game::StateServices services;
    // The services are swapped while the popup is open, so the next press must reach the new
    // account and not one remembered from opening. Store and world stay the same, which keeps the
    // save and the scene.
    services.store = &store;
    services.world = &w;
    services.cloud = &cloud;
    services.account = &account;
    game::state::bind(services);
    press("Delete");
    componentAt<engine::InputField>(w, at("DeleteConfirm/Panel/Password")).setText("secret pass");
    // One star for each character, the space included: "secret pass" has 6 + 1 + 4 = 11.
    EXPECT_EQ(text(at("DeleteConfirm/Panel/Password")), "***********");  // never the password itself
    press("Confirm");
    EXPECT_EQ(account.password, "secret pass");
    EXPECT_EQ(text(at("Panel/DeleteResult")), "Your account was deleted.");
    // Success turns the section to its signed-out form at once, without reopening the popup.
    EXPECT_FALSE(shown(at("Panel/Account/Delete")));
    EXPECT_FALSE(shown(at("Panel/Account/SignOut")));
    EXPECT_TRUE(shown(at("Panel/Account/SignIn")));
}

TEST_F(Settings, TheLanguageSwitchRedrawsTheTextsOnScreen) {
    progress(5);
    open();
    EXPECT_EQ(text(at("Panel/Title")), "Settings");
    press("Language");
    ASSERT_TRUE(shown(at("Languages")));
    press("German");
    // The save holds the English name of the language, while the label shows the language's own
    // name for itself.
    EXPECT_EQ(store.getString(game::keys::kLanguage), "German");
    EXPECT_EQ(text(at("Panel/Title")), "Einstellungen");
    EXPECT_EQ(text(at("Panel/Language")), "Deutsch");
    EXPECT_EQ(text("WorldMap/Worlds"), "Welten");  // the map behind the popup too
    press("Arabic");
    EXPECT_EQ(text(at("Panel/Title")), "الإعدادات");
    press("Japanese");
    // The two literals join into one path, "Panel/SoundLabel".
    EXPECT_EQ(text(at("Panel/Sound"
                      "Label")),
              "効果音");
}

TEST_F(Settings, LinksOpenTheirPagesAndTheFeedbackMailIsEscapedWhole) {
    progress(5);
    open();
    // A cast to a reference throws if the app uses another kind of links, so the test cannot go on
    // with the wrong object.
    auto& links = dynamic_cast<platform::RecordingLinks&>(app.links());
    press("Feedback");
    press("Privacy");
    press("Social");
    ASSERT_EQ(links.opened.size(), 3u);
    const std::string& mail = links.opened[0];
    // rfind with position 0 can match only at the very start, which makes this a prefix test.
    EXPECT_EQ(mail.rfind("mailto:", 0), 0u) << mail;
    EXPECT_NE(mail.find("?subject=Kitchora%20"), std::string::npos) << mail;
    // Decoded, the body begins "version = 1885": %20 is a space and %3D the equals sign. A space
    // must not become '+', because mail programs show a plus in a mailto link as it is.
    EXPECT_NE(mail.find("&body=version%20%3D%201885"), std::string::npos) << mail;
    EXPECT_EQ(mail.find('+'), std::string::npos) << mail;
    EXPECT_EQ(mail.find(' '), std::string::npos) << mail;
    EXPECT_EQ(links.opened[1], game::kPrivacyPage);
    EXPECT_EQ(links.opened[2], game::kSocialPage);
    // Opened once, the social button stays away.
    press("Close");
    // Gives the popup time to close before it is opened again.
    run(0.5);
    open();
    EXPECT_FALSE(shown(at("Panel/Social")));
}

TEST_F(Settings, SwitchesWriteTheirKeysAndTheDesktopWindowFollows) {
    progress(5);
    FakeWindow window;
    game::shell::setWindow(&window);
    open();
    // The default of -1 tells a missing key from a stored 0.
    EXPECT_EQ(store.getInt(game::keys::kVibration, -1), 0);  // written when absent
    EXPECT_TRUE(shown(at("Panel/Vibration/Off")));
    press("Vibration");
    EXPECT_EQ(store.getInt(game::keys::kVibration), 1);
    EXPECT_TRUE(shown(at("Panel/Vibration/On")));
    ASSERT_TRUE(shown(at("Panel/FullScreen")));  // this build is a desktop one
    EXPECT_TRUE(shown(at("Panel/FullScreen/Switch/On")));
    // The switch starts on, so the first press leaves full screen: 2560 / 2 = 1280 and 1440 / 2 =
    // 720. The second press goes back and stores 1.
    press("Switch");
    EXPECT_EQ(store.getInt(game::keys::kFullscreen), 0);
    EXPECT_FALSE(window.full);
    EXPECT_EQ(window.width, 1280);  // half the display
    EXPECT_EQ(window.height, 720);
    press("Switch");
    EXPECT_TRUE(window.full);
    EXPECT_EQ(store.getInt(game::keys::kFullscreen), 1);
    // The window is a local of this test, so the shell must let go of its address before it is
    // destroyed.
    game::shell::setWindow(nullptr);
}

TEST_F(Settings, BackClosesThePopupAndTheMixerHolderMutesAt80Decibels) {
    progress(5);
    open();
    w.input().keyDown(engine::Key::Back);
    run(0.5);
    EXPECT_FALSE(shown(kPopup));
    EXPECT_TRUE(shown("WorldMap/TopBar"));  // the map itself stays

    game::Immortal* holder = game::Immortal::instance.get();
    ASSERT_NE(holder, nullptr);
    holder->MuteSound();
    float dB = 0;
    // The return value is asserted too, so a missing parameter cannot pass with an old number in
    // dB. At -80 dB the amplitude is 10^(-80/20), a ten-thousandth, which is as good as silence.
    ASSERT_TRUE(w.audio().mixer().getFloat("isSound", dB));
    EXPECT_EQ(dB, -80);
    // The next level that plays hears its kitchen again.
    game::GameSetting::_gameState = game::GameState::isPlaying;
    // The sound comes back when a frame sees the playing state, not on the assignment, so time has
    // to run before the mixer is read.
    run(0.1);
    ASSERT_TRUE(w.audio().mixer().getFloat("isSound", dB));
    EXPECT_EQ(dB, 0);
}

// A stored 0 is a volume, not a missing key.
TEST(SettingsVolume, AVolumeOfZeroStaysZeroAfterARestart) {
    TempFolder folder;
    const auto file = folder.path() / "save.db";
    {
        // The inner block destroys the first app before the second one opens the same file, as a
        // real restart would.
        game::App first(platform::openSqliteStore(file));
        first.store().setInt(game::keys::kLevels, 5);
        ASSERT_TRUE(first.world().loadSceneNow(game::scenes::worldMap(1)));
        first.world().frames(2);
        auto* top = first.world().find("WorldMap/TopBar/Settings");
        ASSERT_NE(top, nullptr);
        top->get<engine::Button>()->click();
        first.world().advance(0.3);
        componentAt<engine::Slider>(first.world(), at("Panel/SoundSlider")).setValue(0);
        componentAt<engine::Slider>(first.world(), at("Panel/MusicSlider")).setValue(0);
        EXPECT_EQ(componentAt<engine::Image>(first.world(), at("Panel/SoundSlider/Fill")).fill(), 0);
    }
    // The volumes are static and would still be 0 from the first app in this process. With 0.5 put
    // in, a 0 read later can only come from the file.
    game::SettingSoundMusic::volumeSound = game::SettingSoundMusic::volumeMusic = 0.5f;
    game::App second(platform::openSqliteStore(file));
    ASSERT_TRUE(second.world().loadSceneNow(game::scenes::worldMap(1)));
    second.world().frames(2);
    // Checked before the popup opens: the stored volumes are already in force once the map has
    // loaded, and the sliders below only show them.
    EXPECT_EQ(game::SettingSoundMusic::volumeSound, 0);
    EXPECT_EQ(game::SettingSoundMusic::volumeMusic, 0);
    second.world().find("WorldMap/TopBar/Settings")->get<engine::Button>()->click();
    second.world().advance(0.3);
    EXPECT_EQ(componentAt<engine::Slider>(second.world(), at("Panel/SoundSlider")).value(), 0);
    EXPECT_EQ(componentAt<engine::Slider>(second.world(), at("Panel/MusicSlider")).value(), 0);
}

}  // namespace

namespace {

class UpdateReward : public map_test::MapTest {};

TEST_F(UpdateReward, ClaimingPaysThirtyGemsAndTwoHundredFiftyCoinsOnce) {
    progress(5);
    // Older than the 1885 that the feedback mail reports, which makes the update popup appear.
    store.setInt(game::keys::kVersion, 1880);
    store.setInt("PlayerGems1", 10);
    store.setInt("PlayerCoins", 100);
    openMap(1);
    ASSERT_TRUE(shown("WorldMap/MapPopups/UpdatePopup"));
    EXPECT_FALSE(shown("WorldMap/MapPopups/UpdatePopup/Panel/Gem"));
    auto& claim = componentAt<engine::Button>(w, "WorldMap/MapPopups/UpdatePopup/Panel/OK");
    claim.click();
    // The second click goes straight to the component and must pay nothing: 10 + 30 = 40 gems and
    // 100 + 250 = 350 coins, where a double claim would give 70 and 600.
    claim.click();
    EXPECT_EQ(game::GameConstan::GetGem(), 40);
    EXPECT_EQ(game::GameConstan::GetCoin(), 350);
    EXPECT_TRUE(shown("WorldMap/MapPopups/UpdatePopup/Panel/Gem"));
    EXPECT_TRUE(shown("WorldMap/MapPopups/UpdatePopup/Panel/Coin"));
    // The popup closes by itself after the claim; no other button is pressed.
    run(1.1);
    EXPECT_FALSE(shown("WorldMap/MapPopups/UpdatePopup"));
}

}  // namespace
