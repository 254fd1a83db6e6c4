#pragma once

#include "platform/ui/Form.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

class TDane;
class TImage;
class TLapJournal;
struct TLapRow;
class TLabel;
class TListItem;
class TListView;
class TMenuItem;
class TPopupMenu;
class TSaveDialog;
class TTimer;

// The main window. It holds its controls and components (owned by it through TComponent) and one
// handler per control event; the clock's values live beside it in this unit.
class TTikmerOkno : public TForm {
public:
    explicit TTikmerOkno(TComponent* owner);
    // A normal end: the lap list's journal goes with the window.
    ~TTikmerOkno() override;

    TImage* StartStop;
    TTimer* work;
    TImage* Reset;
    TListView* czasy;
    TLabel* czas;
    TImage* Next;
    TImage* UsunZaznaczone;
    TImage* UsunWszystkie;
    TImage* Wyeksportuj;
    TSaveDialog* ZapisTXT;
    TPopupMenu* ZapisPM;
    TMenuItem* SaveasText1;
    TMenuItem* SaveasGraphic1;
    TImage* Zamknij;
    TImage* Minimalizuj;
    TSaveDialog* ZapisG;
    TImage* Tlo;
    TImage* ipng;
    TTimer* anim;
    TDane* Grafika;
    TImage* punkt;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;

    void FormCreate(TPersistent* Sender);

    // Clock.
    void workTimer(TPersistent* Sender);
    void StartStopClick(TPersistent* Sender);
    void ResetClick(TPersistent* Sender);

    // Lap list. A row enters czasy only through AppendLapRow: the one made by a click (numbered by the
    // count of rows and offset, at the clock's time), or one as it was, restored.
    void AppendLapRow(const std::string& action, int offset);
    void AppendLapRow(const TLapRow& row);
    void NextClick(TPersistent* Sender);
    void UsunZaznaczoneClick(TPersistent* Sender);
    void UsunWszystkieClick(TPersistent* Sender);
    void czasySelectItem(TPersistent* Sender, TListItem* Item, bool Selected);

    // The lap list's journal (Journal.cpp). Called once by the program before the window is shown:
    // offers the rows that an ended run left in folder, then journals every change of the list there.
    // Whatever fails is reported once, and the list then works as it does without a journal.
    void StartLapJournal(const std::string& folder);
    // The journal of this run, or nullptr.
    TLapJournal* LapJournal() const { return journal_.get(); }

    // Hand animation, skin and export: defined in their own sources, bound in the constructor
    // once they exist.
    void animTimer(TPersistent* Sender);
    void TloMouseDown(TPersistent* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void ZamknijClick(TPersistent* Sender);
    void MinimalizujClick(TPersistent* Sender);
    void WyeksportujClick(TPersistent* Sender);
    void SaveasText1Click(TPersistent* Sender);
    void SaveasGraphic1Click(TPersistent* Sender);
    void StartStopMouseEnter(TPersistent* Sender);
    void StartStopMouseLeave(TPersistent* Sender);
    void ResetMouseEnter(TPersistent* Sender);
    void ResetMouseLeave(TPersistent* Sender);
    void NextMouseEnter(TPersistent* Sender);
    void NextMouseLeave(TPersistent* Sender);
    void UsunZaznaczoneMouseEnter(TPersistent* Sender);
    void UsunZaznaczoneMouseLeave(TPersistent* Sender);
    void UsunWszystkieMouseEnter(TPersistent* Sender);
    void UsunWszystkieMouseLeave(TPersistent* Sender);
    void WyeksportujMouseEnter(TPersistent* Sender);
    void WyeksportujMouseLeave(TPersistent* Sender);
    void MinimalizujMouseEnter(TPersistent* Sender);
    void MinimalizujMouseLeave(TPersistent* Sender);
    void ZamknijMouseEnter(TPersistent* Sender);
    void ZamknijMouseLeave(TPersistent* Sender);

    std::string ClassName() const override { return "TTikmerOkno"; }

protected:
    // The window with another packed item list for its asset store in place of the one built into the
    // program: for tests of a damaged store, which the program itself never has.
    TTikmerOkno(TComponent* owner, std::span<const std::byte> grafikaDescription);

private:
    void LoadButtonImage(const std::string& name, TImage* image);
    void DrawHand(double angle);

    template <class Change> void JournalChange(Change change);
    void journalSaveTimer(TPersistent* Sender);
    void StopLapJournal(const std::string& reason);
    std::vector<TLapRow> LapRows() const;

    std::unique_ptr<TLapJournal> journal_;
    // Runs a second after the first unsaved change, and only then.
    TTimer* journalSave_ = nullptr;
};

// The main window, set before its creation handler runs.
extern TTikmerOkno* TikmerOkno;

// The clock's values (see Clock.cpp).
extern std::int64_t StartStamp;
extern double TickPeriod;
extern double ElapsedDays;
extern std::string TimeText;

std::int64_t ReadTickCounter();
