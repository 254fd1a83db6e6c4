#pragma once

#include <objbase.h>

// The calling thread in a single-threaded COM apartment for as long as the object lives, as serving
// COM objects to other processes needs. A thread already in an apartment stays as it was.
class TComApartment {
public:
    TComApartment() : joined_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
    ~TComApartment() {
        if (joined_)
            CoUninitialize();
    }
    TComApartment(const TComApartment&) = delete;
    TComApartment& operator=(const TComApartment&) = delete;

private:
    // CoInitializeEx counts its calls that succeed, S_FALSE included; each needs its CoUninitialize.
    const bool joined_;
};
