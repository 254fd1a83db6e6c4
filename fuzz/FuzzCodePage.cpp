// Converts arbitrary bytes from UTF-8 to Windows-1250 and compares the result with a conversion worked
// out here byte by byte: ASCII stays, each well-formed UTF-8 character becomes its Windows-1250 byte or
// one '?' where the code page lacks it, and each byte that is not part of well-formed UTF-8 becomes
// one '?'. The code page's table comes from iconv in the other direction, Windows-1250 to UTF-8.
#include "platform/sys/CodePage.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iconv.h>
#include <map>
#include <string>

namespace {

// The code point of every byte of Windows-1250 that iconv knows, turned round.
std::map<char32_t, char> CodePageBytes() {
    std::map<char32_t, char> bytes;
    iconv_t converter = iconv_open("UTF-32LE", "WINDOWS-1250");
    if (converter == reinterpret_cast<iconv_t>(-1))
        std::abort();
    for (int value = 0x80; value <= 0xFF; ++value) {
        char in = static_cast<char>(value);
        char32_t out = 0;
        char* inPointer = &in;
        auto* outPointer = reinterpret_cast<char*>(&out);
        std::size_t inLeft = 1;
        std::size_t outLeft = sizeof out;
        if (iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1))
            bytes.emplace(out, in);
    }
    iconv_close(converter);
    return bytes;
}

// The length of the well-formed UTF-8 sequence at text[0] and its code point, by the table of
// well-formed byte sequences of the Unicode standard; 0 where the bytes there are no such sequence.
std::size_t DecodeUtf8(const std::uint8_t* text, std::size_t available, char32_t& codePoint) {
    const std::uint8_t lead = text[0];
    std::size_t length = 0;
    std::uint8_t secondLow = 0x80;
    std::uint8_t secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    }
    if (length == 0 || length > available || text[1] < secondLow || text[1] > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((text[i] & 0xC0) != 0x80)
            return 0;
    codePoint = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        codePoint = codePoint << 6 | (text[i] & 0x3F);
    return length;
}

std::string Expected(const std::uint8_t* data, std::size_t size) {
    static const std::map<char32_t, char> codePage = CodePageBytes();
    std::string expected;
    for (std::size_t at = 0; at < size;) {
        if (data[at] < 0x80) {
            expected += static_cast<char>(data[at++]);
            continue;
        }
        char32_t codePoint = 0;
        const std::size_t length = DecodeUtf8(data + at, size - at, codePoint);
        if (length == 0) {
            expected += '?';
            ++at;
            continue;
        }
        const auto found = codePage.find(codePoint);
        expected += found != codePage.end() ? found->second : '?';
        at += length;
    }
    return expected;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string converted =
        Utf8ToWindows1250(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string expected = Expected(data, size);
    if (converted != expected) {
        std::fprintf(stderr, "Windows-1250: %zu bytes converted, %zu expected\n", converted.size(),
                     expected.size());
        std::abort();
    }
    return 0;
}
