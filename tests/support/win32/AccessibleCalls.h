#pragma once

#include <windows.h>

#include <oleauto.h>
#include <string>

// What a client of an MSAA object passes and gets back, made easy to write.

// A child id as the IAccessible calls take it.
inline VARIANT ChildId(long id) {
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// A text property through a call that hands out a BSTR; empty where the object gives none.
template <class Getter> std::wstring Text(Getter get) {
    BSTR text = nullptr;
    const HRESULT result = get(&text);
    std::wstring value;
    if (SUCCEEDED(result) && text != nullptr)
        value.assign(text, SysStringLen(text));
    SysFreeString(text);
    return value;
}
