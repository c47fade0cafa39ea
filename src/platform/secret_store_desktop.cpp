// Secrets in the desktop's Secret Service through libsecret, one item per name under this game's schema.
// The service is asked once; without one (or without the library, opened then) nothing is remembered
// and the player signs in again.
#include <libsecret/secret.h>

#include <optional>

#include "engine/log.h"
#include "platform/secret_store.h"
#include "platform/shared_library.h"

namespace platform {
namespace {

// The libsecret functions the store calls, and the two of GLib it needs for their results.
struct Secret {
    decltype(&secret_password_lookup_sync) lookup;
    decltype(&secret_password_free) free;
    decltype(&secret_password_store_sync) store;
    decltype(&secret_password_clear_sync) clear;
    decltype(&secret_service_get_sync) service;
    decltype(&g_error_free) errorFree;
    decltype(&g_object_unref) unref;
};

const Secret* secretLibrary() {
    return functionTable<Secret>(
        {"libsecret-1.so.0"}, "desktop secret service", [](SharedLibrary& l, Secret& s) {
            return l.find(s.lookup, "secret_password_lookup_sync") & l.find(s.free, "secret_password_free") &
                   l.find(s.store, "secret_password_store_sync") &
                   l.find(s.clear, "secret_password_clear_sync") &
                   l.find(s.service, "secret_service_get_sync") & l.find(s.errorFree, "g_error_free") &
                   l.find(s.unref, "g_object_unref");
        });
}

const SecretSchema* schema() {
    static const SecretSchema s = [] {
        SecretSchema out{};
        out.name = "org.kitchora.Secret";
        out.flags = SECRET_SCHEMA_NONE;
        out.attributes[0] = {"name", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return out;
    }();
    return &s;
}

// Logs the failure's kind only: a GError's message never holds the secret, but it may name the item.
void failed(const char* what, GError* error) {
    if (!error) return;
    engine::log::warn("the desktop secret service could not ", what, " a secret");
    secretLibrary()->errorFree(error);  // an error came from the library, so it is open
}

class DesktopSecretStore final : public SecretStore {
  public:
    std::optional<std::string> read(std::string_view name) const override {
        if (!secretNameAllowed(name) || !reachable()) return std::nullopt;
        const std::string n(name);
        GError* error = nullptr;
        gchar* value = secretLibrary()->lookup(schema(), nullptr, &error, "name", n.c_str(),
                                               static_cast<const char*>(nullptr));
        failed("read", error);
        if (!value) return std::nullopt;
        std::string out(value);
        secretLibrary()->free(value);  // wiped before it is freed
        return out;
    }

    bool write(std::string_view name, std::string_view value) override {
        if (!secretNameAllowed(name) || !reachable()) return false;
        const std::string n(name), v(value), label = "Kitchora " + n;
        GError* error = nullptr;
        const gboolean ok =
            secretLibrary()->store(schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), v.c_str(), nullptr,
                                   &error, "name", n.c_str(), static_cast<const char*>(nullptr));
        failed("store", error);
        return ok != FALSE;
    }

    bool erase(std::string_view name) override {
        if (!secretNameAllowed(name) || !reachable()) return false;
        const std::string n(name);
        GError* error = nullptr;
        secretLibrary()->clear(schema(), nullptr, &error, "name", n.c_str(),
                               static_cast<const char*>(nullptr));
        const bool ok = error == nullptr;
        failed("remove", error);
        return ok;
    }

    [[nodiscard]] bool available() const override { return reachable(); }

  private:
    // One question to the service per store (opening a session proves it answers); the answer holds.
    bool reachable() const {
        if (!asked_) {
            asked_ = true;
            const Secret* api = secretLibrary();
            GError* error = nullptr;
            SecretService* service =
                api ? api->service(SECRET_SERVICE_OPEN_SESSION, nullptr, &error) : nullptr;
            reachable_ = service != nullptr;
            if (service) api->unref(service);
            if (error) api->errorFree(error);
            if (!reachable_)
                engine::log::warn("no desktop secret service answers; the cloud session is not remembered");
        }
        return reachable_;
    }

    mutable bool asked_ = false, reachable_ = false;
};

}  // namespace

std::unique_ptr<SecretStore> openDesktopSecretStore() {
    return std::make_unique<DesktopSecretStore>();
}

}  // namespace platform
