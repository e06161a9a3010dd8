#pragma once
// Base of every scene object, and the weak handle that every reference between objects uses.

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace platform {

class Object;

namespace detail {
// Shared between an object and the handles to it; outlives the object while handles remain.
// Main thread only, so the count is plain.
struct Lifeline {
    Object* target;
    std::uint32_t refs;
};
void releaseLifeline(Lifeline* life);
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] std::uint64_t instanceId() const { return id_; }
    // Destruction has two stages. Pending: it has been asked for (a node's request covers its
    // subtree); the object works on until the end of the frame but gets no further steps.
    // Under way (`destroying_`): destroyNow has begun on it or, for a node, on an ancestor; a
    // node then counts as inactive, and a component's disable and destroy steps never run again.
    [[nodiscard]] bool isDestroyPending() const { return destroyPending_; }

    // Destruction at the end of the current frame; immediate destruction at once.
    static void destroy(Object* object);
    static void destroyImmediate(Object* object);

    [[nodiscard]] detail::Lifeline* lifeline() const { return lifeline_; }

protected:
    // A node marks its whole subtree, so that nothing in it gets further steps this frame.
    virtual void markDestroyPending() { destroyPending_ = true; }
    // Carries out the destruction: unhooks the object and deletes it.
    virtual void destroyNow() = 0;
    bool destroying_ = false;

private:
    friend class Application;
    detail::Lifeline* lifeline_;
    std::uint64_t id_;
    bool destroyPending_ = false;
};

// A weak handle: reads as none once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor): reads like a null pointer
    Ref(T* target) {
        reset(target);
    }  // NOLINT(google-explicit-constructor): handles stand in for pointers
    Ref(const Ref& other) : life_(other.life_), ptr_(other.ptr_) { retain(); }
    Ref(Ref&& other) noexcept : life_(other.life_), ptr_(other.ptr_) {
        other.life_ = nullptr;
        other.ptr_ = nullptr;
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(
        const Ref<U>& other) {  // NOLINT(google-explicit-constructor)
        reset(other.get());
    }
    ~Ref() { release(); }

    Ref& operator=(const Ref& other) {
        if (this != &other) {
            release();
            life_ = other.life_;
            ptr_ = other.ptr_;
            retain();
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            release();
            life_ = other.life_;
            ptr_ = other.ptr_;
            other.life_ = nullptr;
            other.ptr_ = nullptr;
        }
        return *this;
    }
    Ref& operator=(T* target) {
        reset(target);
        return *this;
    }

    [[nodiscard]] T* get() const {
        return life_ != nullptr && life_->target != nullptr ? ptr_ : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    void reset(T* target = nullptr) {
        release();
        if (target != nullptr) {
            life_ = static_cast<const Object*>(target)->lifeline();
            ptr_ = target;
            retain();
        }
    }

private:
    void retain() {
        if (life_ != nullptr) ++life_->refs;
    }
    void release() {
        if (life_ != nullptr) detail::releaseLifeline(life_);
        life_ = nullptr;
        ptr_ = nullptr;
    }

    detail::Lifeline* life_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace platform
