#pragma once

#include "Component.h"

#include <string>

// Program-wide switch between the desktop's own file dialog (true) and Qt's classic one (false).
extern bool UseLatestCommonDialogs;

// A modal save-file dialog. Filter holds pairs "display text|pattern" joined by "|"; the first pair
// is selected; DefaultExt (with or without its dot) is added to a name typed without one.
class TSaveDialog : public TComponent {
public:
    explicit TSaveDialog(TComponent* owner) : TComponent(owner) {}

    std::string DefaultExt;
    std::string Filter;
    std::string FileName;
    std::string Title;
    bool OverwritePrompt = false;

    // Shows the dialog; true when the user accepted a file name, which is then in FileName.
    bool Execute();

    std::string ClassName() const override { return "TSaveDialog"; }
};
