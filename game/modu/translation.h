// Translation of the game's Japanese texts (the global `translation`), from "translation.json"
// in the resources' JSON folder: Japanese text -> {language code -> text}. Japanese ("ja") is
// the default and needs no entry. The file is read at the first lookup; a missing or broken
// file is logged once and leaves every text as written.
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

private:
    void load();

    App& app_;
    bool loaded_ = false;
    eng::Json table_ = eng::Json::object();
    std::string language_;  // empty until loaded: the build's default language
};

} // namespace game
