#include "platform/sys/CodePage.h"

#include "platform/sys/Utf8Sequence.h"

#include <windows.h>

namespace {

constexpr UINT Windows1250 = 1250;
constexpr wchar_t Unmappable = 0xFFFD;

} // namespace

// The text is decoded here rather than by MultiByteToWideChar, so that malformed UTF-8 gives exactly
// one '?' a byte, as on Linux. Every character becomes one UTF-16 unit (Windows-1250 has nothing
// beyond the first plane, so those become U+FFFD), and the code page has no byte for U+FFFD: the
// conversion then writes one byte a unit, '?' for each character it cannot keep.
std::string Utf8ToWindows1250(std::string_view utf8) {
    std::wstring wide;
    wide.reserve(utf8.size());
    for (std::size_t at = 0; at < utf8.size();) {
        const Utf8Sequence sequence = DecodeUtf8Sequence(utf8.substr(at));
        wide.push_back(sequence.length == 0 || sequence.codePoint > 0xFFFF
                           ? Unmappable
                           : static_cast<wchar_t>(sequence.codePoint));
        at += sequence.length == 0 ? 1 : sequence.length;
    }
    if (wide.empty())
        return {};
    std::string converted(wide.size(), '\0');
    BOOL usedDefault = FALSE;
    // Without WC_NO_BEST_FIT_CHARS Windows would write look-alikes ('a' for 'ã'), which iconv does not.
    const int length =
        WideCharToMultiByte(Windows1250, WC_NO_BEST_FIT_CHARS, wide.data(), static_cast<int>(wide.size()),
                            converted.data(), static_cast<int>(converted.size()), "?", &usedDefault);
    converted.resize(static_cast<std::size_t>(length));
    return converted;
}
