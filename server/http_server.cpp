// The API on libmicrohttpd: event threads read and write every socket; a request whose body is in is
// suspended and handed to a pool, which resumes it with the answer. A sweeper cuts connections whose
// headers or body come too slowly. One log line per request holding its method, path and status only.
#include "server/http_server.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/content_folder.h"
#include "server/log.h"
#include "server/work_pool.h"

namespace cloud {
namespace {

using SteadyClock = std::chrono::steady_clock;

// Where a connection stands, for its deadlines.
enum class Phase { Headers, Body, Working, Sending };

// What sweep needs to know of one open connection. since is where the running deadline started;
// cut marks a socket already shut down, so later sweeps pass over it until MHD reports the
// connection closed and the entry goes.
struct Tracked {
    int fd = -1;
    Phase phase = Phase::Headers;
    SteadyClock::time_point since;
    bool cut = false;
};

// One request from its headers to its answer.
struct Exchange {
    Call call;
    // Set from the announced length, or once the collected body would pass the cap. The body is
    // then missing, so replyTo must not hand the call to the service.
    bool oversized = false;
    // Keeps a later onRequest call for the same request from queueing it a second time.
    bool dispatched = false;
    Reply reply;
    // Stored with release after reply is written and loaded with acquire on the event thread:
    // whoever sees true also sees the whole reply.
    std::atomic<bool> answered{false};
};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string peerAddress(MHD_Connection* c) {
    const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (!info || !info->client_addr) return {};
    // Zero-filled, so an address of another family, which neither branch writes, comes back as an
    // empty string.
    char out[INET6_ADDRSTRLEN] = {};
    const sockaddr* sa = info->client_addr;
    if (sa->sa_family == AF_INET)
        inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(sa)->sin_addr, out, sizeof out);
    else if (sa->sa_family == AF_INET6)
        inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6*>(sa)->sin6_addr, out, sizeof out);
    return out;
}

std::string header(MHD_Connection* c, const char* name) {
    const char* v = MHD_lookup_connection_value(c, MHD_HEADER_KIND, name);
    return v ? v : "";
}

// The player's address: the peer's, or the last hop a trusted proxy names.
std::string addressOf(MHD_Connection* c, const std::string& trustedProxy) {
    const std::string peer = peerAddress(c);
    if (trustedProxy.empty() || peer != trustedProxy) return peer;
    const std::string forwarded = header(c, "X-Forwarded-For");
    const auto comma = forwarded.rfind(',');
    // Only the last entry counts, as earlier ones may have been sent by the client itself. "a, b"
    // gives " b", trimmed below to "b"; an entry of blanks alone becomes empty and falls back to
    // the peer.
    std::string last = comma == std::string::npos ? forwarded : forwarded.substr(comma + 1);
    last.erase(0, last.find_first_not_of(' '));
    last.erase(last.find_last_not_of(' ') + 1);
    return last.empty() ? peer : last;
}

// The Content-Length the client announces; 0 when none, the most when it cannot be read.
std::size_t declaredLength(MHD_Connection* c) {
    const std::string text = header(c, "Content-Length");
    std::size_t n = 0;
    for (char d : text) {
        // The bound is tested before the multiplication: n is at most 2^40 there, so n * 10 + 9
        // stays far below the 64-bit limit. "12x" or an overlong number returns the largest
        // size_t, which onRequest then finds above its cap.
        if (d < '0' || d > '9' || n > (std::size_t{1} << 40)) return static_cast<std::size_t>(-1);
        n = n * 10 + static_cast<std::size_t>(d - '0');
    }
    return n;
}

// The library tells of every refused or cut connection: under a flood, a few lines a second and a count.
void logFromLibrary(void*, const char* format, va_list args) {
    constexpr int kPerSecond = 5;
    static std::mutex lock;
    static std::int64_t second = 0;
    static int inSecond = 0, dropped = 0;
    const std::int64_t now =
        std::chrono::duration_cast<std::chrono::seconds>(SteadyClock::now().time_since_epoch()).count();
    int droppedBefore = 0;
    {
        std::lock_guard guard(lock);
        if (now != second) {
            second = now;
            inSecond = 0;
            // The count is handed over by the first message of a later second. Eight messages
            // within one second print five and leave dropped at 3; the next second's first message
            // reports those 3.
            droppedBefore = std::exchange(dropped, 0);
        }
        if (++inSecond > kPerSecond) {
            ++dropped;
            return;
        }
    }
    // Printed after the guard is gone, so a slow log sink does not make other threads wait for
    // this lock.
    if (droppedBefore) log::line("http: ", droppedBefore, " more messages of the HTTP library left out");
    char text[512];
    std::vsnprintf(text, sizeof text, format, args);
    log::line("http: ", text);
}

}  // namespace

