#pragma once

#include "platform/core/UniqueHandle.h"

#include <windows.h>

template <typename Object> struct TGdiObjectTraits {
    using Handle = Object;
    static Handle Invalid() noexcept { return nullptr; }
    static void Free(Handle object) noexcept { DeleteObject(object); }
};

// Owns a GDI object (a font, a brush, a bitmap, a region) and deletes it with DeleteObject. The object
// must not be selected into a device context when it goes.
template <typename Object> using TGdiObject = TUniqueHandle<TGdiObjectTraits<Object>>;
