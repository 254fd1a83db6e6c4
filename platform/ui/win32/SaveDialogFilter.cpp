/*
 * Converts a save dialog's bar-separated UTF-8 list of file types into the NUL-separated wide list
 * the Win32 dialog takes, and strips one leading dot from a default extension. SplitAtBars returns
 * views into the caller's string, which CommonDialogFilter reads two at a time, as text then
 * pattern.
 */
#include "platform/ui/win32/SaveDialogFilter.h"

#include "platform/core/win32/WideText.h"

#include <string_view>
#include <vector>

namespace {

std::vector<std::string_view> SplitAtBars(std::string_view text) {
    std::vector<std::string_view> parts;
    for (;;) {
        const std::size_t bar = text.find('|');
        // When no bar is left, npos makes substr take the rest of the text, so "a|b|" gives three
        // parts, the last one empty.
        parts.push_back(text.substr(0, bar));
        if (bar == std::string_view::npos)
            return parts;
        text.remove_prefix(bar + 1);
    }
}

} // namespace

std::wstring CommonDialogFilter(const std::string& filter) {
    if (filter.empty())
        return {};
    const std::vector<std::string_view> parts = SplitAtBars(filter);
    std::wstring list;
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::wstring pattern = parts[i + 1].empty() ? L"*.*" : WideFromUtf8(parts[i + 1]);
        const std::wstring text = parts[i].empty() ? pattern : WideFromUtf8(parts[i]);
        list += text;
        list += L'\0';
        list += pattern;
        list += L'\0';
    }
    if (!list.empty())
        list += L'\0';
    return list;
}

std::wstring CommonDialogDefaultExtension(const std::string& defaultExt) {
    std::string_view extension = defaultExt;
    if (!extension.empty() && extension.front() == '.')
        extension.remove_prefix(1);
    return WideFromUtf8(extension);
}
