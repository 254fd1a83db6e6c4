#include "platform/sys/CodePage.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr char ReplacementByte = '?';

// Owns one iconv conversion descriptor.
class IconvHandle {
public:
    IconvHandle(const char* to, const char* from) : handle_(iconv_open(to, from)) {
        if (handle_ == reinterpret_cast<iconv_t>(-1))
            throw Exception(std::string("Cannot convert text from ") + from + " to " + to + ": " +
                            std::strerror(errno));
    }
    ~IconvHandle() { iconv_close(handle_); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;

    iconv_t Get() const { return handle_; }

private:
    iconv_t handle_;
};

bool IsContinuationByte(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 sequence at the start of text, or 0 where it is malformed,
// so that an unmappable character is skipped whole and a stray byte alone. Overlong forms, encoded
// surrogates and values beyond U+10FFFF are malformed: their second byte lies outside the range that
// the lead byte allows, so each of their bytes counts alone.
std::size_t WellFormedSequenceLength(const char* text, std::size_t available) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char secondLow = 0x80;
    unsigned char secondHigh = 0xBF;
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
    if (length == 0 || length > available)
        return 0;
    const auto second = static_cast<unsigned char>(text[1]);
    if (second < secondLow || second > secondHigh)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[i])))
            return 0;
    return length;
}

// Converts non-ASCII bytes, putting '?' for what Windows-1250 lacks or UTF-8 does not allow.
void ConvertPiece(iconv_t converter, const char* run, std::size_t size, char*& out) {
    char* in = const_cast<char*>(run);
    std::size_t inLeft = size;
    // Windows-1250 never takes more bytes than UTF-8 for a character, so the run's size suffices.
    std::size_t outLeft = size;
    while (inLeft > 0) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw Exception(std::string("Cannot convert text to Windows-1250: ") + std::strerror(errno));
        const std::size_t length = WellFormedSequenceLength(in, inLeft);
        const std::size_t skipped = length == 0 ? 1 : length;
        in += skipped;
        inLeft -= skipped;
        *out++ = ReplacementByte;
        --outLeft;
    }
}

// The language tags U+E0000 to U+E007F, which iconv drops without a word where the target has no byte
// for them: F3 A0, then 80 or 81, then a continuation byte.
bool IsTagCharacter(const char* text, std::size_t available) {
    const auto byte = [text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    return available >= 4 && byte(0) == 0xF3 && byte(1) == 0xA0 && (byte(2) == 0x80 || byte(2) == 0x81) &&
           IsContinuationByte(byte(3));
}

// Converts a run of non-ASCII bytes. A language tag becomes '?' like any other character that
// Windows-1250 lacks, so the pieces between tags go through iconv apart.
void ConvertRun(iconv_t converter, const char* run, std::size_t size, char*& out) {
    const char* const end = run + size;
    const char* piece = run;
    const char* at = run;
    while (at < end) {
        if (!IsTagCharacter(at, static_cast<std::size_t>(end - at))) {
            ++at;
            continue;
        }
        ConvertPiece(converter, piece, static_cast<std::size_t>(at - piece), out);
        *out++ = ReplacementByte;
        at += 4;
        piece = at;
    }
    ConvertPiece(converter, piece, static_cast<std::size_t>(end - piece), out);
}

bool IsAscii(char byte) {
    return static_cast<unsigned char>(byte) < 0x80;
}

} // namespace

// ASCII is the same in both encodings and is copied as it stands; only the runs of other characters
// go through iconv, which makes the usual all-ASCII lap list fast to convert.
std::string Utf8ToWindows1250(std::string_view utf8) {
    IconvHandle converter("WINDOWS-1250", "UTF-8");
    std::string result(utf8.size(), '\0');
    char* out = result.data();
    const char* const end = utf8.data() + utf8.size();
    for (const char* in = utf8.data(); in != end;) {
        const char* runEnd = std::find_if_not(in, end, IsAscii);
        std::memcpy(out, in, static_cast<std::size_t>(runEnd - in));
        out += runEnd - in;
        in = runEnd;
        runEnd = std::find_if(in, end, IsAscii);
        ConvertRun(converter.Get(), in, static_cast<std::size_t>(runEnd - in), out);
        in = runEnd;
    }
    result.resize(static_cast<std::size_t>(out - result.data()));
    return result;
}