struct HttpServer::Impl {
    // The pools are built from the options member, not from o, which has been moved from; options
    // must therefore stay declared before them. hardware_concurrency may return 0, hence the floor
    // of one thread.
    Impl(Service& s, ServerOptions o)
        : service(s),
          options(std::move(o)),
          requests(options.threads),
          // Hashing takes every core it is given: below the data calls, so they still get theirs.
          hashing(options.hashThreads > 0
                      ? options.hashThreads
                      : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
                  5) {
        if (!options.contentFolder.empty()) content.emplace(options.contentFolder);
    }

    // Held by reference: the service must outlive the server.
    Service& service;
    ServerOptions options;
    std::optional<ContentFolder> content;
    // PEM text, empty without HTTPS. run gives MHD pointers into these strings, so they must not
    // change while the daemon runs.
    std::string certificate, key;
    // Set by bind, and -1 while there is nothing to close. run resets it once MHD has closed the
    // socket; otherwise the destructor closes it.
    int listenFd = -1;
    MHD_Daemon* daemon = nullptr;
    WorkPool requests, hashing;

    // Guards stopping and closing. dispatch takes trackLock (through setPhase) while holding this
    // one, so code holding trackLock must never take this lock.
    std::mutex lock;
    std::condition_variable wake;
    // stop sets stopping; run answers it by setting closing, after which dispatch pushes nothing
    // more to the pools.
    bool stopping = false, closing = false;

    std::mutex trackLock;
    // Filled and emptied by onConnection, and guarded by trackLock because the event threads and
    // the sweeping thread all use it.
    std::unordered_map<MHD_Connection*, Tracked> tracked;

    void setPhase(MHD_Connection* c, Phase phase) {
        std::lock_guard guard(trackLock);
        auto it = tracked.find(c);
        if (it == tracked.end()) return;
        // A request's deadline runs from its first byte's wait, through its body.
        if (phase != Phase::Body) it->second.since = SteadyClock::now();
        it->second.phase = phase;
    }

    // Cuts the connections past their deadline; MHD then sees them end and cleans up.
    void sweep() {
        const auto now = SteadyClock::now();
        const auto headers = std::chrono::seconds(options.headerSeconds);
        const auto whole = std::chrono::seconds(options.requestSeconds);
        std::lock_guard guard(trackLock);
        for (auto& [connection, t] : tracked) {
            // A Working connection is waiting for the pools, not for its client, so no deadline
            // applies to it.
            if (t.cut || t.fd < 0 || t.phase == Phase::Working) continue;
            // Entering Body does not restart the clock. With the defaults of 10 and 30 seconds,
            // headers complete after 8 seconds leave 22 for the body.
            const auto limit = t.phase == Phase::Headers ? headers : whole;
            if (now - t.since > limit) {
                // Shut down, not closed: the descriptor still belongs to MHD, and closing it here
                // could let its number be reused while MHD still works with it.
                shutdown(t.fd, SHUT_RDWR);
                t.cut = true;
            }
        }
    }

