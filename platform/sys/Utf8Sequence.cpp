/*
 * Decodes one UTF-8 sequence at the front of the view. The lead byte fixes the length and the
 * payload bits, and each continuation byte is checked against a range before its six low bits are
 * shifted in. Any failure returns the zeroed result, and the caller then steps over a single byte.
 */
#include "platform/sys/Utf8Sequence.h"

Utf8Sequence DecodeUtf8Sequence(std::string_view text) {
    if (text.empty())
        return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {1, lead};
    std::size_t length = 0;
    char32_t codePoint = 0;
    // The second byte's range shuts out overlong forms, surrogates and values beyond U+10FFFF.
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        // For E0 the second byte starts at A0, so no overlong three-byte form gets through. For ED
        // it stops at 9F, which shuts out the surrogates: ED A0 80 fails here.
        secondLow = lead == 0xE0 ? 0xA0 : 0x80;
        secondHigh = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        secondLow = lead == 0xF0 ? 0x90 : 0x80;
        secondHigh = lead == 0xF4 ? 0x8F : 0xBF;
    }
    // The leads C0, C1, F5 and above, and stray continuation bytes, all leave length 0. A valid
    // lead whose sequence runs past the end of the text is malformed as well.
    if (length == 0 || length > text.size())
        return {};
    for (std::size_t i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const unsigned char low = i == 1 ? secondLow : 0x80;
        const unsigned char high = i == 1 ? secondHigh : 0xBF;
        if (byte < low || byte > high)
            return {};
        // For E2 82 AC the value starts at 0x2, then becomes 0x2<<6|0x02 = 0x82, then 0x82<<6|0x2C
        // = 0x20AC.
        codePoint = codePoint << 6 | (byte & 0x3F);
    }
    return {length, codePoint};
}
