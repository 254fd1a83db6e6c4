#pragma once

#include <thread>

// Fontconfig reads its configuration and the cache of every font folder the first time a font is
// asked for, which takes about as long as Qt's application takes to connect to the window system.
// While one of these lives, fontconfig does that reading on a thread of its own; the destructor waits
// for it, so that the first font asked for afterwards finds fontconfig ready.
class TFontconfigWarmUp {
public:
    TFontconfigWarmUp();
    ~TFontconfigWarmUp();

    TFontconfigWarmUp(const TFontconfigWarmUp&) = delete;
    TFontconfigWarmUp& operator=(const TFontconfigWarmUp&) = delete;

private:
    std::thread thread_;
};
