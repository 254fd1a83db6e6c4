/*
 * Runs a menu item's click handler through CallHandler, when one is set.
 */
#include "platform/ui/PopupMenu.h"

#include "platform/ui/Events.h"

void TMenuItem::Click() {
    if (OnClick)
        CallHandler([this] { OnClick(this); });
}
