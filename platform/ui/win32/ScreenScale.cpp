/*
 * Derives the whole-number layout scale from the screen's vertical pixels per inch, and falls back
 * to 1 when there is no screen context or no valid reading.
 */
#include "platform/ui/win32/ScreenScale.h"

#include <windows.h>

namespace {

constexpr int LayoutPixelsPerInch = 96;

} // namespace

int ScreenScaleFor(int pixelsPerInch) {
    if (pixelsPerInch <= 0)
        return 1;
    const int factor = (pixelsPerInch + LayoutPixelsPerInch / 2) / LayoutPixelsPerInch;
    return factor < 1 ? 1 : factor;
}

int ScreenScale() {
    const HDC screen = GetDC(nullptr);
    if (screen == nullptr)
        return 1;
    const int pixelsPerInch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return ScreenScaleFor(pixelsPerInch);
}
