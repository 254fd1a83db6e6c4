#pragma once

#include "platform/core/Component.h"

#include <string>

// Program-wide switch between the desktop's own file dialog (true) and the toolkit's built-in one
// (false); where the system has one file dialog only, it changes nothing.
extern bool UseLatestCommonDialogs;

// A modal save-file dialog. Filter holds pairs "display text|pattern" joined by "|": the list of file
// types shows each display text as it stands, the pattern picks the files shown, and the first pair
// is selected. DefaultExt (with or without its dot) is added to a name typed without an extension.
// An existing file is chosen without a question unless OverwritePrompt is set.
class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}

    std::string DefaultExt;
    std::string Filter;
    std::string FileName;
    std::string Title;
    bool OverwritePrompt = false;

    // Shows the dialog, opened at FileName when one is set; true when the user accepted a file name,
    // which is then in FileName. A cancelled dialog leaves FileName as it was.
    bool Execute();

    std::string ClassName() const override { return "TSaveDialog"; }
};
