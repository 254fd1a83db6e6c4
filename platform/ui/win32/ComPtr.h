#pragma once

#include <utility>

// Owns one reference to a COM object and releases it when it goes.
template <class Interface> class TComPtr {
public:
    TComPtr() = default;
    // Takes over a reference the caller holds.
    explicit TComPtr(Interface* owned) : object_(owned) {}
    TComPtr(const TComPtr& other) : object_(other.object_) {
        if (object_ != nullptr)
            object_->AddRef();
    }
    TComPtr(TComPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    TComPtr& operator=(TComPtr other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~TComPtr() { Reset(); }

    Interface* Get() const { return object_; }
    Interface* operator->() const { return object_; }
    Interface& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void Reset() {
        if (object_ != nullptr)
            std::exchange(object_, nullptr)->Release();
    }
    // For a call that hands out a reference through its last parameter; what was held is released.
    Interface** Receive() {
        Reset();
        return &object_;
    }
    void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }
    // Gives the reference to the caller.
    Interface* Detach() { return std::exchange(object_, nullptr); }

private:
    Interface* object_ = nullptr;
};
