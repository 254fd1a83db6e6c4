#pragma once

#include "platform/core/UniqueHandle.h"

#include <wayland-client.h>

template <typename T, void (*Destroy)(T*)> struct TWaylandProxyTraits {
    using Handle = T*;
    static Handle Invalid() noexcept { return nullptr; }
    static void Free(Handle proxy) noexcept { Destroy(proxy); }
};

// Owns one Wayland object of the client's (a proxy) and destroys it with the call of its interface.
template <typename T, void (*Destroy)(T*)>
using TWaylandProxy = TUniqueHandle<TWaylandProxyTraits<T, Destroy>>;

inline void DestroyDisplayWrapper(wl_display* wrapper) {
    wl_proxy_wrapper_destroy(wrapper);
}

// The display seen through a wrapper (wl_proxy_create_wrapper), whose requests put their objects on
// an event queue of the wrapper's.
using TDisplayWrapper = TWaylandProxy<wl_display, DestroyDisplayWrapper>;
