/*
 * Opens a save dialog and, once its modal loop is running, reads the texts of the accept and
 * reject buttons of each visible QFileDialog, then rejects that dialog. Execute therefore returns
 * false, and the texts collected must be the Polish ones.
 */
#include "platform/ui/Application.h"
#include "platform/ui/SaveDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The program speaks Polish only, so Qt's own dialogs do too, whatever the user's locale (the tests
// run in the C locale).
TEST(PolishTexts, SaveDialogButtonsArePolish) {
    UseLatestCommonDialogs = false;
    TSaveDialog dialog(nullptr);
    dialog.DefaultExt = ".txt";
    dialog.Filter = "Plik tekstowy (.txt)|*.txt";
    QStringList accept;
    QStringList reject;
    // Execute blocks in its own event loop, so the zero-delay timer runs only once that loop
    // processes it, by which time the file dialog is shown.
    QTimer::singleShot(0, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* fileDialog = qobject_cast<QFileDialog*>(widget);
            if (fileDialog == nullptr || !fileDialog->isVisible())
                continue;
            for (auto* box : fileDialog->findChildren<QDialogButtonBox*>()) {
                for (QAbstractButton* button : box->buttons()) {
                    // Removes the '&' that marks a keyboard mnemonic, so only the visible text is
                    // compared.
                    const QString text = button->text().remove(QLatin1Char('&'));
                    if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                        accept << text;
                    else if (box->buttonRole(button) == QDialogButtonBox::RejectRole)
                        reject << text;
                }
            }
            // Rejecting ends the modal loop and makes Execute return false.
            fileDialog->reject();
        }
    });
    EXPECT_FALSE(dialog.Execute());
    EXPECT_EQ(accept, QStringList{"Zachowaj"});
    EXPECT_EQ(reject, QStringList{"Anuluj"});
}

} // namespace
