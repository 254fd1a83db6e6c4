#pragma once

#include "platform/core/Exception.h"

#include <string>

// The message of the exception that call raises, or a text saying that it raised none.
template <typename Call> std::string MessageOf(Call call) {
    try {
        call();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(nothing raised)";
}