    static void onConnection(void* cls, MHD_Connection* c, void**, MHD_ConnectionNotificationCode code) {
        auto* self = static_cast<Impl*>(cls);
        std::lock_guard guard(self->trackLock);
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* info = MHD_get_connection_info(c, MHD_CONNECTION_INFO_CONNECTION_FD);
            self->tracked[c] = Tracked{info ? info->connect_fd : -1, Phase::Headers, SteadyClock::now()};
        } else {
            // Erased under trackLock, so a sweep is either done with this descriptor or no longer
            // finds it.
            self->tracked.erase(c);
        }
    }

    static void onCompleted(void* cls, MHD_Connection* c, void** slot, MHD_RequestTerminationCode) {
        // Frees the Exchange that the first onRequest call made, whether the request was answered
        // or broken off; a null slot is harmless to delete.
        delete static_cast<Exchange*>(*slot);
        *slot = nullptr;
        // Restarts the clock, since a kept-alive connection now waits for the headers of its next
        // request.
        static_cast<Impl*>(cls)->setPhase(c, Phase::Headers);
    }

    MHD_Result answer(MHD_Connection* c, const Call& call, const Reply& reply) {
        // MHD copies the body, so the response does not depend on reply, which is freed with the
        // Exchange.
        MHD_Response* r = MHD_create_response_from_buffer(
            reply.body.size(), const_cast<char*>(reply.body.data()), MHD_RESPMEM_MUST_COPY);
        if (!r) return MHD_NO;
        MHD_add_response_header(r, "Content-Type", reply.contentType.c_str());
        MHD_add_response_header(r, "Cache-Control", "no-store");
        if (reply.retryAfter > 0)
            MHD_add_response_header(r, "Retry-After", std::to_string(reply.retryAfter).c_str());
        const MHD_Result queued = MHD_queue_response(c, static_cast<unsigned>(reply.status), r);
        // Drops only this function's reference; a queued response keeps its own until it has been
        // sent.
        MHD_destroy_response(r);
        setPhase(c, Phase::Sending);
        log::line(call.method, ' ', call.path, ' ', reply.status);
        return queued;
    }

    Reply replyTo(const Exchange& ex) {
        // Checked first because the body was not kept. After that the content folder gets its
        // turn, and a path outside its prefix falls through to the service.
        if (ex.oversized) return service.tooLarge();
        if (content)
            if (auto file = content->serve(ex.call)) return std::move(*file);
        return service.handle(ex.call);
    }

    void dispatch(MHD_Connection* c, Exchange* ex) {
        {
            // Held from the test of closing until the push is done. run sets closing under the
            // same lock before it drains the pools, so no job can slip in behind the drain.
            std::lock_guard guard(lock);
            if (!closing) {
                ex->dispatched = true;
                setPhase(c, Phase::Working);
                // Must come before the push: a quick worker could otherwise resume the connection
                // before it was suspended.
                MHD_suspend_connection(c);
                WorkPool& pool = Service::hashesPassword(ex->call) ? hashing : requests;
                pool.push([this, c, ex] {
                    ex->reply = replyTo(*ex);
                    ex->answered.store(true, std::memory_order_release);
                    // The exchange is MHD's again from here.
                    MHD_resume_connection(c);
                });
                return;
            }
        }
        // Stopping: the pools are gone, so answer here.
        ex->dispatched = true;
        // Nothing is suspended on this path. onRequest finds answered set as soon as dispatch
        // returns and queues the reply in the same call.
        ex->reply = replyTo(*ex);
        ex->answered.store(true, std::memory_order_release);
    }

    // MHD calls this several times for one request: first with the headers alone, then for each
    // piece of the body, then with a size of 0 at the end. slot carries the Exchange from call to
    // call. The final call dispatches and returns without a reply while the connection is
    // suspended; once a worker resumes it, MHD calls again, and that call finds answered set and
    // sends the reply.
    static MHD_Result onRequest(void* cls, MHD_Connection* c, const char* url, const char* method,
                                const char*, const char* data, size_t* size, void** slot) {
        auto* self = static_cast<Impl*>(cls);
        auto* ex = static_cast<Exchange*>(*slot);
        const std::size_t cap = self->service.config().maxBodyBytes;
        if (!ex) {
            ex = new Exchange;
            *slot = ex;
            ex->call.method = method;
            ex->call.path = url;
            ex->call.authorization = header(c, "Authorization");
            ex->call.address = addressOf(c, self->options.trustedProxy);
            // Deciding on the announced length means that no part of a body known to be too large
            // is stored.
            ex->oversized = declaredLength(c) > cap;
            self->setPhase(c, Phase::Body);
            return MHD_YES;
        }
        // Pieces of an oversized body are consumed as well, by setting *size to 0, so that the
        // request reaches its end and gets its reply.
        if (*size > 0) {
            // With a cap of 100 and 90 bytes collected, a piece of 10 still fits; a piece of 20
            // would make 110 and marks the request oversized.
            if (!ex->oversized && ex->call.body.size() + *size <= cap) {
                ex->call.body.append(data, *size);
            } else if (!ex->oversized) {
                ex->oversized = true;
                // Swapping with an empty string gives the memory back at once; clear() would
                // usually keep the capacity.
                std::string().swap(ex->call.body);
            }
            *size = 0;
            return MHD_YES;
        }
        if (!ex->dispatched) self->dispatch(c, ex);
        if (!ex->answered.load(std::memory_order_acquire)) return MHD_YES;
        return self->answer(c, ex->call, ex->reply);
    }
};

HttpServer::HttpServer(Service& service, ServerOptions options)
    : impl_(std::make_unique<Impl>(service, std::move(options))) {
    const ServerOptions& o = impl_->options;
    // The files are read here so that an unreadable one throws before bind opens a socket.
    if (!o.certificateFile.empty() && !o.keyFile.empty()) {
        if (MHD_is_feature_supported(MHD_FEATURE_TLS) != MHD_YES)
            throw std::runtime_error("this libmicrohttpd has no HTTPS");
        impl_->certificate = readFile(o.certificateFile);
        impl_->key = readFile(o.keyFile);
    }
}

HttpServer::~HttpServer() {
    // stop only raises a flag and does not wait, so run must already have returned when the server
    // is destroyed.
    stop();
    if (impl_->listenFd >= 0) close(impl_->listenFd);
}

