#pragma once
// Non-owning handles that read as null once their target is gone.

#include <cstddef>
#include <memory>
#include <type_traits>

namespace rt {

// Base of everything a Ref may point at: objects, components, data assets.
// The token dies with the instance, which is what every Ref checks.
class Tracked {
public:
    Tracked() : token_(std::make_shared<char>(0)) {}
    Tracked(const Tracked&) : token_(std::make_shared<char>(0)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() = default;

    std::weak_ptr<char> life_token() const { return token_; }

protected:
    // For instances that are logically gone before their memory is (deferred teardown).
    void expire_refs() { token_.reset(); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Tracked*>(target)->life_token() : std::weak_ptr<char>{};
    }

    T* get() const { return (ptr_ && !token_.expired()) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // Identity of the referent, valid even after it is gone (for remapping and equality).
    T* raw() const { return ptr_; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace rt
