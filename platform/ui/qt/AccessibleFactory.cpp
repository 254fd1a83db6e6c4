/*
 * Installs a factory that Qt asks for each object's interface. Form widgets get a TAccessibleForm
 * and list view widgets a TAccessibleListView. Every other object gets null, so Qt uses its own
 * interfaces.
 */
#include "platform/ui/qt/AccessibleFactory.h"

#include "platform/ui/qt/AccessibleForm.h"
#include "platform/ui/qt/AccessibleListView.h"
#include "platform/ui/qt/FormWidget.h"
#include "platform/ui/qt/ListViewWidget.h"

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
