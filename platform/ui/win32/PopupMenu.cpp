#include "platform/ui/PopupMenu.h"

#include "platform/ui/Events.h"
#include "platform/ui/win32/HelperWindow.h"
#include "platform/ui/win32/PopupMenuHandle.h"
#include "platform/ui/win32/ScreenScale.h"

#include <memory>

void TPopupMenu::Popup(int x, int y) {
    TPopupMenuHandle menu;
    for (const TMenuItem* item : items_)
        menu.Append(item->Caption);
    // A menu needs an owner window; without an active one of the program's a hidden one stands in.
    std::unique_ptr<THelperWindow> hiddenOwner;
    HWND owner = GetActiveWindow();
    if (owner == nullptr) {
        hiddenOwner = std::make_unique<THelperWindow>(THelperWindow::TKind::HiddenTopLevel);
        owner = hiddenOwner->Handle();
    }
    // The point is in pixels of the layout, which the windows show scaled by the screen's factor.
    const int scale = ScreenScale();
    const UINT chosen = menu.Track(owner, x * scale, y * scale);
    // The id is the item's place plus one; the menu was built from the items as they are now.
    if (chosen >= 1 && chosen <= items_.size())
        items_[chosen - 1]->Click();
}
