/*
 * Returns the test's separator when one is set, otherwise the system's, which is read at first use
 * and never read again.
 */
#include "platform/sys/DecimalSeparator.h"

#include <optional>

namespace {

std::optional<std::string>& Override() {
    static std::optional<std::string> value;
    return value;
}

} // namespace

std::string DecimalSeparator() {
    if (Override())
        return *Override();
    static const std::string fromSystem = SystemDecimalSeparator();
    return fromSystem;
}

void SetDecimalSeparatorForTesting(const std::string& separator) {
    Override() = separator;
}
