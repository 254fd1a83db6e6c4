#pragma once

#include "platform/ui/Form.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class TDane;
class TImage;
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

    // Lap list.
    void AppendLapRow(const std::string& action, int offset);
    void NextClick(TPersistent* Sender);
    void UsunZaznaczoneClick(TPersistent* Sender);
    void UsunWszystkieClick(TPersistent* Sender);
    void czasySelectItem(TPersistent* Sender, TListItem* Item, bool Selected);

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
};

// The main window, set before its creation handler runs.
extern TTikmerOkno* TikmerOkno;

// The clock's values (see Clock.cpp).
extern std::int64_t StartStamp;
extern double TickPeriod;
extern double ElapsedDays;
extern std::string TimeText;

std::int64_t ReadTickCounter();
