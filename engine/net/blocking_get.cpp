/*
 * Runs one curl transfer to its end on the calling thread and returns the outcome as an "ended"
 * event; also holds the curl settings shared with the worker's transfers.
 */
#include "engine/net/blocking_get.h"

#include <curl/curl.h>

namespace eng {

namespace {

// Curl may deliver the body in several pieces, and any return other than the full byte count makes
// it abort.
std::size_t keepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

} // namespace

void setTransferDefaults(void* curlHandle) {
    CURL* c = curlHandle;
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
}

NetworkEvent blockingGet(const std::string& url, long timeoutMs) {
    NetworkEvent e;
    e.url = url;
    e.phase = "ended";
    CURL* c = curl_easy_init();
    if (!c) {
        e.isError = true;
        e.errorMessage = "curl_easy_init failed";
        return e;
    }
    // Zeroed so that an empty first character shows curl wrote no message; curl_easy_strerror then
    // supplies one.
    char why[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(c, CURLOPT_URL, url.c_str());
    setTransferDefaults(c);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, why);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &keepBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &e.response);
    // An HTTP error is still CURLE_OK: a 404 takes the else branch and keeps its body.
    if (CURLcode rc = curl_easy_perform(c); rc != CURLE_OK) {
        e.isError = true;
        e.timedOut = rc == CURLE_OPERATION_TIMEDOUT;
        e.errorMessage = why[0] ? why : curl_easy_strerror(rc);
        // Drops whatever part of the body arrived before the failure.
        e.response.clear();
    } else {
        long status = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
        e.status = static_cast<int>(status);
    }
    curl_easy_cleanup(c);
    return e;
}

} // namespace eng