int HttpServer::bind() {
    const ServerOptions& o = impl_->options;
    std::string host = o.host;
    // Brackets set an IPv6 host apart from the port; getaddrinfo wants the address without them.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE;
    addrinfo* found = nullptr;
    const std::string where = o.host + ":" + std::to_string(o.port);
    if (getaddrinfo(host.c_str(), std::to_string(o.port).c_str(), &hints, &found) != 0 || !found)
        throw std::runtime_error("cannot listen on " + where + ": unknown address");
    int fd = -1;
    // Takes the first address that can be bound and listened on; one that fails is closed and the
    // next is tried.
    for (addrinfo* a = found; a && fd < 0; a = a->ai_next) {
        fd = socket(a->ai_family, a->ai_socktype | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int on = 1;
        setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || listen(fd, 1024) != 0) {
            close(fd);
            fd = -1;
        }
    }
    freeaddrinfo(found);
    if (fd < 0) throw std::runtime_error("cannot listen on " + where);
    sockaddr_storage bound{};
    socklen_t length = sizeof bound;
    // Asks the system for the port in use, as port 0 in the options leaves the choice to it.
    getsockname(fd, reinterpret_cast<sockaddr*>(&bound), &length);
    impl_->listenFd = fd;
    return ntohs(bound.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&bound)->sin6_port
                                             : reinterpret_cast<sockaddr_in*>(&bound)->sin_port);
}

bool HttpServer::run() {
    Impl& s = *impl_;
    {
        std::lock_guard guard(s.lock);
        // A stop that came before run counts as success; a missing bind returns false.
        if (s.stopping || s.listenFd < 0) return s.stopping;
    }
    const ServerOptions& o = s.options;
    const bool tls = !s.certificate.empty();
    // The logger first, so that no message of the library goes past it.
    std::vector<MHD_OptionItem> items = {
        {MHD_OPTION_EXTERNAL_LOGGER, reinterpret_cast<intptr_t>(&logFromLibrary), nullptr},
        {MHD_OPTION_LISTEN_SOCKET, s.listenFd, nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, o.eventThreads > 0 ? o.eventThreads : 1, nullptr},
        {MHD_OPTION_CONNECTION_LIMIT, o.maxConnections, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, o.idleSeconds, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, 32 * 1024, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Impl::onCompleted), &s},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&Impl::onConnection), &s},
    };
    // Behind a proxy every connection is the proxy's: the proxy caps them per player.
    if (o.trustedProxy.empty())
        items.push_back({MHD_OPTION_PER_IP_CONNECTION_LIMIT, o.connectionsPerAddress, nullptr});
    if (tls) {
        items.push_back({MHD_OPTION_HTTPS_MEM_CERT, 0, const_cast<char*>(s.certificate.c_str())});
        items.push_back({MHD_OPTION_HTTPS_MEM_KEY, 0, const_cast<char*>(s.key.c_str())});
    }
    items.push_back({MHD_OPTION_END, 0, nullptr});
    const unsigned flags = MHD_USE_EPOLL_INTERNAL_THREAD | MHD_ALLOW_SUSPEND_RESUME | MHD_USE_ERROR_LOG |
                           (tls ? MHD_USE_TLS : 0);
    // The port argument is 0 because the socket from bind is passed in the options instead.
    s.daemon = MHD_start_daemon(flags, 0, nullptr, nullptr, &Impl::onRequest, &s, MHD_OPTION_ARRAY,
                                items.data(), MHD_OPTION_END);
    if (!s.daemon) {
        log::line("cannot serve: the HTTP daemon did not start");
        return false;
    }
    {
        std::unique_lock guard(s.lock);
        while (!s.stopping) {
            // Wakes at least about four times a second to sweep, and at once when stop notifies.
            s.wake.wait_for(guard, std::chrono::milliseconds(250));
            // Released during the sweep so that dispatch and stop need not wait for it.
            guard.unlock();
            s.sweep();
            guard.lock();
        }
        s.closing = true;
    }
    // The queued calls answer and resume their connections before the daemon ends (it may not end with
    // one suspended); calls that come in meanwhile are answered on the event threads.
    s.requests.drain();
    s.hashing.drain();
    MHD_stop_daemon(s.daemon);  // closes the listening socket too
    s.daemon = nullptr;
    // Cleared so that the destructor does not close a number the system may have given to
    // something else.
    s.listenFd = -1;
    return true;
}

void HttpServer::stop() {
    {
        std::lock_guard guard(impl_->lock);
        // The flag is never reset: a stopped server does not serve again.
        impl_->stopping = true;
    }
    impl_->wake.notify_all();
}

}  // namespace cloud
