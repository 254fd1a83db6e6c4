#pragma once

#include <utility>

// Owns one handle of a C interface and frees it when it goes; it can be moved, never copied. Traits
// names the handle's type, the value that stands for no handle and the one call that frees a handle:
//
//     struct TConverterTraits {
//         using Handle = iconv_t;
//         static Handle Invalid() noexcept { return reinterpret_cast<iconv_t>(-1); }
//         static void Free(Handle handle) noexcept { iconv_close(handle); }
//     };
//     using TConverter = TUniqueHandle<TConverterTraits>;
//
// Invalid is a function rather than a constant, as some systems' "no handle" values (Windows'
// INVALID_HANDLE_VALUE, iconv's (iconv_t)-1) cannot be constants.
template <typename Traits> class TUniqueHandle {
public:
    using Handle = typename Traits::Handle;

    TUniqueHandle() noexcept : handle_(Traits::Invalid()) {}
    explicit TUniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~TUniqueHandle() { Reset(); }
    TUniqueHandle(const TUniqueHandle&) = delete;
    TUniqueHandle& operator=(const TUniqueHandle&) = delete;
    TUniqueHandle(TUniqueHandle&& other) noexcept : handle_(other.Release()) {}
    // Frees the handle held so far.
    TUniqueHandle& operator=(TUniqueHandle&& other) noexcept {
        Reset(other.Release());
        return *this;
    }

    Handle Get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != Traits::Invalid(); }

    // Gives the handle up without freeing it; the owner then holds none.
    Handle Release() noexcept { return std::exchange(handle_, Traits::Invalid()); }
    // Frees the handle held so far, if any, and takes handle.
    void Reset(Handle handle = Traits::Invalid()) noexcept {
        const Handle previous = std::exchange(handle_, handle);
        if (previous != Traits::Invalid())
            Traits::Free(previous);
    }

private:
    Handle handle_;
};
