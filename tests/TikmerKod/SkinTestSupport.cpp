/*
 * Pixel helpers for the skin tests. They decode a stored PNG into a straight-alpha QImage, blend
 * it over a surface to build the image a test expects, capture the window's surface with some
 * controls hidden, and compare two images channel by channel within a tolerance. The tests build
 * expectations with StoredPicture, SurfaceWithout and BlendOver, then check them with
 * FirstDifference and DifferingPixels.
 */
#include "tests/TikmerKod/SkinTestSupport.h"

#include "Dane/Dane.h"
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/description/RequiredItem.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Control.h"
#include "platform/ui/qt/FormWindow.h"
#include "platform/ui/qt/QtPictures.h"

#include <cstdlib>
#include <sstream>

// Colour scanlines hold three bytes per pixel, read as red, green and blue. When the picture has
// no alpha scanline, every pixel is taken as opaque (255).
QImage ToQImage(const TPngImage& picture) {
    QImage image(picture.Width(), picture.Height(), QImage::Format_ARGB32);
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* color = picture.Scanline(y);
        const std::uint8_t* alpha = picture.AlphaScanline(y);
        for (int x = 0; x < picture.Width(); ++x)
            image.setPixel(x, y,
                           qRgba(color[3 * x], color[3 * x + 1], color[3 * x + 2], alpha ? alpha[x] : 255));
    }
    return image;
}

// The picture is decoded from the named item's stream, not read from any control, so it does not
// depend on what the window has drawn.
QImage StoredPicture(TDane& store, const std::string& name) {
    TPngImage picture;
    picture.LoadFromStream(RequiredItem(store, name).ExtractStream());
    return ToQImage(picture);
}

// Straight-alpha blend, rounded to nearest: (s*a + d*(255-a) + 127)/255. For s=255, d=0, a=128
// this is 32767/255, which gives 128. Picture pixels that fall outside clip or outside beneath are
// skipped, and the result is RGB32, so beneath's alpha is dropped.
QImage BlendOver(const QImage& beneath, const QImage& picture, QPoint offset, const QRect& clip) {
    QImage result = beneath.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QPoint at = offset + QPoint(x, y);
            if (!clip.contains(at) || !result.rect().contains(at))
                continue;
            const QRgb source = picture.pixel(x, y);
            const QRgb dest = result.pixel(at);
            const int a = qAlpha(source);
            auto mix = [a](int s, int d) { return (s * a + d * (255 - a) + 127) / 255; };
            result.setPixel(at, qRgb(mix(qRed(source), qRed(dest)), mix(qGreen(source), qGreen(dest)),
                                     mix(qBlue(source), qBlue(dest))));
        }
    }
    return result;
}

// The copy is taken while the controls are hidden, before they are shown again. Every control
// listed in hidden ends up visible, whether or not it was visible before the call.
QImage SurfaceWithout(TTikmerOkno& window, const std::vector<TControl*>& hidden) {
    for (TControl* control : hidden)
        control->SetVisible(false);
    QImage surface = QtWindowOf(window).ComposedSurface().copy();
    for (TControl* control : hidden)
        control->SetVisible(true);
    return surface;
}

namespace {

// Only red, green and blue are compared, and a channel counts as different only when it is off by
// more than tolerance. With the default of 2, values 100 and 102 still match.
bool Differs(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) > tolerance || std::abs(qGreen(a) - qGreen(b)) > tolerance ||
           std::abs(qBlue(a) - qBlue(b)) > tolerance;
}

} // namespace

// Scans area row by row from the top, with right and bottom inclusive as QRect defines them, and
// returns the first mismatch in words. An empty string means no mismatch, which is also the result
// for an empty area. Every point of area must lie inside both images.
std::string FirstDifference(const QImage& actual, const QImage& expected, const QRect& area,
                            const std::vector<QRect>& skip, int tolerance) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            bool skipped = false;
            for (const QRect& rect : skip)
                skipped |= rect.contains(x, y);
            if (skipped)
                continue;
            const QRgb a = actual.pixel(x, y);
            const QRgb e = expected.pixel(x, y);
            if (Differs(a, e, tolerance)) {
                std::ostringstream text;
                text << "pixel (" << x << ", " << y << ") is " << qRed(a) << ',' << qGreen(a) << ','
                     << qBlue(a) << ", expected " << qRed(e) << ',' << qGreen(e) << ',' << qBlue(e);
                return text.str();
            }
        }
    }
    return {};
}

// Counts every differing pixel in area, with the same rule and inclusive bounds as
// FirstDifference. The tests use a positive count to prove that two pictures can be told apart.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area, int tolerance) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += Differs(a.pixel(x, y), b.pixel(x, y), tolerance);
    return count;
}
