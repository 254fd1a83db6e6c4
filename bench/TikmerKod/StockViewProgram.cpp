// The program as app/main.cpp starts it, with Qt's stock table view in place of the lap list's own
// view, for whole-process measurements beside the program itself:
//   bench/skin/measure_process.sh build/app/tikmer 30 build/bench/TikmerKod/StockViewProgram
#include "TikmerKod/TikmerKod.h"
#include "app/WindowSystemChoice.h"
#include "bench/TikmerKod/StockListView.h"
#include "platform/core/AtomicFileWriter.h"
#include "platform/ui/Application.h"
#include "platform/ui/qt/QtListView.h"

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
        StockViewInPlace(QtListWidgetOf(*TikmerOkno->czasy), TStockView::Table);
    });
}
