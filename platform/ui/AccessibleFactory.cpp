/*
 * Registers a factory with Qt's accessibility so that form widgets and list view widgets get this
 * program's accessible interfaces. For any other object it returns nullptr, leaving that object to
 * Qt's own handling.
 */
#include "platform/ui/AccessibleFactory.h"

#include "platform/ui/AccessibleForm.h"
#include "platform/ui/AccessibleListView.h"
#include "platform/ui/FormWidget.h"
#include "platform/ui/ListViewWidget.h"

#include <QAccessible>

namespace {

QAccessibleInterface* CreateAccessible(const QString&, QObject* object) {
    if (auto* form = dynamic_cast<TFormWidget*>(object))
        return new TAccessibleForm(form);
    if (auto* list = dynamic_cast<TListViewWidget*>(object))
        return new TAccessibleListView(list);
    return nullptr;
}

} // namespace

void InstallAccessibleFactory() {
    QAccessible::installFactory(CreateAccessible);
}
