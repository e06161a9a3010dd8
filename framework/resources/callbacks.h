#pragma once
// Completion callbacks of the framework.

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

namespace VantorGameEngine {

using Callback = std::function<void()>;
using Callback_OperationDone = std::function<void(bool isDone)>;

// A load function: receives the callback that it must call once, with true (done) or false
// (failed). Two load functions are equal when they name the same free function, or the same
// member function of the same object, so a queue can refuse a second copy.
class Callback_load {
public:
    using Function = void (*)(Callback_OperationDone);

    Callback_load(
        Function function)  // NOLINT(google-explicit-constructor): stands for the function
        : call_([function](Callback_OperationDone done) { function(std::move(done)); }),
          object_(nullptr),
          type_(typeid(Function)) {
        std::memcpy(member_.data(), &function, sizeof function);
    }

    template <class T>
    Callback_load(T* object, void (T::*member)(Callback_OperationDone))
        : call_([object, member](Callback_OperationDone done) {
              (object->*member)(std::move(done));
          }),
          object_(object),
          type_(typeid(member)) {
        static_assert(sizeof member <= sizeof member_);
        std::memcpy(member_.data(), &member, sizeof member);
    }

    void operator()(Callback_OperationDone done) const { call_(std::move(done)); }

    bool operator==(const Callback_load& other) const {
        return object_ == other.object_ && type_ == other.type_ && member_ == other.member_;
    }

private:
    std::function<void(Callback_OperationDone)> call_;
    const void* object_;
    std::type_index type_;
    std::array<unsigned char, 2 * sizeof(void*)> member_{};  // the function's bytes
};

}  // namespace VantorGameEngine
