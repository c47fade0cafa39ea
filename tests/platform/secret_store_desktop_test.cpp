// The desktop's secret store where no Secret Service answers (as in CI): nothing is remembered, the
// player is told once in the log, and a cloud sign-in still works for the session it is in.
#include <gtest/gtest.h>
#include <stdlib.h>

#include "engine/log.h"
#include "platform/cloud_client.h"
#include "platform/http_client.h"
#include "platform/secret_store.h"
#include "support/cloud_service_process.h"
#include "temp_folder.h"

namespace {

using testing_support::pollUntil;

TEST(DesktopSecretStore, WithoutASecretServiceNothingIsRememberedAndTheLogSaysSoOnce) {
    // A session bus that is not there, and no display to start one on.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/kitchora-test-bus", 1);
    unsetenv("DISPLAY");
    TempFolder folder;
    testing_support::CloudServiceProcess service(folder.path());
    ASSERT_TRUE(service.started()) << "see " << (folder.path() / "service.log");

    engine::log::Capture log;
    auto secrets = platform::openDesktopSecretStore();
    EXPECT_FALSE(secrets->available());
    EXPECT_FALSE(secrets->write("cloud-session", "token"));
    EXPECT_FALSE(secrets->read("cloud-session").has_value());
    EXPECT_FALSE(secrets->erase("cloud-session"));

    {
        platform::CloudClient client(platform::makeCurlHttpClient(), service.url(), secrets.get());
        bool done = false, ok = false;
        client.registerPlayer("ana@example.org", "pass-word-1", "ana123", false,
                              [&](const platform::CloudAnswer& a) {
                                  done = true;
                                  ok = a.ok;
                              });
        ASSERT_TRUE(pollUntil([&] { client.poll(); }, [&] { return done; }));
        EXPECT_TRUE(ok);
        EXPECT_TRUE(client.signedIn());
    }
    // The next start has nothing to take up.
    platform::CloudClient again(platform::makeCurlHttpClient(), service.url(), secrets.get());
    EXPECT_FALSE(again.signedIn());

    EXPECT_EQ(log.count("secret service"), 1);
    EXPECT_EQ(log.count("remembered"), 1) << "one line, from the store itself";
}

}  // namespace
