#pragma once

#include "platform/core/UniqueHandle.h"

#include <windows.h>

// Owners of a kernel object's HANDLE, closed with CloseHandle. The calls that open files answer
// INVALID_HANDLE_VALUE where they fail, the others (tokens, mappings, events) a null handle; each owner
// takes the value that its calls answer for none.
struct TOpenFileTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return INVALID_HANDLE_VALUE; }
    static void Free(Handle handle) noexcept { CloseHandle(handle); }
};
using TOpenFile = TUniqueHandle<TOpenFileTraits>;

struct TKernelObjectTraits {
    using Handle = HANDLE;
    static Handle Invalid() noexcept { return nullptr; }
    static void Free(Handle handle) noexcept { CloseHandle(handle); }
};
using TKernelObject = TUniqueHandle<TKernelObjectTraits>;
