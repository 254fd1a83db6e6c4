#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/TikmerKod.h"
#include "platform/graphics/PngImage.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/PopupMenu.h"

namespace {

std::string IdlePicture(const TImage* button) {
    return std::string(PictureOf(button->Name()));
}

std::string HoverPicture(const TImage* button) {
    return std::string(HoverPictureOf(button->Name()));
}

} // namespace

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
    LoadButtonImage(HoverPicture(StartStop), StartStop);
}

void TTikmerOkno::StartStopMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(StartStop), StartStop);
}

void TTikmerOkno::ResetMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(Reset), Reset);
}

void TTikmerOkno::ResetMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(Reset), Reset);
}

void TTikmerOkno::NextMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(Next), Next);
}

void TTikmerOkno::NextMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(Next), Next);
}

void TTikmerOkno::UsunZaznaczoneMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(UsunZaznaczone), UsunZaznaczone);
}

void TTikmerOkno::UsunZaznaczoneMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(UsunZaznaczone), UsunZaznaczone);
}

void TTikmerOkno::UsunWszystkieMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(UsunWszystkie), UsunWszystkie);
}

void TTikmerOkno::UsunWszystkieMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(UsunWszystkie), UsunWszystkie);
}

void TTikmerOkno::WyeksportujMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(Wyeksportuj), Wyeksportuj);
}

void TTikmerOkno::WyeksportujMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(Wyeksportuj), Wyeksportuj);
}

void TTikmerOkno::MinimalizujMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(Minimalizuj), Minimalizuj);
}

void TTikmerOkno::MinimalizujMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(Minimalizuj), Minimalizuj);
}

void TTikmerOkno::ZamknijMouseEnter(TPersistent*) {
    LoadButtonImage(HoverPicture(Zamknij), Zamknij);
}

void TTikmerOkno::ZamknijMouseLeave(TPersistent*) {
    LoadButtonImage(IdlePicture(Zamknij), Zamknij);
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
