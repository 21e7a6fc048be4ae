// A small bag of named values that game code hangs on a display object (its own fields such as
// an origin, a stage model or a drop handler). Typed access; a missing or differently typed
// value reads as null.
#pragma once
#include <any>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

class PropertyBag {
public:
    template <class T>
    void set(std::string_view key, T value) {
        values_[std::string(key)] = std::move(value);
    }
    // The stored value, or null when absent or of another type.
    template <class T>
    T* get(std::string_view key) {
        auto it = values_.find(std::string(key));
        return it == values_.end() ? nullptr : std::any_cast<T>(&it->second);
    }
    template <class T>
    T valueOr(std::string_view key, T fallback) {
        T* v = get<T>(key);
        return v ? *v : fallback;
    }
    bool has(std::string_view key) const { return values_.count(std::string(key)) != 0; }
    void erase(std::string_view key) { values_.erase(std::string(key)); }

private:
    std::unordered_map<std::string, std::any> values_;
};

} // namespace eng
