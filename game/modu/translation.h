// Translation of the game's Japanese texts (the global `translation`), from "translation.json"
// in the resources' JSON folder: Japanese text -> {language code -> text}. Japanese ("ja") is
// the default and needs no entry. The start-up reads the file (failing that, the first lookup
// does); a missing or broken file is logged once and leaves every text as written.
#pragma once
#include "engine/io/json.h"

#include <optional>
#include <string>

namespace game {

class App;

class Translation {
public:
    explicit Translation(App& app) : app_(app) {}

    // The text to show; a missing text gives "".
    std::string get(const std::optional<std::string>& text);
    void setLanguage(std::string lang) { language_ = std::move(lang); }
    const std::string& language();
    // Reads the table once; later calls do nothing.
    void readTable();
    bool isRead() const { return loaded_; }
    // Why the table could not be used ("" when it was read).
    const std::string& error() const { return error_; }

private:

    App& app_;
    bool loaded_ = false;
    eng::Json table_ = eng::Json::object();
    std::string language_;  // empty until loaded: the build's default language
    std::string error_;
};

} // namespace game
