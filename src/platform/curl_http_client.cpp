// The HTTP client over libcurl: one worker thread with its own handle (connections are kept alive), a
// queue in, a queue out. Only http and https, no redirects, bounded waits.
#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/http_client.h"

namespace platform {
namespace {

constexpr long kConnectSeconds = 5;
constexpr long kTotalSeconds = 20;
constexpr std::size_t kMaxAnswer = 4 * 1024 * 1024;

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
    CurlHttpClient() {
        static std::once_flag global;
        std::call_once(global, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        worker_ = std::thread([this] { work(); });
    }
    ~CurlHttpClient() override {
        {
            std::lock_guard guard(lock_);
            stopping_ = true;
        }
        wake_.notify_all();
        worker_.join();
    }

    void send(HttpRequest request, Done done) override {
        {
            std::lock_guard guard(lock_);
            jobs_.push_back({std::move(request), std::move(done)});
            ++outstanding_;
        }
        wake_.notify_one();
    }

    void deliver() override {
        std::deque<Finished> ready;
        {
            std::lock_guard guard(lock_);
            ready.swap(finished_);
        }
        for (auto& f : ready) {
            --outstanding_;
            if (f.done) f.done(f.response);
        }
    }

    std::size_t outstanding() const override { return outstanding_; }

  private:
    void work() {
        CURL* handle = curl_easy_init();
        while (true) {
            Job job;
            {
                std::unique_lock guard(lock_);
                wake_.wait(guard, [&] { return stopping_ || !jobs_.empty(); });
                if (stopping_) break;
                job = std::move(jobs_.front());
                jobs_.pop_front();
            }
            HttpResponse response =
                handle ? perform(handle, job.request) : HttpResponse{0, {}, "no HTTP handle"};
            std::lock_guard guard(lock_);
            finished_.push_back({std::move(response), std::move(job.done)});
        }
        if (handle) curl_easy_cleanup(handle);
    }

    struct Sink {
        std::string* body;
        std::size_t cap;
    };

    static std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
        auto* sink = static_cast<Sink*>(user);
        const std::size_t n = size * count;
        if (sink->body->size() + n > sink->cap) return 0;  // ends the transfer as a failure
        sink->body->append(data, n);
        return n;
    }

    static int progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlHttpClient*>(user)->stopping_ ? 1 : 0;
    }

    HttpResponse perform(CURL* h, const HttpRequest& r) {
        curl_easy_reset(h);
        HttpResponse out;
        curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
        headers = curl_slist_append(headers, "Accept: application/json");
        if (!r.authorization.empty())
            headers = curl_slist_append(headers, ("Authorization: " + r.authorization).c_str());
        curl_easy_setopt(h, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
        curl_easy_setopt(h, CURLOPT_TIMEOUT, kTotalSeconds);
        curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);
        curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &CurlHttpClient::collect);
        Sink sink{&out.body, r.maxBytes > 0 ? std::min(r.maxBytes, kMaxAnswer) : kMaxAnswer};
        curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
        curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &CurlHttpClient::progress);
        curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
        if (r.method == "POST") {
            curl_easy_setopt(h, CURLOPT_POST, 1L);
            curl_easy_setopt(h, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        } else {
            curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
        }
        const CURLcode rc = curl_easy_perform(h);
        curl_slist_free_all(headers);
        if (rc != CURLE_OK) {
            out.body.clear();
            out.error = curl_easy_strerror(rc);
            return out;
        }
        long status = 0;
        curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &status);
        out.status = static_cast<int>(status);
        return out;
    }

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
