// MultipartFormData: the multipart/form-data body of the game's POSTs, written exactly as the
// game's server has always received it: a CRLF CRLF preamble, one part per element, every line
// end in the written text (names and values, not file bytes) as CRLF, and CR LF pairs removed
// from the value of a last field. Headers "MIME-Version", then "Content-Type" and
// "Content-Length" once getBody() has run.
#pragma once
#include "engine/net/network_event.h"

#include <filesystem>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace game {

class MultipartFormData {
public:
    // A field's value: a text, a number (written with up to 14 digits), or missing (an empty
    // value; meant for the last element only).
    using Value = std::variant<std::monostate, std::string, double>;

    struct Element {
        std::string intent;  // "field" or "file"; any other writes nothing
        std::string name;
        Value value;                  // fields
        std::filesystem::path path;   // files: the local file
        std::string mimetype, filename, encoding;
    };

    MultipartFormData();  // a fresh boundary "MPFD-" + 40 hex digits

    void addField(std::string name, Value value);
    void addFile(std::string name, std::filesystem::path path, std::string mimeType, std::string remoteFileName);
    void add(std::string intent, std::string name, Value value);
    void addElement(Element e) { elements_.push_back(std::move(e)); }
    void addHeader(const std::string& name, const std::string& value);
    void setBoundry(std::string boundary) { boundary_ = std::move(boundary); }

    // The whole body; sets "Content-Type" and "Content-Length". A file element whose file
    // cannot be read throws ScriptError.
    std::string getBody();
    // Throws ScriptError before getBody() has run.
    eng::HttpHeaders& getHeaders();
    std::string toString() const;

    const std::string& boundary() const { return boundary_; }
    const std::vector<Element>& elements() const { return elements_; }

    // Every line end (CR, LF, CR LF, LF CR) as CR LF.
    static std::string crlf(std::string_view text);
    // The decimal text of a number field.
    static std::string numberText(double v);

private:
    eng::HttpHeaders headers_;
    std::vector<Element> elements_;
    std::string boundary_;
};

} // namespace game
