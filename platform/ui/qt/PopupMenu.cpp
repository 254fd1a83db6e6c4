/*
 * Shows the items as a modal Qt menu and clicks the one chosen.
 */
#include "platform/ui/PopupMenu.h"

#include <QAction>
#include <QMenu>

void TPopupMenu::Popup(int x, int y) {
    QMenu menu;
    // Each action carries its item's pointer, so the chosen action leads straight back to its
    // item.
    for (TMenuItem* item : items_)
        menu.addAction(QString::fromStdString(item->Caption))->setData(QVariant::fromValue<void*>(item));
    QAction* chosen = menu.exec(QPoint(x, y));
    if (chosen != nullptr)
        static_cast<TMenuItem*>(chosen->data().value<void*>())->Click();
}
