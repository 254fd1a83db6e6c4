#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A test name made of a case's description: its words run together, each starting with a capital
// ("the last millisecond" gives "TheLastMillisecond"). GoogleTest allows letters, digits and '_' only.
inline std::string CaseName(std::string_view description) {
    std::string name;
    bool wordStart = true;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80 && std::isalnum(byte)) {
            name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return name.empty() ? "Empty" : name;
}

// Names each case of a parameterised test by its description, the member `what`.
struct NamedByWhat {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(info.param.what);
    }
};

// Names each case of a parameterised test by what GoogleTest prints of it (its PrintTo).
struct NamedByPrinting {
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return CaseName(testing::PrintToString(info.param));
    }
};
