/*
 * Makes the Windows list view the native half of every TListView.
 */
#include "platform/ui/ListViewNative.h"

#include "platform/ui/win32/Win32ListView.h"

std::unique_ptr<TListViewNative> TListViewNative::Create(TListView& view) {
    return std::make_unique<TWin32ListView>(view);
}
