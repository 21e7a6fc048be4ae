/*
 * Runs HTTP transfers on one thread. start and cancel only queue commands under the mutex and wake
 * the thread; run takes them, drives curl, and turns each completed transfer into an "ended" event
 * before dropping it. Curl's callbacks run on that same thread, inside curl_multi_perform, so a
 * Transfer and active_ need no lock. The mutex guards the command lists, the cancel counters and
 * stop_.
 */
#include "engine/net/curl_worker.h"

#include "engine/net/blocking_get.h"
#include "engine/net/download_file.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <mutex>

namespace eng {

namespace {

// Shared by all workers, so that global curl setup happens once per process.
std::once_flag curlInitOnce;

bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string trimLineEnd(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ')) s.remove_suffix(1);
    return std::string(s);
}

} // namespace

// One transfer and what curl's callbacks need. Curl keeps raw pointers to this object and to its
// error buffer, so it stays at one heap address until the easy handle is gone.
struct CurlWorker::Transfer {
    TransferSpec spec;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::unique_ptr<DownloadFile> file;
    DeliveryQueue<NetworkEvent>* out = nullptr;
    std::string body;
    HttpHeaders headers;
    std::int64_t received = 0;
    bool began = false;
    // A failure on the file's side; curl itself would report only a write error.
    std::string localError;
    // Starting at -1 makes the first progress call, even with 0 bytes moved, count as a change and
    // start the stall clock.
    curl_off_t lastBytes = -1;  // for the stall check, on curl's own transfer clock
    curl_off_t lastChangeUs = 0;
    bool stalled = false;
    // A hold the server says it makes (headers X-Hold-After-Bytes, X-Hold-Ms): the headless
    // host lets virtual time run through it.
    std::int64_t holdAfterBytes = 0;
    long holdMs = 0;
    bool holdReported = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The handle goes first because curl does not copy the header list it was given.
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    NetworkEvent event(const char* phase) const {
        NetworkEvent e;
        e.handle = spec.handle;
        e.url = spec.url;
        e.phase = phase;
        long code = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
        e.status = static_cast<int>(code);
        // Curl leaves the length at -1 when the server does not announce one.
        curl_off_t length = -1;
        curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        e.bytesEstimated = length;
        e.bytesTransferred = received;
        return e;
    }

    void reportBegan() {
        // Reached from each piece of a download and again from finish, but reported once.
        if (began) return;
        began = true;
        out->push(event("began"));
    }

    void reportProgress() {
        HttpHandle h = spec.handle;
        // The two tests let the queue recognise this transfer's events and, among them, progress
        // reports.
        out->pushMerging(
            event("progress"), [h](const NetworkEvent& e) { return e.handle == h; },
            [](const NetworkEvent& e) { return e.phase == "progress"; });
    }

    void reportHoldOnceReached() {
        // With X-Hold-Ms 500 and no byte count, the hold is reported at the end of the headers, as
        // 0 >= 0. With a count of 1000 it waits for the piece that brings received to 1000 or
        // more.
        if (holdMs <= 0 || holdReported || received < holdAfterBytes) return;
        holdReported = true;
        NetworkEvent e = event("held");
        e.holdMs = holdMs;
        out->push(std::move(e));
    }

    void noteHoldHeader(std::string_view name, const std::string& value) {
        long long n = 0;
        // Text that does not start with a number is ignored, and so are negative values; "250ms"
        // reads as 250.
        if (std::from_chars(value.data(), value.data() + value.size(), n).ec != std::errc{} || n < 0) return;
        if (sameText(name, "X-Hold-After-Bytes")) holdAfterBytes = n;
        if (sameText(name, "X-Hold-Ms")) holdMs = static_cast<long>(n);
    }

    // Curl calls this once for each header line, including the status line and the blank line that
    // ends the headers.
    static size_t onHeader(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            t->headers.clear();  // a new answer (after a redirect or a 100 Continue)
            t->holdAfterBytes = 0;
            t->holdMs = 0;
        } else if (auto colon = line.find(':'); colon != std::string_view::npos) {
            std::string_view value = line.substr(colon + 1);
            while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
            t->headers.emplace_back(std::string(line.substr(0, colon)), trimLineEnd(value));
            t->noteHoldHeader(line.substr(0, colon), t->headers.back().second);
        } else if (trimLineEnd(line).empty()) {
            t->reportHoldOnceReached();  // the headers' end: a hold of the whole body starts here
        }
        return size * count;
    }

