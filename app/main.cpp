#include "TikmerKod/TikmerKod.h"
#include "app/WindowSystemChoice.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/sys/StateFolder.h"
#include "platform/ui/Application.h"

// The program reads no command line: main takes no arguments, so Qt sees none either. A failure
// while the window is made is shown, and the program ends with 1.
int main() {
    TApplication application;
    Application->SetProgramName("tikmer");
    Application->SetLanguage("pl");
    Application->SetWindowSystem(PreferredWindowSystem());
    TAtomicFileWriter::SetTemporaryPrefix(".tikmer-");
    return Application->StartAndRun([] {
        Application->Initialize();
        Application->SetTitle("Tikmer");
        Application->SetDesktopFileName("io.github.tikmer.Tikmer");
        Application->CreateForm(TikmerOkno);
        TikmerOkno->StartLapJournal(UserStateFolder("Tikmer"));
    });
}
