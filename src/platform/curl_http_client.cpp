// The HTTP client over libcurl: one worker thread with its own handle (connections are kept alive), a
// queue in, a queue out. Only http and https, no redirects, bounded waits. libcurl is opened on the first
// client, so a game that stays offline never loads it.
#define CURL_DISABLE_TYPECHECK  // the functions are called through pointers, not by name
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/http_client.h"
#include "platform/shared_library.h"

namespace platform {
namespace {

// Each request goes through send() into jobs_, the worker runs it and puts the response, together
// with its callback, into finished_, and deliver() runs the callback on the thread that calls it.
// One mutex guards both queues; stopping_ and outstanding_ are atomic because they are also read
// without it. Failures take the same path as answers, with the reason in the error text.
// Destroying the client joins the worker, and jobs still queued by then are dropped without their
// callbacks.
constexpr long kConnectSeconds = 5;
constexpr long kTotalSeconds = 20;
constexpr std::size_t kMaxAnswer = 4 * 1024 * 1024;

// The libcurl functions the client calls.
struct Curl {
    // decltype takes each signature from the curl header without needing the symbol at link time.
    decltype(&curl_global_init) globalInit;
    decltype(&curl_easy_init) init;
    decltype(&curl_easy_cleanup) cleanup;
    decltype(&curl_easy_reset) reset;
    decltype(&curl_easy_setopt) setopt;
    decltype(&curl_easy_perform) perform;
    decltype(&curl_easy_getinfo) getinfo;
    decltype(&curl_easy_strerror) strerror;
    decltype(&curl_slist_append) slistAppend;
    decltype(&curl_slist_free_all) slistFreeAll;
};

// Null when the library or one of its functions is missing: every request then fails with a reason.
const Curl* curl() {
    return functionTable<Curl>(
        {"libcurl.so.4", "libcurl-gnutls.so.4"}, "network", [](SharedLibrary& l, Curl& c) {
            // The single & runs every lookup even after one has failed, where && would stop at the
            // first miss.
            const bool found =
                l.find(c.globalInit, "curl_global_init") & l.find(c.init, "curl_easy_init") &
                l.find(c.cleanup, "curl_easy_cleanup") & l.find(c.reset, "curl_easy_reset") &
                l.find(c.setopt, "curl_easy_setopt") & l.find(c.perform, "curl_easy_perform") &
                l.find(c.getinfo, "curl_easy_getinfo") & l.find(c.strerror, "curl_easy_strerror") &
                l.find(c.slistAppend, "curl_slist_append") & l.find(c.slistFreeAll, "curl_slist_free_all");
            // Here && matters: globalInit must not be called through a pointer that was not found.
            return found && c.globalInit(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        });
}

struct Job {
    HttpRequest request;
    HttpClient::Done done;
};

struct Finished {
    HttpResponse response;
    HttpClient::Done done;
};

class CurlHttpClient final : public HttpClient {
  public:
    CurlHttpClient() : curl_(curl()) {
        // Started in the body, when the queues, mutex and flags that work() uses already exist.
        worker_ = std::thread([this] { work(); });
    }
    ~CurlHttpClient() override {
        {
            std::lock_guard guard(lock_);
            // Set under the lock, so the worker cannot miss it between testing its wait condition
            // and going to sleep.
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void send(HttpRequest request, Done done) override {
        {
            std::lock_guard guard(lock_);
            jobs_.push_back({std::move(request), std::move(done)});
            // Counted before the lock is released, so deliver() cannot subtract this job first and
            // wrap the unsigned counter.
            ++outstanding_;
        }
        wake_.notify_one();
    }

    void deliver() override {
        std::deque<Finished> ready;
        {
            std::lock_guard guard(lock_);
            // Swapped out so the callbacks run unlocked: one that calls send() would otherwise
            // lock the same mutex twice. Responses that finish during the loop wait for the next
            // deliver().
            ready.swap(finished_);
        }
        for (auto& f : ready) {
            // Lowered before the callback, which therefore no longer sees its own request in
            // outstanding().
            --outstanding_;
            if (f.done) f.done(f.response);
        }
    }

    std::size_t outstanding() const override { return outstanding_; }

  private:
    void work() {
        CURL* handle = curl_ ? curl_->init() : nullptr;
        while (true) {
            Job job;
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [&] { return stopping_ || !jobs_.empty(); });
                // Stopping wins over queued work, so the destructor does not wait for the rest of
                // the queue.
                if (stopping_) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            // Runs without the lock, so send() and deliver() never wait for the network. Without a
            // handle each job still gets a response.
            HttpResponse response = handle
                                        ? perform(handle, job.request)
                                        : HttpResponse{0, {}, curl_ ? "no HTTP handle" : "no HTTP library"};
            std::lock_guard guard(lock_);
            finished_.push_back({std::move(response), std::move(job.done)});
        }
        if (handle) curl_->cleanup(handle);
    }

    struct Sink {
        std::string* body;
        std::size_t cap;
    };

    // libcurl may call this many times for one body. A chunk is taken whole or refused: with a cap
    // of 100 and 90 bytes stored, 10 more fit and 20 end the transfer.
    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        const std::size_t n = size * count;
        if (sink->body->size() + n > sink->cap) return 0;  // ends the transfer as a failure
        sink->body->append(data, n);
        return n;
    }

    // A nonzero return makes libcurl abort, which lets the destructor join without sitting out the
    // full time limit.
    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlHttpClient*>(user)->stopping_ ? 1 : 0;
    }

    HttpResponse perform(CURL* h, const HttpRequest& r) {
        // Clears the options of the previous request, such as a POST body, but keeps the open
        // connections.
        curl_->reset(h);
        HttpResponse out;
        curl_slist* headers = curl_->slistAppend(nullptr, "Content-Type: application/json");
        headers = curl_->slistAppend(headers, "Accept: application/json");
        if (!r.authorization.empty())
            headers = curl_->slistAppend(headers, ("Authorization: " + r.authorization).c_str());
        curl_->setopt(h, CURLOPT_URL, r.url.c_str());
        curl_->setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_->setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for timeouts, which do not suit a transfer on a worker
        // thread.
        curl_->setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_->setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_->setopt(h, CURLOPT_TIMEOUT, kTotalSeconds);
        curl_->setopt(h, CURLOPT_HTTPHEADER, headers);
        curl_->setopt(h, CURLOPT_WRITEFUNCTION, &CurlHttpClient::collect);
        // A limit of 0 gives the 4194304 byte maximum, 1000 gives 1000, and anything above the
        // maximum is cut to it.
        Sink sink{&out.body, r.maxBytes > 0 ? std::min(r.maxBytes, kMaxAnswer) : kMaxAnswer};
        curl_->setopt(h, CURLOPT_WRITEDATA, &sink);
        // libcurl calls the progress function only when this is off.
        curl_->setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_->setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlHttpClient::progress);
        curl_->setopt(h, CURLOPT_XFERINFODATA, this);
        if (r.method == "POST") {
            curl_->setopt(h, CURLOPT_POST, 1L);
            // libcurl keeps this pointer without copying, so the body must outlive perform(); the
            // job held in work() sees to that. The explicit size lets it contain zero bytes.
            curl_->setopt(h, CURLOPT_POSTFIELDS, r.body.data());
            curl_->setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        } else {
            curl_->setopt(h, CURLOPT_HTTPGET, 1L);
        }
        const CURLcode rc = curl_->perform(h);
        // The list may be freed only after the transfer, as the handle merely points to it.
        curl_->slistFreeAll(headers);
        if (rc != CURLE_OK) {
            // Drops what arrived before the failure, so a partial body is not taken for an answer.
            out.body.clear();
            out.error = curl_->strerror(rc);
            return out;
        }
        // Must be a long, the type libcurl writes here. A 404 also gets this far, with its body
        // kept.
        long status = 0;
        curl_->getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        out.status = static_cast<int>(status);
        return out;
    }

    const Curl* curl_;
    mutable std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::deque<Finished> finished_;
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> outstanding_{0};
    std::thread worker_;
};

}  // namespace

std::unique_ptr<HttpClient> makeCurlHttpClient() {
    return std::make_unique<CurlHttpClient>();
}

}  // namespace platform