    // Called at least once a second while the transfer lives.
    static int onProgress(void* self, curl_off_t, curl_off_t down, curl_off_t, curl_off_t up) {
        auto* t = static_cast<Transfer*>(self);
        curl_off_t nowUs = 0;
        curl_easy_getinfo(t->easy, CURLINFO_TOTAL_TIME_T, &nowUs);
        // Both directions are summed, so a slow upload that still moves does not count as stalled.
        if (down + up != t->lastBytes) {
            t->lastBytes = down + up;
            t->lastChangeUs = nowUs;
            return 0;
        }
        // Curl's clock is in microseconds: a stallMs of 5000 aborts once the byte count has stood
        // still for more than 5,000,000.
        if (nowUs - t->lastChangeUs <= static_cast<curl_off_t>(t->spec.options.timeouts.stallMs) * 1000) return 0;
        t->stalled = true;
        return 1;  // curl aborts the transfer
    }

    static size_t onBody(char* data, size_t size, size_t count, void* self) {
        auto* t = static_cast<Transfer*>(self);
        std::string_view bytes(data, size * count);
        // Without a file the body is collected for the "ended" event, and no "began" or "progress"
        // is sent.
        if (!t->file) {
            t->body.append(bytes);
            t->received += static_cast<std::int64_t>(bytes.size());
            t->reportHoldOnceReached();
            return bytes.size();
        }
        t->reportBegan();
        if (!t->file->append(bytes)) {
            t->localError = t->file->error();
            return 0;  // curl stops with a write error
        }
        // Counted only after the file has accepted the bytes, so progress never includes a piece
        // that failed.
        t->received += static_cast<std::int64_t>(bytes.size());
        t->reportProgress();
        t->reportHoldOnceReached();
        return bytes.size();
    }
};

CurlWorker::CurlWorker(DeliveryQueue<NetworkEvent>& out) : out_(out) {
    std::call_once(curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    multi_ = curl_multi_init();
    // Started last, because run uses multi_ at once.
    thread_ = std::thread([this] { run(); });
}

CurlWorker::~CurlWorker() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // After the join nothing else touches active_. The handles must then leave the multi handle
    // before they are freed, and the multi handle is cleaned up last.
    thread_.join();
    for (auto& t : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    active_.clear();
    curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void CurlWorker::start(TransferSpec spec) {
    {
        std::lock_guard lock(mutex_);
        toStart_.push_back(std::move(spec));
    }
    // Without the wake-up, the new transfer could wait up to a second for the poll to end.
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void CurlWorker::cancel(HttpHandle handle) {
    std::unique_lock lock(mutex_);
    toCancel_.push_back(handle);
    // The ticket tells this cancel from earlier ones: if four were asked before, it waits until
    // five are taken. Waiting releases the mutex, which the worker needs to take the command.
    const std::uint64_t ticket = ++cancelsAsked_;
    curl_multi_wakeup(static_cast<CURLM*>(multi_));
    // The worker wakes at once; the bound only guards against a worker that has stopped.
    cancelsDone_.wait_for(lock, std::chrono::seconds(2), [&] { return stop_ || cancelsTaken_ >= ticket; });
}

void CurlWorker::run() {
    auto* multi = static_cast<CURLM*>(multi_);
    for (;;) {
        bool stop = false;
        takeCommands(stop);
        if (stop) return;
        int running = 0;
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Transfer* t = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
            // Copied now because the message is no longer valid once drop removes its handle.
            int result = msg->data.result;
            finish(*t, result);
            // The handle is passed by value, so it outlives the Transfer that drop destroys.
            drop(t->spec.handle);
        }
        // Sleeps until there is network activity, a curl timer or a wake-up, for at most a second.
        // A wake-up sent before the poll begins is not lost; the poll then returns at once.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

void CurlWorker::takeCommands(bool& stop) {
    std::vector<TransferSpec> starts;
    std::vector<HttpHandle> cancels;
    std::uint64_t taken = 0;
    {
        // The lists are swapped out so that files and curl are handled without the lock. The count
        // is read under the same lock, so it covers exactly the cancels taken here.
        std::lock_guard lock(mutex_);
        starts.swap(toStart_);
        cancels.swap(toCancel_);
        taken = cancelsAsked_;
        stop = stop_;
    }
    // Starts come before cancels, so a transfer started and cancelled within one batch is found
    // and dropped before it is ever performed.
    for (auto& s : starts) begin(std::move(s));
    for (HttpHandle h : cancels) drop(h);
    if (cancels.empty()) return;
    {
        std::lock_guard lock(mutex_);
        cancelsTaken_ = taken;
    }
    cancelsDone_.notify_all();
}

void CurlWorker::begin(TransferSpec spec) {
    auto t = std::make_unique<Transfer>();
    t->out = &out_;
    t->spec = std::move(spec);
    t->easy = curl_easy_init();
    if (t->spec.isDownload) {
        t->file = std::make_unique<DownloadFile>(t->spec.file);
        // A file that cannot be opened is reported from here, since the transfer never joins
        // active_ and finish will not see it.
        if (!t->file->open()) {
            NetworkEvent e;
            e.handle = t->spec.handle;
            e.url = t->spec.url;
            e.isError = true;
            e.errorMessage = t->file->error();
            out_.push(std::move(e));
            return;
        }
    }
    CURL* c = t->easy;
    const RequestOptions& o = t->spec.options;
    curl_easy_setopt(c, CURLOPT_URL, t->spec.url.c_str());
    curl_easy_setopt(c, CURLOPT_PRIVATE, t.get());
    setTransferDefaults(c);
    curl_easy_setopt(c, CURLOPT_BUFFERSIZE, 512L * 1024);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, t->errorText);
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, t.get());
    // Zero or less leaves curl's own default in place.
    if (o.timeouts.connectMs > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, o.timeouts.connectMs);
    if (o.timeouts.totalMs > 0) curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, o.timeouts.totalMs);
    if (o.timeouts.stallMs > 0) {
        // Curl calls the progress function only when NOPROGRESS is off.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, t.get());
    }
    for (const auto& [name, value] : o.headers)
        t->headerList = curl_slist_append(t->headerList, (name + ": " + value).c_str());
    t->headerList = curl_slist_append(t->headerList, "Expect:");  // no 100-continue round trip
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, t->headerList);

    const std::string& m = t->spec.method;
    if (m == "GET" || m.empty()) {
        curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    } else if (m == "HEAD") {
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
    } else {
        // POSTFIELDS alone makes the request a POST, and CUSTOMREQUEST changes only its name. A
        // PUT with a body thus sends that body as PUT, while a DELETE without one sends just the
        // name.
        if (m != "POST") curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, m.c_str());
        if (m == "POST" || !o.body.empty()) {
            // The explicit size lets the body contain zero bytes. Curl does not copy the data, so
            // it must stay in the Transfer's spec while the transfer runs.
            curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(o.body.size()));
            curl_easy_setopt(c, CURLOPT_POSTFIELDS, o.body.data());
        }
    }
    curl_multi_add_handle(static_cast<CURLM*>(multi_), c);
    active_.push_back(std::move(t));
}

