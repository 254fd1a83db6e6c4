#pragma once

#include <windows.h>

#include <commdlg.h>

// What the save dialog is opened with. The flags are the class library's defaults for a save dialog,
// so the dialog does not check that the folder exists: a name in a missing folder reaches the save,
// which reports the folder's creation error. A hook makes current Windows show the classic common
// dialog instead of the newer one, which it shows for a dialog without hook or template.
struct TSaveDialogOptions {
    DWORD flags = 0;
    LPOFNHOOKPROC hook = nullptr;
};

TSaveDialogOptions SaveDialogOptions(bool latestDialog, bool overwritePrompt);
