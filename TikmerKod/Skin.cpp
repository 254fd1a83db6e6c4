#include "Dane/Dane.h"
#include "TikmerKod/TikmerKod.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopupMenu.h"

// Every failure is discarded: a button whose picture cannot be had is left empty and still works.
void TTikmerOkno::LoadButtonImage(const std::string& name, TImage* image) {
    TPngImage picture;
    try {
        if (TDaneItem* item = Grafika->ItemByName(name))
            picture.LoadFromStream(item->ExtractStream());
    } catch (...) {
        picture = TPngImage();
    }
    image->SetPicture(picture);
}

void TTikmerOkno::StartStopMouseEnter(TPersistent*) {
    LoadButtonImage("s1", StartStop);
}

void TTikmerOkno::StartStopMouseLeave(TPersistent*) {
    LoadButtonImage("s0", StartStop);
}

void TTikmerOkno::ResetMouseEnter(TPersistent*) {
    LoadButtonImage("l1", Reset);
}

void TTikmerOkno::ResetMouseLeave(TPersistent*) {
    LoadButtonImage("l0", Reset);
}

void TTikmerOkno::NextMouseEnter(TPersistent*) {
    LoadButtonImage("r1", Next);
}

void TTikmerOkno::NextMouseLeave(TPersistent*) {
    LoadButtonImage("r0", Next);
}

void TTikmerOkno::UsunZaznaczoneMouseEnter(TPersistent*) {
    LoadButtonImage("pa1", UsunZaznaczone);
}

void TTikmerOkno::UsunZaznaczoneMouseLeave(TPersistent*) {
    LoadButtonImage("pa0", UsunZaznaczone);
}

void TTikmerOkno::UsunWszystkieMouseEnter(TPersistent*) {
    LoadButtonImage("pb1", UsunWszystkie);
}

void TTikmerOkno::UsunWszystkieMouseLeave(TPersistent*) {
    LoadButtonImage("pb0", UsunWszystkie);
}

void TTikmerOkno::WyeksportujMouseEnter(TPersistent*) {
    LoadButtonImage("pc1", Wyeksportuj);
}

void TTikmerOkno::WyeksportujMouseLeave(TPersistent*) {
    LoadButtonImage("pc0", Wyeksportuj);
}

void TTikmerOkno::MinimalizujMouseEnter(TPersistent*) {
    LoadButtonImage("min1", Minimalizuj);
}

void TTikmerOkno::MinimalizujMouseLeave(TPersistent*) {
    LoadButtonImage("min0", Minimalizuj);
}

void TTikmerOkno::ZamknijMouseEnter(TPersistent*) {
    LoadButtonImage("zam1", Zamknij);
}

void TTikmerOkno::ZamknijMouseLeave(TPersistent*) {
    LoadButtonImage("zam0", Zamknij);
}

// The window has no title bar: pressing any mouse button on the background moves it until the button
// is released.
void TTikmerOkno::TloMouseDown(TPersistent*, TMouseButton, TShiftState, int, int) {
    BeginWindowMove();
}

void TTikmerOkno::ZamknijClick(TPersistent*) {
    Close();
}

void TTikmerOkno::MinimalizujClick(TPersistent*) {
    Application->Minimize();
}

// The menu opens below the left end of the Save button, also when its caption was clicked. The window
// has no frame, so its position is that of its client area.
void TTikmerOkno::WyeksportujClick(TPersistent*) {
    ZapisPM->Popup(Left() + Wyeksportuj->Left(), Top() + Wyeksportuj->Top() + Wyeksportuj->Height());
}
