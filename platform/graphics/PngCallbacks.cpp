/*
 * Supplies libpng's error, warning and stream callbacks, all sharing one TPngCallbackState that
 * the caller registers as libpng's error and io pointer. Reads first use the replay bytes and then
 * the stream. A stream exception is kept in streamError and turned into a libpng error, which
 * records its reason and longjmps. Once the setjmp frame has returned, PngThrowFailure turns the
 * state back into a C++ exception.
 */
#include "platform/graphics/PngCallbacks.h"

#include "platform/graphics/PngError.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

void PngOnError(png_structp png, png_const_charp message) {
    auto* state = static_cast<TPngCallbackState*>(png_get_error_ptr(png));
    // snprintf keeps at most 255 characters of the message plus its terminator; a null message is
    // stored as a fixed text.
    std::snprintf(state->reason, sizeof state->reason, "%s", message ? message : "unknown error");
    png_longjmp(png, 1);
}

void PngOnWarning(png_structp, png_const_charp) {}

void PngOnRead(png_structp png, png_bytep data, std::size_t length) {
    auto* state = static_cast<TPngCallbackState*>(png_get_io_ptr(png));
    // Example: length 10 with replayLeft 4 copies the four replayed bytes, and the stream is then
    // asked for the other 6.
    std::size_t done = std::min(length, state->replayLeft);
    if (done > 0) {
        std::memcpy(data, state->replay, done);
        state->replay += done;
        state->replayLeft -= done;
    }
    // The failure that ended the replayed bytes is raised only when libpng asks for more than they
    // hold, and it stops the stream from being read again.
    if (done < length && state->replayFailure)
        state->streamError = state->replayFailure;
    try {
        while (done < length && !state->streamError) {
            const std::int64_t step = state->stream->Read(data + done, std::int64_t(length - done));
            // A step of zero or less ends the loop, and the shortfall is reported below as
            // truncation.
            if (step <= 0)
                break;
            done += std::size_t(step);
        }
    } catch (...) {
        state->streamError = std::current_exception();
    }
    // Both calls below leave this frame by longjmp, so they stay outside the try block.
    if (state->streamError)
        png_error(png, "stream read failed");
    if (done < length)
        png_error(png, "the data ends before the end of the picture (truncated file)");
}

void PngOnWrite(png_structp png, png_bytep data, std::size_t length) {
    auto* state = static_cast<TPngCallbackState*>(png_get_io_ptr(png));
    try {
        state->stream->WriteBuffer(data, std::int64_t(length));
    } catch (...) {
        state->streamError = std::current_exception();
    }
    if (state->streamError)
        png_error(png, "stream write failed");
}

void PngOnFlush(png_structp) {}

void PngThrowFailure(const TPngCallbackState& state, const char* action) {
    // A kept stream exception wins over the reason, which in that case only holds the "stream read
    // failed" text.
    if (state.streamError)
        std::rethrow_exception(state.streamError);
    throw EPngError(std::string(action) + ": " + state.reason);
}
