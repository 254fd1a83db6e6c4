#include "platform/ui/SaveDialog.h"

#include "platform/ui/Application.h"
#include "platform/ui/Form.h"
#include "platform/ui/qt/FormWindow.h"

#include <QFileDialog>

bool UseLatestCommonDialogs = true;

namespace {

// Qt reads a filter's patterns from the last parentheses of its name. Each pair's patterns are put
// there, and the dialog hides that part again, so the list shows the display text as it stands even
// where it holds parentheses of its own, as "Plik tekstowy (.txt)" does.
QStringList NameFilters(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

} // namespace

bool TSaveDialog::Execute() {
    QWidget* parent = Application != nullptr && Application->MainForm() != nullptr
                          ? QtWindowOf(*Application->MainForm()).Widget()
                          : nullptr;
    QFileDialog dialog(parent, QString::fromStdString(Title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QFileDialog::Options options = QFileDialog::HideNameFilterDetails;
    if (!UseLatestCommonDialogs)
        options |= QFileDialog::DontUseNativeDialog;
    if (!OverwritePrompt)
        options |= QFileDialog::DontConfirmOverwrite;
    dialog.setOptions(options);
    const QStringList filters = NameFilters(Filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    std::string extension = DefaultExt;
    if (!extension.empty() && extension.front() == '.')
        extension.erase(0, 1);
    dialog.setDefaultSuffix(QString::fromStdString(extension));
    if (!FileName.empty())
        dialog.selectFile(QString::fromStdString(FileName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    FileName = dialog.selectedFiles().constFirst().toStdString();
    return true;
}
