#pragma once
// References between scene objects. Scenes own objects; components only refer to them. A
// reference to an object that has been destroyed reads as empty, the way a player of such an
// engine expects a destroyed object to compare equal to "none". Dereferencing an empty reference
// is a scene fault: it throws ScriptError, which the engine catches around every callback, logs
// in one line and survives, instead of undefined behaviour.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tb {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of everything a Ref can point at. The life token expires when the object is freed. It
// is made when the first Ref is: most components of a loaded scene are never referred to, and
// a token for each would cost an allocation apiece.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<const void> lifeToken() const {
        if (!life_) life_ = std::make_shared<char>(0);
        return life_;
    }

private:
    mutable std::shared_ptr<const void> life_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->lifeToken();
    }
    Ref(T& p) : Ref(&p) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : ptr_(other.get()), life_(other.get() ? other.get()->lifeToken() : std::weak_ptr<const void>()) {}

    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    void reset() { *this = Ref(); }

private:
    T& deref() const {
        T* p = get();
        if (!p) throw ScriptError("reference to a missing or destroyed object");
        return *p;
    }
    T* ptr_ = nullptr;
    std::weak_ptr<const void> life_;
};

// Element access for tables a scene fills in: an index outside the table is a scene fault.
template <class Vec>
auto& at(Vec& v, long long index, const char* what = "table") {
    if (index < 0 || static_cast<unsigned long long>(index) >= v.size())
        throw ScriptError(std::string("index ") + std::to_string(index) + " outside " + what + " of " +
                          std::to_string(v.size()));
    return v[static_cast<size_t>(index)];
}

}  // namespace tb
