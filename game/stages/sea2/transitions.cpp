/*
 * Cancels the beach's tweens by key, either one handle or all tweens of a tag, taking each entry
 * out of the table before its tweens are cancelled.
 */
#include "game/stages/sea2/transitions.h"

#include "engine/core/engine.h"
#include "game/app.h"

namespace game::sea2 {

namespace {

void cancelEntry(const Transitions::Entry& e) {
    auto& tweens = app().engine().tweens();
    if (const auto* h = std::get_if<eng::TweenHandle>(&e))
        tweens.cancel(*h);
    else
        tweens.cancelTag(std::get<std::string>(e));
}

} // namespace

std::optional<std::string> Transitions::tag(const std::string& key) const {
    auto it = table_.find(key);
    if (it == table_.end()) return std::nullopt;
    if (const auto* t = std::get_if<std::string>(&it->second)) return *t;
    return std::nullopt;
}

void Transitions::cancel(const std::string& key) {
    auto it = table_.find(key);
    if (it == table_.end()) return;
    // Moved out first, since erase() destroys the entry that cancelEntry() still needs.
    auto entry = std::move(it->second);
    table_.erase(it);
    cancelEntry(entry);
}

void Transitions::cancelAll() {
    auto all = std::move(table_);
    // A moved-from map is valid but its content is unspecified, so clear() makes sure it is empty.
    table_.clear();
    for (const auto& [key, e] : all) cancelEntry(e);
}

} // namespace game::sea2
