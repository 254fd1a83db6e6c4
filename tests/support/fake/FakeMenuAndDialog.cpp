/*
 * Gives the fake backend its pop-up menu and save dialog, which add lines to one shared request
 * list instead of opening anything, and a font check that always succeeds.
 */
#include "tests/support/fake/FakeMenuAndDialog.h"

#include "platform/ui/FontFamily.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SaveDialog.h"

#include <utility>

bool UseLatestCommonDialogs = true;

namespace {

std::vector<std::string>& Requests() {
    static std::vector<std::string> requests;
    return requests;
}

} // namespace

void TPopupMenu::Popup(int x, int y) {
    Requests().push_back("popup " + Name() + " at " + std::to_string(x) + "," + std::to_string(y));
}

bool TSaveDialog::Execute() {
    Requests().push_back("save dialog " + Name());
    // Reports a cancelled dialog, so callers take their cancel path.
    return false;
}

bool EnsureFontFamily(const std::string&, const std::initializer_list<std::string>&) {
    return true;
}

std::vector<std::string> TakeMenuAndDialogRequests() {
    return std::exchange(Requests(), {});
}
