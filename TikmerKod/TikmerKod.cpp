#include "TikmerKod/TikmerKod.h"

#include "Dane/Dane.h"
#include "TikmerKod/description/GrafikaDescription.h"
#include "platform/core/Exception.h"
#include "platform/graphics/PngImage.h"
#include "platform/sys/TimeSeparator.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SaveDialog.h"
#include "platform/ui/Timer.h"

TTikmerOkno* TikmerOkno = nullptr;

namespace {

// The colour key of the window's shape, also its fill colour.
constexpr TColor KeyColour = 8794333;
constexpr TColor ClockPanelOrange = 33023;

// Wine's free Tahoma keeps the metrics of the layout where the system has no Tahoma of its own.
const std::initializer_list<std::string> WineTahomaFiles = {"/usr/share/wine/fonts/tahoma.ttf",
                                                            "/usr/share/wine/fonts/tahomabd.ttf"};

TFont Tahoma(bool bold, TColor colour) {
    TFont font;
    font.Name = "Tahoma";
    font.Height = 11;
    font.Bold = bold;
    font.Color = colour;
    return font;
}

const std::string IconResource = ":/tikmer/tikmer.png";

TDaneItem& RequiredItem(TDane& store, const std::string& name) {
    TDaneItem* item = store.ItemByName(name);
    if (item == nullptr)
        throw Exception("Brak obrazu \"" + name + "\" w zasobach programu");
    return *item;
}

TImage* NewImage(TTikmerOkno* form, const std::string& name, int left, int top, int width, int height) {
    auto* image = new TImage(form);
    image->SetName(name);
    image->SetBounds(left, top, width, height);
    image->SetParent(form);
    return image;
}

TImage* NewButton(TTikmerOkno* form, const std::string& name, int left, int top, int width, int height) {
    TImage* button = NewImage(form, name, left, top, width, height);
    button->SetCursor(TCursor::crHandPoint);
    return button;
}

TLabel* NewCaption(TTikmerOkno* form, const std::string& name, const std::string& caption, int left, int top,
                   int width, TColor colour) {
    auto* label = new TLabel(form);
    label->SetName(name);
    label->SetBounds(left, top, width, 26);
    label->SetCaption(caption);
    label->SetAlignment(TAlignment::taCenter);
    label->SetLayout(TTextLayout::tlCenter);
    label->SetTransparent(true);
    label->SetCursor(TCursor::crHandPoint);
    label->SetFont(Tahoma(true, colour));
    label->SetParent(form);
    return label;
}

TSaveDialog* NewSaveDialog(TTikmerOkno* form, const std::string& name, const std::string& extension,
                           const std::string& filter) {
    auto* dialog = new TSaveDialog(form);
    dialog->SetName(name);
    dialog->DefaultExt = extension;
    dialog->Filter = filter;
    return dialog;
}

TTimer* NewTimer(TTikmerOkno* form, const std::string& name, int interval, bool enabled) {
    auto* timer = new TTimer(form);
    timer->SetName(name);
    timer->SetInterval(interval);
    timer->SetEnabled(enabled);
    return timer;
}

} // namespace

