// Owner of one COM interface pointer, and of one item ID list of the shell's allocator.
#pragma once
#include <objbase.h>
#include <shtypes.h>
#include <unknwn.h>

#include <utility>

template <typename T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    ComPtr(ComPtr&& other) noexcept : ptr_(std::exchange(other.ptr_, nullptr)) {}
    ComPtr& operator=(ComPtr&& other) noexcept {
        if (this != &other) {
            Reset();
            ptr_ = std::exchange(other.ptr_, nullptr);
        }
        return *this;
    }

    T* Get() const { return ptr_; }
    T* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    // For out-parameters of the factory calls; the old pointer is released first.
    T** Put() {
        Reset();
        return &ptr_;
    }
    void** PutVoid() { return reinterpret_cast<void**>(Put()); }
    void Reset() {
        if (ptr_) std::exchange(ptr_, nullptr)->Release();
    }

private:
    T* ptr_ = nullptr;
};

// An item ID list from the shell's (the task) allocator, freed with it.
struct PidlOwner {
    LPITEMIDLIST p = nullptr;
    PidlOwner() = default;
    PidlOwner(const PidlOwner&) = delete;
    PidlOwner& operator=(const PidlOwner&) = delete;
    ~PidlOwner() { CoTaskMemFree(p); }
};
