#include "CodePage.h"

#include "Exception.h"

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
// so that an unmappable character is skipped whole and a stray byte alone.
std::size_t WellFormedSequenceLength(const char* text, std::size_t available) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xC2 && lead <= 0xDF ? 2
                         : lead >= 0xE0 && lead <= 0xEF ? 3
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                        : 0;
    if (length == 0 || length > available)
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuationByte(static_cast<unsigned char>(text[i])))
            return 0;
    return length;
}

} // namespace

std::string Utf8ToWindows1250(std::string_view utf8) {
    IconvHandle converter("WINDOWS-1250", "UTF-8");
    // Windows-1250 never takes more bytes than UTF-8 for a character, so the input size suffices.
    std::string result(utf8.size(), '\0');
    char* in = const_cast<char*>(utf8.data());
    std::size_t inLeft = utf8.size();
    char* out = result.data();
    std::size_t outLeft = result.size();
    while (inLeft > 0) {
        if (iconv(converter.Get(), &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw Exception(std::string("Cannot convert text to Windows-1250: ") + std::strerror(errno));
        const std::size_t skipped = WellFormedSequenceLength(in, inLeft);
        in += skipped == 0 ? 1 : skipped;
        inLeft -= skipped == 0 ? 1 : skipped;
        *out++ = ReplacementByte;
        --outLeft;
    }
    result.resize(result.size() - outLeft);
    return result;
}
