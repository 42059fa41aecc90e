// Lifetime tracking for engine objects: a Ref reads as empty once its object is gone.
#pragma once

#include <memory>

namespace tiga {

class Object {
public:
    Object() : life_(std::make_shared<char>(0)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    std::weak_ptr<char> lifeToken() const { return life_; }
    // After this every Ref to the object reads as empty, although the memory lives until removal.
    void markGone() { life_.reset(); }

private:
    std::shared_ptr<char> life_;
};

// A non-owning reference to a GameObject or Component that goes empty when the object is removed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) life_ = p->lifeToken();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const { return ptr_ && !life_.expired() ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // True when something was assigned, even if it has gone since (the runner shows it as "(gone)").
    bool assigned() const { return ptr_ != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace tiga
