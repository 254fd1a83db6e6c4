/*
 * Compares two strings byte for byte after folding a-z to A-Z; every other byte, UTF-8 included,
 * must match exactly.
 */
#include "platform/sys/LocaleText.h"

namespace {

char FoldAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

bool SameTextPlain(const std::string& a, const std::string& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}
