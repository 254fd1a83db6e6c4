#include "platform/ui/win32/MessageBox.h"

#include "platform/core/win32/WideText.h"

#include <windows.h>

void ShowMessageBox(const std::string& title, const std::string& text) {
    MessageBoxW(GetActiveWindow(), WideFromUtf8(text).c_str(), WideFromUtf8(title).c_str(),
                MB_OK | MB_ICONERROR | MB_TASKMODAL);
}
