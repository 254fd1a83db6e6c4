/*
 * Places the state folder under the user's local application data folder, joined with a backslash
 * to the program name as given. It returns an empty string where the folder cannot be found.
 */
#include "platform/sys/StateFolder.h"

#include "platform/core/win32/WideText.h"

#include <memory>
#include <shlobj.h>
#include <windows.h>

namespace {

struct TaskMemoryFree {
    void operator()(wchar_t* text) const { CoTaskMemFree(text); }
};

} // namespace

std::string UserStateFolder(const std::string& programName) {
    wchar_t* found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &found);
    // The text is owned at once, so CoTaskMemFree runs on every return, the failure path included.
    const std::unique_ptr<wchar_t, TaskMemoryFree> folder(found);
    if (FAILED(result) || folder == nullptr || folder.get()[0] == L'\0')
        return "";
    return Utf8FromWide(folder.get()) + "\\" + programName;
}
