#include "TikmerKod/TikmerKod.h"
#include "app/WindowSystemChoice.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/ui/Application.h"

// The program reads no command line: main takes no arguments, so Qt sees none either.
int main() {
    TApplication application;
    Application->SetProgramName("tikmer");
    Application->SetLanguage("pl");
    Application->SetWindowSystem(PreferredWindowSystem());
    TAtomicFileWriter::SetTemporaryPrefix(".tikmer-");
    Application->Initialize();
    Application->SetTitle("Tikmer");
    Application->SetDesktopFileName("io.github.tikmer.Tikmer");
    Application->CreateForm(TikmerOkno);
    Application->Run();
    return 0;
}
