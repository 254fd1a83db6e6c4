/*
 * Gives the C library's text for a system error number.
 */
#include "platform/core/SystemError.h"

#include <cstring>

std::string SystemErrorMessage(int error) {
    return std::strerror(error);
}
