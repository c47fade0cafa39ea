// A game on a world map with the cloud service running beside it: the store is an SQLite file and the
// secret store a shared record of every secret ever written, so a test can start the game again on the
// same device and look for a password in every place it might have been kept.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/button.h"
#include "engine/input_field.h"
#include "engine/log.h"
#include "game/app.h"
#include "game/map/scene_numbers.h"
#include "game/services/account_screen.h"
#include "game/services/cloud_backend.h"
#include "game/state/game_constan.h"
#include "platform/secret_store.h"
#include "platform/temp_folder.h"
#include "support/cloud_service_process.h"
#include "support/scene_lookup.h"

namespace account_test {

namespace keys = game::keys;

// The device's secrets, kept across games; every value ever written stays in the history.
struct SecretShelf {
    std::map<std::string, std::string> values;
    std::vector<std::string> history;
};

class ShelfSecrets final : public platform::SecretStore {
  public:
    explicit ShelfSecrets(SecretShelf& shelf) : shelf_(shelf) {}
    std::optional<std::string> read(std::string_view name) const override {
        auto it = shelf_.values.find(std::string(name));
        if (it == shelf_.values.end()) return std::nullopt;
        return it->second;
    }
    bool write(std::string_view name, std::string_view value) override {
        shelf_.values[std::string(name)] = std::string(value);
        shelf_.history.emplace_back(value);
        return true;
    }
    bool erase(std::string_view name) override { return shelf_.values.erase(std::string(name)) > 0; }

  private:
    SecretShelf& shelf_;
};

inline constexpr const char* kScreen = "WorldMap/Account/Screen";

class AccountTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new TempFolder();
        service_ = new testing_support::CloudServiceProcess(folder_->path());
    }
    static void TearDownTestSuite() {
        delete service_;
        delete folder_;
        service_ = nullptr;
        folder_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(service_->started()) << "see " << (folder_->path() / "service.log");
        storePath = (device.path() / "save.db").string();
    }
    void TearDown() override { game.reset(); }

    // Starts the game on this device (again) and opens the first world's map.
    void start(int levels = 20) {
        game.reset();
        auto store = platform::openSqliteStore(storePath);
        store->setString(keys::kCloudServer, service_->url());
        if (!store->hasKey(keys::kLevels)) store->setInt(keys::kLevels, levels);
        game::CloudOptions cloud;
        cloud.secrets = std::make_unique<ShelfSecrets>(shelf);
        game = std::make_unique<game::App>(std::move(store), game::App::Outside::Recorded, std::move(cloud));
        game->world().random().seed(7);
        ASSERT_TRUE(game->world().loadSceneNow(game::scenes::worldMap(1)));
        settle();
    }

    // Frames until the cloud has answered everything and a reload has taken place.
    void settle() {
        ASSERT_NE(game->cloud(), nullptr);
        ASSERT_TRUE(testing_support::pollUntil([&] { game->world().frames(1); },
                                               [&] { return game->cloud()->idle(); }));
        game->world().frames(3);
    }

    engine::Object& at(const std::string& path) { return testing_support::objectAt(game->world(), path); }
    [[nodiscard]] bool shown(const std::string& path) { return at(path).activeInHierarchy(); }
    game::LoginPlayfab& screen() {
        return testing_support::componentAt<game::LoginPlayfab>(game->world(), kScreen);
    }

    // A press as the player makes it: only on a shown button that takes presses.
    void tap(const std::string& path) {
        engine::Object& o = at(path);
        ASSERT_TRUE(o.activeInHierarchy()) << path << " is hidden";
        auto* b = o.get<engine::Button>();
        ASSERT_NE(b, nullptr) << path;
        ASSERT_TRUE(b->interactable) << path << " does not take presses";
        b->click();
    }
    void type(const std::string& path, const std::string& text) {
        auto* f = at(path).get<engine::InputField>();
        ASSERT_NE(f, nullptr) << path;
        f->setText("");
        f->focus();
        f->type(text);
    }
    std::string text(const std::string& path) {
        auto* t = at(path).get<engine::Text>();
        return t ? t->text : std::string("(no text)");
    }

    // The map's account button, the login panel's fields and its button.
    void signInByHand(const std::string& email, const std::string& password) {
        tap("WorldMap/Account/AccountButton");
        ASSERT_TRUE(shown(std::string(kScreen) + "/Login"));
        type(std::string(kScreen) + "/Login/Panel/Email", email);
        type(std::string(kScreen) + "/Login/Panel/Password", password);
        tap(std::string(kScreen) + "/Login/Panel/LoginButton");
        settle();
    }
    // An unknown e-mail: the question, then yes.
    void registerByHand(const std::string& email, const std::string& password) {
        signInByHand(email, password);
        ASSERT_TRUE(shown(std::string(kScreen) + "/Register"));
        tap(std::string(kScreen) + "/Register/Panel/Yes");
        settle();
    }

    // The save file's bytes, its journal included.
    std::string saveFileBytes() {
        game->store().save();
        std::string all;
        for (const char* ending : {"", "-wal", "-journal"}) {
            std::ifstream in(storePath + ending, std::ios::binary);
            all.append(std::istreambuf_iterator<char>(in), {});
        }
        return all;
    }

    // Whether the service holds an account for the e-mail (asked by a client of its own).
    bool accountExists(const std::string& email) {
        platform::CloudClient client(platform::makeCurlHttpClient(), service_->url(), nullptr);
        bool answered = false;
        int code = 0;
        client.signIn(email, "not-the-password", [&](const platform::CloudAnswer& a) {
            answered = true;
            code = a.error.code;
        });
        EXPECT_TRUE(testing_support::pollUntil([&] { client.poll(); }, [&] { return answered; }));
        return code != 1001;
    }

    static inline TempFolder* folder_ = nullptr;
    static inline testing_support::CloudServiceProcess* service_ = nullptr;
    TempFolder device;
    std::string storePath;
    SecretShelf shelf;
    std::unique_ptr<game::App> game;
};

}  // namespace account_test
