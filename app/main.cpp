#include "Application.h"
#include "TikmerKod.h"

// The program reads no command line: main takes no arguments, so Qt sees none either.
int main() {
    TApplication application;
    Application->Initialize();
    Application->SetTitle("Tikmer");
    Application->SetDesktopFileName("io.github.tikmer.Tikmer");
    Application->CreateForm(TikmerOkno);
    Application->Run();
    return 0;
}
