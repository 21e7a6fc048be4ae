// Ref<T>: the only way code outside the engine should hold on to a display object. It is an
// index plus a generation into the registry; get() gives null once the object is removed, so a
// callback that outlives its object does nothing instead of touching freed memory.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

namespace eng {

class Registry;
class DisplayObject;

// Looks an object up; null when the slot was removed or reused. Defined in registry.cpp.
DisplayObject* registryLookup(const Registry* reg, std::uint32_t index, std::uint32_t gen);

template <class T>
class Ref {
public:
    Ref() = default;
    // From a live object (null stays an empty Ref).
    Ref(T* obj);  // NOLINT: implicit on purpose, so raw pointers from get() pass where Refs go
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : reg_(o.registry()), index_(o.index()), gen_(o.generation()) {}

    T* get() const { return reg_ ? static_cast<T*>(registryLookup(reg_, index_, gen_)) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }  // only on a live Ref
    explicit operator bool() const { return get() != nullptr; }
    bool alive() const { return get() != nullptr; }
    // Never pointed at anything (as opposed to pointing at a removed object).
    bool empty() const { return reg_ == nullptr; }
    void reset() { *this = Ref(); }

    const Registry* registry() const { return reg_; }
    std::uint32_t index() const { return index_; }
    std::uint32_t generation() const { return gen_; }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return reg_ == o.registry() && index_ == o.index() && gen_ == o.generation();
    }

private:
    const Registry* reg_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t gen_ = 0;
};

// A Ref to the same object seen as a derived type; empty when it is not one.
template <class T, class U>
Ref<T> refCast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

} // namespace eng

// Refs as keys of hash maps (by identity: a removed object's Ref keeps its own key).
template <class T>
struct std::hash<eng::Ref<T>> {
    std::size_t operator()(const eng::Ref<T>& r) const noexcept {
        return std::hash<std::uint64_t>()(static_cast<std::uint64_t>(r.index()) << 32 | r.generation()) ^
               std::hash<const void*>()(r.registry());
    }
};
