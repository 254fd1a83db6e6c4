#include "TikmerKod/HandAnimation.h"

#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/TikmerKod.h"
#include "TikmerKod/description/RequiredItem.h"
#include "dial/RotateImage.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Image.h"

#include <cmath>
#include <string>

namespace {

// The message of the last hand redraw that failed in a tick, until one succeeds again.
std::string lastTickFailure;

} // namespace

double HandAngle(double elapsedDays) {
    // The products are formed in extended precision; nearbyint rounds half to even in the default
    // rounding mode and fmod keeps every finite magnitude exact, where a 64-bit integer would overflow.
    const long double milliseconds =
        std::nearbyint(std::fabs(static_cast<long double>(elapsedDays) * 86400000.0L));
    const long double intoMinute = std::fmod(milliseconds, 60000.0L);
    const long double seconds = std::floor(intoMinute / 1000.0L);
    const long double rest = intoMinute - seconds * 1000.0L;
    const auto angle = static_cast<float>(seconds * 6.0L + rest / 166.66666666666666667L);
    return static_cast<double>(angle);
}

// The stored picture is decoded anew on every call and always turned from its unturned state, so
// nothing can drift from tick to tick.
void TTikmerOkno::DrawHand(double angle) {
    TPngImage hand;
    hand.LoadFromStream(RequiredItem(*Grafika, std::string(PictureOf(ipng->Name()))).ExtractStream());
    TPngImage turned;
    RotateImage(hand, turned, angle);
    ipng->SetPicture(turned);
}

// A failure reaches the default handler once; while the same failure repeats tick after tick it is
// not shown again, so a damaged hand picture does not bury the window under message boxes.
void TTikmerOkno::animTimer(TPersistent*) {
    try {
        DrawHand(HandAngle(ElapsedDays));
        lastTickFailure.clear();
    } catch (const std::exception& error) {
        if (lastTickFailure == error.what())
            return;
        lastTickFailure = error.what();
        throw;
    }
}
