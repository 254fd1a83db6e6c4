/*
 * Turns a Windows error code into the system's text for it, in UTF-8 and without trailing line
 * breaks or spaces; a code with no text becomes "System error N".
 */
#include "platform/core/SystemError.h"

#include "platform/core/win32/WideText.h"

#include <memory>
#include <windows.h>

namespace {

struct LocalFreeDeleter {
    void operator()(wchar_t* text) const { LocalFree(text); }
};

} // namespace

std::string SystemErrorMessage(int error) {
    wchar_t* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its pointer
    // through the cast argument; language 0 lets the system choose.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        static_cast<DWORD>(error), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    // Frees the text with LocalFree on both returns below; on failure it is null.
    const std::unique_ptr<wchar_t, LocalFreeDeleter> owned(text);
    if (length == 0)
        return "System error " + std::to_string(static_cast<DWORD>(error));
    std::wstring_view message(text, length);
    // The system's messages end with a line break.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' || message.back() == L' '))
        message.remove_suffix(1);
    return Utf8FromWide(message);
}
