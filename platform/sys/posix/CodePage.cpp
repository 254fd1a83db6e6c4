#include "platform/sys/CodePage.h"

#include "platform/core/Exception.h"
#include "platform/core/UniqueHandle.h"
#include "platform/sys/Utf8Sequence.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iconv.h>

namespace {

constexpr char ReplacementByte = '?';

struct TConverterTraits {
    using Handle = iconv_t;
    static Handle Invalid() noexcept { return reinterpret_cast<iconv_t>(-1); }
    static void Free(Handle converter) noexcept { iconv_close(converter); }
};
using TConverter = TUniqueHandle<TConverterTraits>;

TConverter OpenConverter(const char* to, const char* from) {
    TConverter converter(iconv_open(to, from));
    if (!converter)
        throw Exception(std::string("Cannot convert text from ") + from + " to " + to + ": " +
                        std::strerror(errno));
    return converter;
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
        // An unmappable character is skipped whole, each byte of a malformed sequence alone.
        const std::size_t length = DecodeUtf8Sequence(std::string_view(in, inLeft)).length;
        const std::size_t skipped = length == 0 ? 1 : length;
        in += skipped;
        inLeft -= skipped;
        *out++ = ReplacementByte;
        --outLeft;
    }
}

// The language tags U+E0000 to U+E007F, which iconv drops without a word where the target has no byte
// for them.
bool IsTagCharacter(const Utf8Sequence& sequence) {
    return sequence.codePoint >= 0xE0000 && sequence.codePoint <= 0xE007F;
}

// Converts a run of non-ASCII bytes. A language tag becomes '?' like any other character that
// Windows-1250 lacks, so the pieces between tags go through iconv apart.
void ConvertRun(iconv_t converter, const char* run, std::size_t size, char*& out) {
    const char* const end = run + size;
    const char* piece = run;
    for (const char* at = run; at < end;) {
        const Utf8Sequence sequence =
            DecodeUtf8Sequence(std::string_view(at, static_cast<std::size_t>(end - at)));
        if (!IsTagCharacter(sequence)) {
            at += sequence.length == 0 ? 1 : sequence.length;
            continue;
        }
        ConvertPiece(converter, piece, static_cast<std::size_t>(at - piece), out);
        *out++ = ReplacementByte;
        at += sequence.length;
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
    const TConverter converter = OpenConverter("WINDOWS-1250", "UTF-8");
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
