#include "game/modu/translation.h"

#include "game/app.h"

#include <iostream>

namespace game {

void Translation::load() {
    if (loaded_) return;
    loaded_ = true;
    if (language_.empty()) language_ = app_.buildFlags.defaultLanguage.empty() ? "ja" : app_.buildFlags.defaultLanguage;
    const std::string name = app_.settings.JsonDir + "translation.json";
    auto text = app_.files().read(eng::BaseDir::Resource, name);
    if (!text) {
        std::cerr << "translation: cannot read " << name << ": " << text.message << '\n';
        return;
    }
    try {
        auto j = eng::Json::parse(text.value);
        if (j.is_object()) table_ = std::move(j);
    } catch (const std::exception& e) {
        std::cerr << "translation: " << name << " is not JSON: " << e.what() << '\n';
    }
}

const std::string& Translation::language() {
    load();
    return language_;
}

std::string Translation::get(const std::optional<std::string>& text) {
    if (!text) return "";
    load();
    if (language_ == "ja") return *text;
    auto entry = table_.find(*text);
    if (entry == table_.end() || !entry->is_object()) return *text;
    auto tr = entry->find(language_);
    if (tr == entry->end() || !tr->is_string()) return *text;
    return tr->get<std::string>();
}

} // namespace game
