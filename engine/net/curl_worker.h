// The thread behind Http: one curl multi handle running every transfer, fed by start and cancel
// commands from the main thread and reporting into a DeliveryQueue. It never runs a listener;
// Http does that on the main thread. Cancelled transfers stop at once and report nothing more.
#pragma once
#include "engine/io/delivery_queue.h"
#include "engine/net/network_event.h"

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace eng {

// Everything the worker needs to run one transfer.
struct TransferSpec {
    HttpHandle handle;
    std::string url;
    std::string method;
    RequestOptions options;
    bool isDownload = false;
    std::filesystem::path file;  // downloads: where the body goes
};

class CurlWorker {
public:
    explicit CurlWorker(DeliveryQueue<NetworkEvent>& out);
    ~CurlWorker();  // stops the thread; unfinished downloads leave no file behind
    CurlWorker(const CurlWorker&) = delete;
    CurlWorker& operator=(const CurlWorker&) = delete;

    void start(TransferSpec spec);
    void cancel(HttpHandle handle);

private:
    struct Transfer;
    void run();
    void takeCommands(bool& stop);
    void begin(TransferSpec spec);
    void finish(Transfer& t, int curlResult);
    void drop(HttpHandle handle);

    DeliveryQueue<NetworkEvent>& out_;
    void* multi_ = nullptr;  // CURLM*, kept out of the header
    std::mutex mutex_;
    std::vector<TransferSpec> toStart_;
    std::vector<HttpHandle> toCancel_;
    // Cancels are counted so cancel() can wait until the worker has dropped the transfer and
    // removed its partial file.
    std::condition_variable cancelsDone_;
    std::uint64_t cancelsAsked_ = 0;
    std::uint64_t cancelsTaken_ = 0;
    bool stop_ = false;
    std::vector<std::unique_ptr<Transfer>> active_;
    std::thread thread_;
};

} // namespace eng
