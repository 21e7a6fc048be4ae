// Transitions: the beach's tweens kept by name, each a handle or a tag, so that
// the scene's hide cancels every one of them whichever it is.
#pragma once
#include "engine/anim/tweens.h"

#include <map>
#include <optional>
#include <string>
#include <variant>

namespace game::sea2 {

class Transitions {
public:
    using Entry = std::variant<eng::TweenHandle, std::string>;

    void put(const std::string& key, Entry entry) { table_[key] = std::move(entry); }
    bool has(const std::string& key) const { return table_.count(key) != 0; }
    // The tag under key, if a tag is kept there.
    std::optional<std::string> tag(const std::string& key) const;
    // The entry's tweens cancelled and the key dropped.
    void cancel(const std::string& key);
    void cancelAll();
    bool empty() const { return table_.empty(); }

private:
    std::map<std::string, Entry> table_;
};

} // namespace game::sea2