// The window's description: its settings, then its controls from the bottom of the stacking order to
// the top, its components, and the handler of every event.
TTikmerOkno::TTikmerOkno(TComponent* owner) : TForm(owner) {
    SetName("TikmerOkno");
    EnsureFontFamily("Tahoma", WineTahomaFiles);
    SetClientSize(444, 383);
    SetColor(KeyColour);
    SetTransparentColor(true, KeyColour);
    SetFont(Tahoma(false, clWindowText));

    Tlo = NewImage(this, "Tlo", 0, 0, 444, 383);
    Tlo->SetAutoSize(true);
    Tlo->SetTransparent(true);

    czas = new TLabel(this);
    czas->SetName("czas");
    czas->SetBounds(72, 306, 74, 15);
    czas->SetCaption("00:00:00.000");
    czas->SetAlignment(TAlignment::taCenter);
    czas->SetLayout(TTextLayout::tlCenter);
    czas->SetTransparent(false);
    czas->SetColor(ClockPanelOrange);
    czas->SetFont(Tahoma(true, clWhite));
    czas->SetParent(this);

    ipng = NewImage(this, "ipng", 8, 175, 200, 200);
    ipng->SetCenter(true);
    ipng->SetTransparent(true);
    StartStop = NewButton(this, "StartStop", 95, 125, 29, 44);
    StartStop->SetTransparent(true);
    Reset = NewButton(this, "Reset", 12, 162, 32, 35);
    UsunZaznaczone = NewButton(this, "UsunZaznaczone", 229, 349, 66, 24);
    UsunWszystkie = NewButton(this, "UsunWszystkie", 300, 349, 66, 24);
    Wyeksportuj = NewButton(this, "Wyeksportuj", 370, 349, 66, 24);
    Minimalizuj = NewButton(this, "Minimalizuj", 367, 160, 33, 25);
    Zamknij = NewButton(this, "Zamknij", 400, 160, 34, 25);
    punkt = NewImage(this, "punkt", 102, 269, 12, 12);
    punkt->SetTransparent(true);
    Label1 = NewCaption(this, "Label1", "Usuń", 232, 349, 62, clSilver);
    Label2 = NewCaption(this, "Label2", "Wyczyść", 302, 349, 64, clWhite);
    Label3 = NewCaption(this, "Label3", "Zapisz", 372, 349, 64, clWhite);
    Next = NewButton(this, "Next", 173, 165, 32, 36);
    // What assistive technology reads for each picture button: its command, as the captions and the
    // lap list's actions name it.
    StartStop->SetAccessibleName("Start/Stop");
    Reset->SetAccessibleName("Reset");
    Next->SetAccessibleName("Następny");
    UsunZaznaczone->SetAccessibleName(Label1->Caption());
    UsunWszystkie->SetAccessibleName(Label2->Caption());
    Wyeksportuj->SetAccessibleName(Label3->Caption());
    Minimalizuj->SetAccessibleName("Minimalizuj");
    Zamknij->SetAccessibleName("Zamknij");

    czasy = new TListView(this);
    czasy->SetName("czasy");
    czasy->SetBounds(232, 198, 200, 145);
    czasy->SetBorderStyle(TBorderStyle::bsNone);
    czasy->AddColumn("#", 22);
    czasy->AddColumn("Czas", 80);
    czasy->AddColumn("Akcja", 70);
    czasy->SetGridLines(true);
    czasy->SetReadOnly(true);
    czasy->SetRowSelect(true);
    czasy->SetMultiSelect(false);
    czasy->SetHideSelection(true);
    czasy->SetAccessibleName("Lista czasów");
    czasy->SetParent(this);

    work = NewTimer(this, "work", 10, false);
    anim = NewTimer(this, "anim", 100, true);
    ZapisTXT = NewSaveDialog(this, "ZapisTXT", ".txt", "Plik tekstowy (.txt)|*.txt");
    ZapisG = NewSaveDialog(this, "ZapisG", ".jpg", "Plik graficzny JPEG (*.jpg)|*.jpg");
    ZapisPM = new TPopupMenu(this);
    ZapisPM->SetName("ZapisPM");
    SaveasText1 = new TMenuItem(ZapisPM);
    SaveasText1->SetName("SaveasText1");
    SaveasText1->Caption = "Zapisz jako plik tekstowy";
    ZapisPM->Add(SaveasText1);
    SaveasGraphic1 = new TMenuItem(ZapisPM);
    SaveasGraphic1->SetName("SaveasGraphic1");
    SaveasGraphic1->Caption = "Zapisz jako plik graficzny";
    ZapisPM->Add(SaveasGraphic1);

    Grafika = new TDane(this);
    Grafika->SetName("Grafika");
    ReadGrafikaDescription(*Grafika);

    auto bind = [this](void (TTikmerOkno::*handler)(TPersistent*)) {
        return [this, handler](TPersistent* sender) { (this->*handler)(sender); };
    };
    OnCreate = bind(&TTikmerOkno::FormCreate);
    // The clock's time separator follows the regional settings while the program runs.
    OnLocaleChange = [](TPersistent*) { RereadTimeSeparator(); };
    StartStop->OnClick = bind(&TTikmerOkno::StartStopClick);
    Reset->OnClick = bind(&TTikmerOkno::ResetClick);
    Next->OnClick = bind(&TTikmerOkno::NextClick);
    UsunZaznaczone->OnClick = bind(&TTikmerOkno::UsunZaznaczoneClick);
    Label1->OnClick = bind(&TTikmerOkno::UsunZaznaczoneClick);
    UsunWszystkie->OnClick = bind(&TTikmerOkno::UsunWszystkieClick);
    Label2->OnClick = bind(&TTikmerOkno::UsunWszystkieClick);
    czasy->OnSelectItem = [this](TPersistent* sender, TListItem* item, bool selected) {
        czasySelectItem(sender, item, selected);
    };
    work->OnTimer = bind(&TTikmerOkno::workTimer);
    SaveasText1->OnClick = bind(&TTikmerOkno::SaveasText1Click);
    SaveasGraphic1->OnClick = bind(&TTikmerOkno::SaveasGraphic1Click);
    anim->OnTimer = bind(&TTikmerOkno::animTimer);
    auto moveWindow = [this](TPersistent* sender, TMouseButton button, TShiftState shift, int x, int y) {
        TloMouseDown(sender, button, shift, x, y);
    };
    Tlo->OnMouseDown = moveWindow;
    ipng->OnMouseDown = moveWindow;
    Wyeksportuj->OnClick = bind(&TTikmerOkno::WyeksportujClick);
    Label3->OnClick = bind(&TTikmerOkno::WyeksportujClick);
    Minimalizuj->OnClick = bind(&TTikmerOkno::MinimalizujClick);
    Zamknij->OnClick = bind(&TTikmerOkno::ZamknijClick);
    // Each caption label raises the hover handlers of the button beneath it.
    struct Hover {
        TControl* button;
        TControl* label;
        void (TTikmerOkno::*enter)(TPersistent*);
        void (TTikmerOkno::*leave)(TPersistent*);
    };
    const Hover hovers[] = {
        {StartStop, nullptr, &TTikmerOkno::StartStopMouseEnter, &TTikmerOkno::StartStopMouseLeave},
        {Reset, nullptr, &TTikmerOkno::ResetMouseEnter, &TTikmerOkno::ResetMouseLeave},
        {Next, nullptr, &TTikmerOkno::NextMouseEnter, &TTikmerOkno::NextMouseLeave},
        {UsunZaznaczone, Label1, &TTikmerOkno::UsunZaznaczoneMouseEnter,
         &TTikmerOkno::UsunZaznaczoneMouseLeave},
        {UsunWszystkie, Label2, &TTikmerOkno::UsunWszystkieMouseEnter, &TTikmerOkno::UsunWszystkieMouseLeave},
        {Wyeksportuj, Label3, &TTikmerOkno::WyeksportujMouseEnter, &TTikmerOkno::WyeksportujMouseLeave},
        {Minimalizuj, nullptr, &TTikmerOkno::MinimalizujMouseEnter, &TTikmerOkno::MinimalizujMouseLeave},
        {Zamknij, nullptr, &TTikmerOkno::ZamknijMouseEnter, &TTikmerOkno::ZamknijMouseLeave},
    };
    for (const Hover& hover : hovers) {
        for (TControl* control : {hover.button, hover.label}) {
            if (control == nullptr)
                continue;
            control->OnMouseEnter = bind(hover.enter);
            control->OnMouseLeave = bind(hover.leave);
        }
    }

    // The program's icon travels as a Qt resource, apart from the asset store.
    SetIcon(IconResource);
    if (Application != nullptr)
        Application->SetIcon(IconResource);
}

void TTikmerOkno::FormCreate(TPersistent*) {
    UseLatestCommonDialogs = false;
    SetDoubleBuffered(true);

    // Background, centre dot and hand are not protected: a failure ends the creation here, is shown
    // by the default handler, and the window opens without the pictures of this and the later steps.
    Tlo->LoadBitmapFromStream(RequiredItem(*Grafika, "tlo").ExtractStream());
    {
        TPngImage dot;
        dot.LoadFromStream(RequiredItem(*Grafika, "punkt").ExtractStream());
        punkt->SetPicture(dot);
    }
    DrawHand(0);

    // The leave handlers double as initialisers: each gives its button the idle picture.
    MinimalizujMouseLeave(this);
    ZamknijMouseLeave(this);
    UsunZaznaczoneMouseLeave(this);
    UsunWszystkieMouseLeave(this);
    WyeksportujMouseLeave(this);
    StartStopMouseLeave(this);
    NextMouseLeave(this);
    ResetMouseLeave(this);
}
