#pragma once

#include "platform/core/Stream.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <png.h>

// State shared by libpng's callbacks during one decode or encode. It lives in the caller's frame,
// outside the frames that libpng leaves by longjmp.
struct TPngCallbackState {
    TStream* stream = nullptr;
    // Bytes already taken from the stream, read again before the stream itself, and the stream's
    // exception that ended their taking, raised again where they end.
    const std::uint8_t* replay = nullptr;
    std::size_t replayLeft = 0;
    std::exception_ptr replayFailure;
    std::exception_ptr streamError;
    char reason[256] = {};
};

// Records libpng's reason and jumps back to the setjmp of the current libpng call.
[[noreturn]] void PngOnError(png_structp png, png_const_charp message);
void PngOnWarning(png_structp png, png_const_charp message);
// Stream access for libpng. A stream exception is kept in the state and reported as a libpng error,
// since a C++ exception must not unwind through libpng's C frames.
void PngOnRead(png_structp png, png_bytep data, std::size_t length);
void PngOnWrite(png_structp png, png_bytep data, std::size_t length);
void PngOnFlush(png_structp png);

// Raises the exception for a failed libpng call: the stream's own, or EPngError with libpng's reason.
[[noreturn]] void PngThrowFailure(const TPngCallbackState& state, const char* action);
