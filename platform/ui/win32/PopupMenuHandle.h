#pragma once

#include <string>
#include <windows.h>

// Owns a pop-up menu made by CreatePopupMenu. Items carry the ids 1, 2, ... in the order they are
// appended; TrackPopupMenu answers 0 for a dismissed menu.
class TPopupMenuHandle {
public:
    TPopupMenuHandle();
    ~TPopupMenuHandle();
    TPopupMenuHandle(const TPopupMenuHandle&) = delete;
    TPopupMenuHandle& operator=(const TPopupMenuHandle&) = delete;

    // The caption is shown as it stands: an '&' marks no access key.
    void Append(const std::string& caption);
    // Opens the menu at the screen point for the owner window and waits for the user: the chosen
    // item's id, or 0.
    UINT Track(HWND owner, int x, int y) const;

private:
    HMENU menu_;
    UINT count_ = 0;
};
