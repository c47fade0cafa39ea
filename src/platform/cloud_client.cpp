// The cloud client's queue: calls wait their turn, a session's writes carry rising sequence numbers, a
// session the service no longer knows signs the player out, and a session past half its life is renewed.
#include "platform/cloud_client.h"

#include <chrono>

#include "engine/log.h"

namespace platform {
namespace {

using nlohmann::json;

// Public calls become queued requests: enqueue() refuses session calls while signed out,
// dispatch() sends the front one, and answered() updates the session, runs the callback and sends
// the next. A session counter, stamped on requests as they are queued and raised when a session is
// adopted or forgotten, shows which calls and answers belong to an older session. Refusals made
// without sending wait in a list until poll(), so their callbacks do not run inside the call that
// was refused.
constexpr const char* kSecret = "cloud-session";

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

CloudAnswer failure(std::string name, std::string message = {}) {
    CloudAnswer a;
    a.error.name = std::move(name);
    a.error.message = std::move(message);
    return a;
}

// Turns a response into an answer without throwing on malformed content: parsing reports failure
// as a discarded value, and fields are checked for their type before they are read. Status 0
// stands for no answer, with the transport's own text as the message.
CloudAnswer read(const HttpResponse& r) {
    if (r.status == 0) return failure("NoAnswer", r.error);
    json body = json::parse(r.body, nullptr, false);
    if (body.is_discarded() || !body.is_object())
        return failure("BadAnswer", "the answer is not a JSON object");
    if (r.status == 200) return {true, {}, std::move(body)};
    const auto error = body.find("error");
    if (error == body.end() || !error->is_object())
        return failure("BadAnswer", "HTTP " + std::to_string(r.status));
    CloudAnswer a;
    const auto code = error->find("code");
    a.error.code = code != error->end() && code->is_number_integer() ? code->get<int>() : 0;
    // The type is tested through a json default first, because value() with a string default
    // throws when the field holds another type. A numeric name thus becomes "BadAnswer".
    a.error.name =
        error->value("name", json("BadAnswer")).is_string() ? error->value("name", "BadAnswer") : "BadAnswer";
    a.error.message = error->value("message", json("")).is_string() ? error->value("message", "") : "";
    return a;
}

}  // namespace

CloudClient::CloudClient(std::unique_ptr<HttpClient> http, std::string serverUrl, SecretStore* secrets)
    : http_(std::move(http)), base_(std::move(serverUrl)), secrets_(secrets) {
    while (!base_.empty() && base_.back() == '/') base_.pop_back();
    if (!secrets_) return;
    const auto saved = secrets_->read(kSecret);
    if (!saved) return;
    const json j = json::parse(*saved, nullptr, false);
    // The object test comes first because value() throws on anything else. Unusable content is
    // erased so that the next start does not meet it again.
    if (!j.is_object() || !j.value("token", json()).is_string() || !j.value("playerId", json()).is_string()) {
        engine::log::warn("the remembered cloud session is unreadable; signed out");
        secrets_->erase(kSecret);
        return;
    }
    token_ = j["token"];
    playerId_ = j["playerId"];
    session_ = 1;
    // The service says where this session's writes stand.
    refresh();
}

CloudClient::~CloudClient() {
    // Declared first, http_ would otherwise be destroyed last, after the queue and session fields
    // that its answer handlers reach through this.
    http_.reset();
}

void CloudClient::signIn(const std::string& email, const std::string& password, Done done) {
    Pending p{"POST", "/v1/sign-in", {{"email", email}, {"password", password}}, Kind::Open, std::move(done)};
    // The present session, if there is one, stays in force until answered() adopts the new one, so
    // a failed sign-in leaves it as it was.
    p.startsSession = true;
    enqueue(std::move(p));
}

void CloudClient::registerPlayer(const std::string& email, const std::string& password,
                                 const std::string& username, bool requireBoth, Done done) {
    json body = {{"email", email}, {"password", password}, {"requireBoth", requireBoth}};
    if (!username.empty()) body["username"] = username;
    Pending p{"POST", "/v1/register", std::move(body), Kind::Open, std::move(done)};
    p.startsSession = true;
    enqueue(std::move(p));
}

void CloudClient::signOut() {
    if (!signedIn()) return;
    Pending p{"POST", "/v1/sign-out", json::object(), Kind::Open, {}};
    // The header is built before forget() clears the token. As an Open call the sign-out passes
    // the session checks, while calls still queued for the old session get "NotSignedIn" when they
    // reach the front.
    p.authorization = "Bearer " + token_;
    forget();
    enqueue(std::move(p));
}

void CloudClient::refresh(Done done) {
    Pending p{"POST", "/v1/session/refresh", json::object(), Kind::Session, std::move(done)};
    p.refreshes = true;
    // Set before enqueue(), which clears it again if the call is refused; the other order would
    // leave it set and stop the timed renewal.
    refreshing_ = true;
    enqueue(std::move(p));
}

void CloudClient::updateUserData(const CloudUserData& pairs, Done done) {
    enqueue(Pending("POST", "/v1/user-data", {{"data", pairs}}, Kind::SessionWrite, std::move(done)));
}

void CloudClient::getUserData(DataDone done) {
    enqueue(Pending("GET", "/v1/user-data", json(), Kind::Session,
                    [done = std::move(done)](const CloudAnswer& a) {
                        CloudUserData data;
                        CloudAnswer out = a;
                        // A failed answer may carry a null body, on which find() gives the end;
                        // the iterator is used further only when the answer is ok.
                        const auto d = a.body.find("data");
                        if (a.ok && (d == a.body.end() || !d->is_object()))
                            out = failure("BadAnswer", "no user data");
                        if (out.ok) {
                            // Values that are not strings are passed over. After a failure the
                            // callback still runs, with an empty map.
                            for (const auto& [k, v] : d->items())
                                if (v.is_string()) data.emplace(k, v.get<std::string>());
                        }
                        if (done) done(out, data);
                    }));
}

void CloudClient::updateDisplayName(const std::string& name, Done done) {
    enqueue(
        Pending("POST", "/v1/display-name", {{"displayName", name}}, Kind::SessionWrite, std::move(done)));
}

void CloudClient::updateStatistics(const std::vector<std::pair<std::string, int>>& values, Done done) {
    json list = json::array();
    for (const auto& [name, value] : values) list.push_back({{"name", name}, {"value", value}});
    enqueue(Pending("POST", "/v1/statistics", {{"statistics", list}}, Kind::SessionWrite, std::move(done)));
}

void CloudClient::deleteAccount(const std::string& password, Done done) {
    Pending p{"POST", "/v1/account/delete", {{"password", password}}, Kind::Session, std::move(done)};
    // The session is forgotten only once the service confirms; a wrong password leaves the player
    // signed in.
    p.endsAccount = true;
    enqueue(std::move(p));
}

void CloudClient::enqueue(Pending p) {
    if (p.kind != Kind::Open && !signedIn()) {
        if (p.refreshes) refreshing_ = false;
        ready_.emplace_back(std::move(p.done), failure("NotSignedIn"));
        return;
    }
    // The stamp lets dispatch() and answered() notice that the session changed while the call
    // waited or was on the wire.
    p.session = session_;
    queue_.push_back(std::move(p));
    dispatch();
}

void CloudClient::dispatch() {
    while (!inFlight_ && !queue_.empty()) {
        Pending p = std::move(queue_.front());
        queue_.pop_front();
        // Checked again here, since the session may have ended after the call was queued. The loop
        // goes on, so one pass clears a run of stale calls.
        if (p.kind != Kind::Open && (p.session != session_ || !signedIn())) {
            if (p.refreshes) refreshing_ = false;
            ready_.emplace_back(std::move(p.done), failure("NotSignedIn"));
            continue;
        }
        HttpRequest r;
        r.method = p.method;
        r.url = base_ + p.path;
        // The token is read at sending time, so a call queued behind a refresh uses the renewed
        // one.
        r.authorization = p.kind == Kind::Open ? p.authorization : "Bearer " + token_;
        // Numbered on sending, not on queueing: dropped calls use up no number, and a refresh
        // ahead in the queue can raise the count first. After 7 the next write carries 8.
        if (p.kind == Kind::SessionWrite) p.body["seq"] = ++lastSeq_;
        if (p.method == "POST") r.body = p.body.dump();
        // The password and the request are not needed once sent.
        p.body = json();
        // Set before send(), so that an answer given during the call can clear it; set afterwards,
        // it would stay true and block the queue.
        inFlight_ = true;
        http_->send(std::move(r), [this, p = std::move(p)](const HttpResponse& response) mutable {
            answered(std::move(p), response);
        });
    }
}

void CloudClient::answered(Pending p, const HttpResponse& r) {
    inFlight_ = false;
    CloudAnswer a = read(r);
    // Taken before adopt() raises the counter. A late answer of an older session still reaches its
    // callback but must not change the present session.
    const bool current = p.kind == Kind::Open || p.session == session_;
    // A sign-in that gives no session to keep has not signed anyone in, whatever its status said.
    if (a.ok && p.startsSession && !adopt(a.body))
        a = failure("BadAnswer", "the answer holds no usable session");
    if (p.refreshes) refreshing_ = false;
    if (current && a.ok && p.refreshes) {
        const auto token = a.body.find("sessionToken");
        if (token != a.body.end() && token->is_string()) {
            token_ = token->get<std::string>();
            lifetime_ =
                a.body.value("expiresIn", json(0)).is_number_integer() ? a.body.value("expiresIn", 0LL) : 0;
            expiresAt_ = nowSeconds() + lifetime_;
            const auto seq = a.body.find("lastSeq");
            // The count never goes down: with 9 here, a reported 7 keeps 9, while a reported 12
            // makes the next write 13.
            if (seq != a.body.end() && seq->is_number_integer())
                lastSeq_ = std::max(lastSeq_, seq->get<std::int64_t>());
            remember();
        }
    }
    if (current && p.kind != Kind::Open && signedIn()) {
        if (a.error.name == "NotAuthenticated") {
            engine::log::warn("the cloud session has ended; signed out");
            forget();
        } else if (a.ok && p.endsAccount) {
            forget();
        }
    }
    // Runs after the session fields are settled, so the callback sees the outcome in signedIn()
    // and may queue further calls.
    if (p.done) p.done(a);
    dispatch();
}

bool CloudClient::adopt(const json& body) {
    const auto token = body.find("sessionToken");
    const auto player = body.find("playerId");
    const auto usable = [&](json::const_iterator it) {
        return it != body.end() && it->is_string() && !it->get_ref<const std::string&>().empty();
    };
    // Both fields are checked before anything changes; forget() then resets the write count to 0,
    // so the new session's first write carries 1.
    if (!usable(token) || !usable(player)) return false;
    forget();
    token_ = token->get<std::string>();
    playerId_ = player->get<std::string>();
    lifetime_ = body.value("expiresIn", json(0)).is_number_integer() ? body.value("expiresIn", 0LL) : 0;
    expiresAt_ = nowSeconds() + lifetime_;
    remember();
    return true;
}

void CloudClient::forget() {
    const bool had = signedIn();
    token_.clear();
    playerId_.clear();
    lastSeq_ = 0;
    lifetime_ = expiresAt_ = 0;
    ++session_;
    if (had && secrets_) secrets_->erase(kSecret);
}

// The lifetime is not stored, so a session taken up at the next start has no timed renewal until
// the constructor's refresh is answered.
void CloudClient::remember() const {
    // A store that cannot remember has said so once already.
    if (!secrets_ || !secrets_->available()) return;
    if (!secrets_->write(kSecret, json{{"playerId", playerId_}, {"token", token_}}.dump()))
        engine::log::warn("the cloud session cannot be remembered; the next start signs in again");
}

void CloudClient::poll() {
    // Moved out first, because a callback may queue a call that is refused and added to ready_; it
    // then waits for the next poll instead of disturbing this loop.
    auto ready = std::move(ready_);
    ready_.clear();
    for (auto& [done, answer] : ready)
        if (done) done(answer);
    http_->deliver();
    // A lifetime of 3600 ending at second 10000 is renewed from second 8201 on. A lifetime of 0
    // means none was given, and refreshing_ keeps a second renewal from being queued while one is
    // pending.
    if (signedIn() && !refreshing_ && lifetime_ > 0 && nowSeconds() > expiresAt_ - lifetime_ / 2) refresh();
    dispatch();
}

}  // namespace platform