void CurlWorker::finish(Transfer& t, int curlResult) {
    auto result = static_cast<CURLcode>(curlResult);
    if (result == CURLE_OK && t.file) {
        // An empty download never reaches onBody, so "began" is reported here, ahead of "ended".
        t.reportBegan();
        if (!t.file->finish()) t.localError = t.file->error();
    }
    NetworkEvent e = t.event("ended");
    e.responseHeaders = std::move(t.headers);
    e.response = std::move(t.body);
    // A transfer that curl completed can still fail when its file cannot be finished; it then
    // keeps the server's status, while a curl failure sets -1.
    if (result != CURLE_OK || !t.localError.empty()) {
        e.isError = true;
        // A stall reaches this point as an abort by callback, so only the flag shows that it was a
        // time-out.
        e.timedOut = result == CURLE_OPERATION_TIMEDOUT || t.stalled;
        if (!t.localError.empty()) e.errorMessage = t.localError;
        else if (t.stalled) e.errorMessage = "no data for " + std::to_string(t.spec.options.timeouts.stallMs) + " ms";
        else e.errorMessage = t.errorText[0] ? t.errorText : curl_easy_strerror(result);
        if (result != CURLE_OK) e.status = -1;
        if (t.file) t.file->discard();
    }
    out_.push(std::move(e));
}

void CurlWorker::drop(HttpHandle handle) {
    auto it = std::find_if(active_.begin(), active_.end(), [&](auto& t) { return t->spec.handle == handle; });
    // A cancel that arrives after the transfer has ended finds nothing and changes nothing.
    if (it == active_.end()) return;
    // The handle must leave the multi handle before the Transfer's destructor frees it.
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), (*it)->easy);
    active_.erase(it);  // the file's destructor removes an unfinished download
}

} // namespace eng
