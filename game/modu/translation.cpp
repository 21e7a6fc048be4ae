/*
 * Looks up Japanese texts in a table read once from a JSON file, and hands a text back unchanged
 * wherever no translation can be found.
 */
#include "game/modu/translation.h"

#include "game/app.h"

#include <iostream>

namespace game {

void Translation::readTable() {
    if (loaded_) return;
    // Set before the read is tried, so a missing or broken file is not tried again.
    loaded_ = true;
    // A language chosen through setLanguage before the first read is kept.
    if (language_.empty()) language_ = app_.buildFlags.defaultLanguage.empty() ? "ja" : app_.buildFlags.defaultLanguage;
    const std::string name = app_.settings.JsonDir + "translation.json";
    auto text = app_.files().read(eng::BaseDir::Resource, name);
    if (!text) {
        error_ = "cannot read " + name + ": " + text.message;
    } else {
        try {
            auto j = eng::Json::parse(text.value);
            if (j.is_object())
                table_ = std::move(j);
            else
                error_ = name + " is not a JSON object";
        } catch (const std::exception& e) {
            error_ = name + " is not JSON: " + e.what();
        }
    }
    if (!error_.empty()) std::cerr << "translation: " << error_ << '\n';
}

const std::string& Translation::language() {
    readTable();
    return language_;
}

std::string Translation::get(const std::optional<std::string>& text) {
    if (!text) return "";
    readTable();
    if (language_ == "ja") return *text;
    auto entry = table_.find(*text);
    // A failed read leaves table_ an empty object, so a lookup then ends here.
    if (entry == table_.end() || !entry->is_object()) return *text;
    auto tr = entry->find(language_);
    if (tr == entry->end() || !tr->is_string()) return *text;
    return tr->get<std::string>();
}

} // namespace game
