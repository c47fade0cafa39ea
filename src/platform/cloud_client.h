// The game's client of the cloud save service: sign-in, registration, sign-out, user data, display name,
// statistics and account deletion. One FIFO queue per session, one request on the wire at a time, answers
// on the game's thread at poll(). Nothing is sent for a session call while signed out. The session token
// lives only in memory and the secret store.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/http_client.h"
#include "platform/secret_store.h"

namespace platform {

// name "NoAnswer" (no answer came), "BadAnswer" (not the service's JSON), "NotSignedIn" (nothing was
// sent), or the service's own error name and code.
struct CloudError {
    int code = 0;
    std::string name;
    std::string message;
};

struct CloudAnswer {
    bool ok = false;
    CloudError error;
    nlohmann::json body;
};

using CloudUserData = std::map<std::string, std::string>;

class CloudClient {
  public:
    using Done = std::function<void(const CloudAnswer&)>;
    using DataDone = std::function<void(const CloudAnswer&, const CloudUserData&)>;

    // A remembered session in secrets is taken up again (and refreshed first). secrets may be null.
    CloudClient(std::unique_ptr<HttpClient> http, std::string serverUrl, SecretStore* secrets);
    ~CloudClient();
    CloudClient(const CloudClient&) = delete;
    CloudClient& operator=(const CloudClient&) = delete;

    [[nodiscard]] bool signedIn() const noexcept { return !token_.empty(); }
    // The service's identifier of the signed-in player; empty when signed out.
    [[nodiscard]] const std::string& playerId() const noexcept { return playerId_; }

    // Both start a new session on success, ending the one before.
    void signIn(const std::string& email, const std::string& password, Done done);
    void registerPlayer(const std::string& email, const std::string& password, const std::string& username,
                        bool requireBoth, Done done);
    // Forgets the session at once; the service is told to end it. Queued calls of it are dropped.
    void signOut();
    void refresh(Done done = {});

    void updateUserData(const CloudUserData& pairs, Done done = {});
    void getUserData(DataDone done);
    void updateDisplayName(const std::string& name, Done done = {});
    void updateStatistics(const std::vector<std::pair<std::string, int>>& values, Done done = {});
    void deleteAccount(const std::string& password, Done done = {});

    // Once a frame on the game's thread: runs the answers that came and sends the next request.
    void poll();
    // Nothing queued, on the wire or waiting to be answered.
    [[nodiscard]] bool idle() const noexcept { return queue_.empty() && !inFlight_ && ready_.empty(); }

  private:
    enum class Kind { Open, Session, SessionWrite };
    struct Pending {
        Pending(std::string m, std::string p, nlohmann::json b, Kind k,
                std::function<void(const CloudAnswer&)> d)
            : method(std::move(m)), path(std::move(p)), body(std::move(b)), kind(k), done(std::move(d)) {}
        std::string method, path;
        nlohmann::json body;
        Kind kind;
        std::uint64_t session = 0;  // the session it belongs to (Session kinds)
        std::function<void(const CloudAnswer&)> done;
        std::string authorization;  // Open calls that still name a session (the sign-out)
        bool startsSession = false, refreshes = false, endsAccount = false;
    };

    void enqueue(Pending p);
    void dispatch();
    void answered(Pending p, const HttpResponse& r);
    // False when the answer holds no usable session (nothing is changed then).
    [[nodiscard]] bool adopt(const nlohmann::json& body);
    void forget();
    void remember() const;

    std::unique_ptr<HttpClient> http_;
    std::string base_;
    SecretStore* secrets_;
    std::string token_, playerId_;
    std::int64_t lastSeq_ = 0;
    std::int64_t expiresAt_ = 0, lifetime_ = 0;
    std::uint64_t session_ = 0;  // counts sessions; a queued call of an older one is dropped
    bool refreshing_ = false;
    std::deque<Pending> queue_;
    bool inFlight_ = false;
    std::vector<std::pair<std::function<void(const CloudAnswer&)>, CloudAnswer>> ready_;
};

}  // namespace platform
