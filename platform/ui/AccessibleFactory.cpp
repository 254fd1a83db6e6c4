#include "AccessibleFactory.h"

#include "AccessibleForm.h"
#include "AccessibleListView.h"
#include "FormWidget.h"
#include "ListViewWidget.h"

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
