#include "tools/server/game_server.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include <httplib.h>

#include "tools/server/answer.h"
#include "tools/server/endpoints.h"
#include "tools/server/fixtures.h"
#include "tools/server/multipart.h"
#include "tools/server/request_log.h"
#include "tools/server/url_space.h"

namespace server {

namespace {

// The library reads multipart bodies itself and answers a malformed one with a bare 400 before any
// handler runs, so the fault could be neither told nor logged with its fields. Routing first moves
// the Content-Type aside; the body then arrives whole and is read here.
constexpr const char* kFormTypeHeader = "X-Form-Content-Type";

// Requests the library answered itself (malformed request lines, oversized bodies) never reach
// handle(); the logger records those.
thread_local bool handledHere = false;

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

httplib::Server::HandlerResponse moveFormType(const httplib::Request& request, httplib::Response&) {
    // The request object is the library's own, not const; only this routing hook sees it const.
    auto& headers = const_cast<httplib::Request&>(request).headers;
    auto it = headers.find("Content-Type");
    if (it != headers.end() && startsWithNoCase(it->second, "multipart/")) {
        std::string value = it->second;
        headers.erase("Content-Type");
        headers.emplace(kFormTypeHeader, std::move(value));
    }
    return httplib::Server::HandlerResponse::Unhandled;
}

std::string requestContentType(const httplib::Request& request) {
    if (request.has_header(kFormTypeHeader)) return request.get_header_value(kFormTypeHeader);
    return request.get_header_value("Content-Type");
}

nlohmann::ordered_json queryObject(const httplib::Request& request) {
    nlohmann::ordered_json query = nlohmann::ordered_json::object();
    for (const auto& [name, value] : request.params) query[name] = value;
    return query;
}

void recordForm(const Form& form, nlohmann::ordered_json& entry) {
    for (const FormPart& part : form.parts) {
        if (part.filename) {
            entry["files"][part.name] = {{"filename", *part.filename}, {"bytes", part.value.size()}};
        } else {
            entry["fields"][part.name] = part.value;
        }
    }
}

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isText(std::string_view contentType) {
    return contentType.substr(0, 5) == "text/" || contentType.find("json") != std::string_view::npos;
}

// A ".php" fixture is a JSON answer when it looks like one, a page otherwise.
std::string fixtureType(std::string_view key, std::string_view body) {
    if (key.size() < 4 || key.substr(key.size() - 4) != ".php") return contentTypeFor(key);
    const size_t first = body.find_first_not_of(" \t\r\n");
    const bool json = first != std::string_view::npos && (body[first] == '{' || body[first] == '[');
    return json ? "application/json; charset=utf-8" : "text/html; charset=utf-8";
}

// The names among `required` that `has` does not know.
template <typename Has>
std::string missingNames(const std::vector<std::string_view>& required, Has has) {
    std::string missing;
    for (std::string_view name : required) {
        if (has(name)) continue;
        if (!missing.empty()) missing += ", ";
        missing += name;
    }
    return missing;
}

// Reads a multipart body into form and the log entry; a refusal when it is malformed.
std::optional<Answer> readForm(const httplib::Request& request, std::optional<Form>& form,
                               nlohmann::ordered_json& entry) {
    const std::string contentType = requestContentType(request);
    if (!startsWithNoCase(contentType, "multipart/")) return std::nullopt;
    std::string error;
    form = parseMultipart(contentType, request.body, error);
    if (!form) return refusal(400, "malformed multipart body: " + error);
    recordForm(*form, entry);
    return std::nullopt;
}

// A named path's method and required fields or parameters; a refusal when they are not met.
std::optional<Answer> checkEndpoint(const Endpoint& endpoint, const httplib::Request& request,
                                    const std::optional<Form>& form) {
    const bool post = endpoint.method == "POST";
    const bool methodFits = post ? request.method == "POST" : request.method == "GET" || request.method == "HEAD";
    if (!methodFits) return refusal(405, std::string(endpoint.method) + " only: " + std::string(endpoint.key));
    if (post && !form) return refusal(400, "multipart/form-data expected: " + std::string(endpoint.key));
    const std::string missing = missingNames(endpoint.fields, [&](std::string_view name) {
        return post ? form->find(name) != nullptr : request.has_param(std::string(name));
    });
    if (!missing.empty()) return refusal(400, "missing " + missing + ": " + std::string(endpoint.key));
    const FormPart* event = form ? form->find("eventJson") : nullptr;
    if (event && nlohmann::json::parse(event->value, nullptr, false).is_discarded()) {
        return refusal(400, "eventJson is not JSON");
    }
    return std::nullopt;
}

}  // namespace

GameServer::GameServer(Options options) : options_(std::move(options)), http_(std::make_unique<httplib::Server>()) {
    log_ = std::make_unique<RequestLog>(options_.log);
    // Stalled answers hold a worker each; keep room for the game's other requests meanwhile.
    http_->new_task_queue = [] { return new httplib::ThreadPool(16); };
    http_->set_payload_max_length(64u << 20);
    // Headers and body go out as two writes; with Nagle on, the body of every answer after the
    // first on a kept-alive connection waits for the client's delayed acknowledgement (~40 ms).
    // Accepted sockets take the option from the listening one.
    http_->set_tcp_nodelay(true);
    // The library's default shares the port (SO_REUSEPORT), so a second server on a taken port
    // would start and take part of the requests; address reuse alone lets a restart bind at once.
    http_->set_socket_options([](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    http_->set_pre_routing_handler(moveFormType);
    auto handler = [this](const httplib::Request& request, httplib::Response& response) { handle(request, response); };
    http_->Get(".*", handler);
    http_->Post(".*", handler);
    http_->Put(".*", handler);
    http_->Patch(".*", handler);
    http_->Delete(".*", handler);
    http_->Options(".*", handler);
    http_->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        if (handledHere) {
            handledHere = false;
            return;
        }
        log_->write({{"method", request.method}, {"path", request.path}, {"query", queryObject(request)},
                     {"fields", nlohmann::ordered_json::object()}, {"status", response.status},
                     {"error", "refused before routing"}});
    });
}

GameServer::~GameServer() = default;

int GameServer::bind() {
    const char* host = "127.0.0.1";
    int port = options_.port == 0 ? http_->bind_to_any_port(host) : (http_->bind_to_port(host, options_.port) ? options_.port : -1);
    if (port <= 0) return -1;
    fixtures_ = std::make_unique<Fixtures>(options_.fixtures, "http://127.0.0.1:" + std::to_string(port));
    return port;
}

void GameServer::run() { http_->listen_after_bind(); }

void GameServer::stop() { http_->stop(); }

void GameServer::handle(const httplib::Request& request, httplib::Response& response) {
    handledHere = true;
    nlohmann::ordered_json entry = {{"method", request.method}, {"path", request.path},
                                    {"query", queryObject(request)}, {"fields", nlohmann::ordered_json::object()}};
    Answer answer;
    try {
        answer = route(request, pathKey(request.path), entry);
    } catch (const std::exception& e) {
        answer = refusal(500, std::string("server fault: ") + e.what());
    }
    entry["status"] = answer.status;
    if (!answer.error.empty()) entry["error"] = answer.error;
    log_->write(std::move(entry));
    send(answer, response);
}

Answer GameServer::route(const httplib::Request& request, const std::string& key, nlohmann::ordered_json& entry) {
    if (isClimbingKey(key)) return refusal(400, "not a plain path: " + request.path);
    if (!isPlainKey(key)) return refusal(404, "nothing at " + request.path);
    std::optional<Form> form;
    if (std::optional<Answer> refused = readForm(request, form, entry)) return *refused;
    const Endpoint* endpoint = findEndpoint(key);
    if (endpoint) {
        if (std::optional<Answer> refused = checkEndpoint(*endpoint, request, form)) return *refused;
    }
    return answerFrom(key, endpoint, request.method);
}

Answer GameServer::answerFrom(const std::string& key, const Endpoint* endpoint, const std::string& method) {
    std::string metaError;
    std::optional<FixtureMeta> meta = fixtures_->meta(key, metaError);
    if (!metaError.empty()) return refusal(500, metaError);
    if (meta && !useMeta(key, *meta)) meta.reset();
    const std::string bodyKey = meta && meta->body ? *meta->body : key;
    const bool isGet = method == "GET" || method == "HEAD";

    Answer answer;
    if (std::optional<std::filesystem::path> file = fixtures_->bodyFile(bodyKey)) {
        if (!endpoint && method != "POST" && !isGet) return refusal(405, "GET or POST only: " + key);
        answer.body = readText(*file);
        answer.contentType = endpoint ? std::string(endpoint->contentType) : fixtureType(bodyKey, answer.body);
        if (isText(answer.contentType)) answer.body = fixtures_->expand(std::move(answer.body));
    } else if (!endpoint && (answer.file = fileUnder(options_.root, key))) {
        if (!isGet) return refusal(405, "GET only: " + key);
        answer.contentType = contentTypeFor(key);
    } else if (!meta) {
        return refusal(404, "nothing at " + key);
    }
    // A meta file alone answers its status with an empty body.
    if (meta) applyMeta(answer, *meta);
    return answer;
}

bool GameServer::useMeta(const std::string& key, const FixtureMeta& meta) {
    if (!meta.times) return true;
    std::lock_guard lock(usesMutex_);
    auto& [version, uses] = metaUses_[key];
    if (version != meta.version) {
        version = meta.version;
        uses = 0;
    }
    return uses++ < *meta.times;
}

}  // namespace server
