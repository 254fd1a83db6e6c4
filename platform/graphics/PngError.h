#pragma once

#include "platform/core/Exception.h"

// A PNG picture could not be decoded or encoded; the message carries libpng's reason.
class EPngError : public Exception {
public:
    using Exception::Exception;
};
