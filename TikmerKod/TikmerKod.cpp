/*
 * Builds the main window from the control table and binds its events. The constructor makes one
 * window-owned control per table entry, then looks each member pointer up by name and class, adds
 * the timers, save dialogs, popup menu and asset store, and binds every handler. Each step reads
 * what the one before it made, so their order must stay. FormCreate later takes the background,
 * centre dot and idle button pictures from the asset store filled here.
 */
#include "TikmerKod/TikmerKod.h"

#include "Dane/AssetContainer.h"
#include "Dane/Dane.h"
#include "TikmerKod/ControlTable.h"
#include "TikmerKod/description/GrafikaDescription.h"
#include "TikmerKod/description/RequiredItem.h"
#include "TikmerKod/journal/LapJournal.h"
#include "platform/core/Exception.h"
#include "platform/graphics/PngImage.h"
#include "platform/sys/TimeSeparator.h"
#include "platform/ui/Application.h"
#include "platform/ui/FontFamily.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ListView.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/SaveDialog.h"
#include "platform/ui/Timer.h"

TTikmerOkno* TikmerOkno = nullptr;

namespace {

// Wine's free Tahoma keeps the metrics of the layout where the system has no Tahoma of its own.
const std::initializer_list<std::string> WineTahomaFiles = {"/usr/share/wine/fonts/tahoma.ttf",
                                                            "/usr/share/wine/fonts/tahomabd.ttf"};

// One path serves both the window's icon and, where an application object exists, the
// application's.
const std::string IconResource = ":/tikmer/tikmer.png";

// Copies the four described properties onto a default font; any other property keeps TFont's
// default.
TFont ToFont(const ControlFont& description) {
    TFont font;
    font.Name = std::string(description.name);
    font.Height = description.height;
    font.Bold = description.bold;
    font.Color = description.color;
    return font;
}

// Assistive technology reads a button's action in the window's language.
const std::string PressActionName = "Naciśnij";

// Creates an image owned by and shown on the window; the name set here is how Named later finds
// it, so it must match the member it fills. Each flag is only switched on, so a false one leaves
// the image's default, and only buttons get the hand cursor and accessible text.
TImage* NewImage(TTikmerOkno& window, const ControlDescription& description) {
    auto* image = new TImage(&window);
    image->SetName(std::string(description.name));
    const ControlRect& bounds = description.bounds;
    image->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    image->SetParent(&window);
    if (description.autoSize)
        image->SetAutoSize(true);
    if (description.centered)
        image->SetCenter(true);
    if (description.transparent)
        image->SetTransparent(true);
    if (description.kind == ControlKind::Button) {
        image->SetCursor(TCursor::crHandPoint);
        // A button under a caption is read by the caption.
        TAccessibleText text;
        text.name = description.accessibleName;
        text.actionName = PressActionName;
        // A control without a command key gets no shortcut, and that field keeps TAccessibleText's
        // default.
        if (const CommandKey* key = FindCommandKeyOf(description.name))
            text.shortcut = std::string(key->name);
        image->SetAccessible(text);
    }
    return image;
}

// Captions are always centred both ways. A background equal to NoBackground makes the label
// transparent with no fill colour; any other value is painted. A label that lies on a button gets
// the hand cursor, since BindHandlers gives it that button's handlers.
TLabel* NewLabel(TTikmerOkno& window, const ControlDescription& description) {
    auto* label = new TLabel(&window);
    label->SetName(std::string(description.name));
    const ControlRect& bounds = description.bounds;
    label->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    label->SetCaption(std::string(description.caption));
    label->SetAlignment(TAlignment::taCenter);
    label->SetLayout(TTextLayout::tlCenter);
    label->SetTransparent(description.background == NoBackground);
    if (description.background != NoBackground)
        label->SetColor(description.background);
    if (!description.liesOn.empty())
        label->SetCursor(TCursor::crHandPoint);
    label->SetFont(ToFont(description.font));
    label->SetParent(&window);
    return label;
}

// The list is read-only, selects whole rows and allows one selection at most, so Selected() names
// a single lap row for deletion; its columns are added in LapListColumns order.
TListView* NewLapList(TTikmerOkno& window, const ControlDescription& description) {
    auto* list = new TListView(&window);
    list->SetName(std::string(description.name));
    const ControlRect& bounds = description.bounds;
    list->SetBounds(bounds.left, bounds.top, bounds.width, bounds.height);
    list->SetBorderStyle(TBorderStyle::bsNone);
    for (const ListColumnDescription& column : LapListColumns)
        list->AddColumn(std::string(column.caption), column.width);
    list->SetGridLines(true);
    list->SetReadOnly(true);
    list->SetRowSelect(true);
    list->SetMultiSelect(false);
    list->SetHideSelection(true);
    TAccessibleText text;
    text.name = description.accessibleName;
    list->SetAccessible(text);
    list->SetParent(&window);
    return list;
}

// The created control is not kept: the window owns it and the constructor finds it again by name.
// Pictures and buttons differ only inside NewImage; a kind outside these four cases adds nothing.
void AddControl(TTikmerOkno& window, const ControlDescription& description) {
    switch (description.kind) {
    case ControlKind::Picture:
    case ControlKind::Button:
        NewImage(window, description);
        break;
    case ControlKind::Label:
        NewLabel(window, description);
        break;
    case ControlKind::ListView:
        NewLapList(window, description);
        break;
    }
}

// The window's own component of that name and class; the window's members are named as its table.
template <class Component> Component* Named(const TTikmerOkno& window, std::string_view name) {
    // A linear search in component order: the first component of that name and class wins, and one
    // of the right name but another class is passed over.
    for (int index = 0; index < window.ComponentCount(); ++index) {
        TComponent* component = window.Components(index);
        if (component->Name() == name)
            if (auto* found = dynamic_cast<Component*>(component))
                return found;
    }
    // Reached when no component matches both, e.g. Named<TLabel>(window, "Tlo") throws even though
    // Tlo exists, because it is an image.
    throw Exception("Brak kontrolki \"" + std::string(name) + "\" w opisie okna");
}

TSaveDialog* NewSaveDialog(TTikmerOkno& window, const std::string& name, const std::string& extension,
                           const std::string& filter) {
    auto* dialog = new TSaveDialog(&window);
    dialog->SetName(name);
    dialog->DefaultExt = extension;
    dialog->Filter = filter;
    return dialog;
}

TTimer* NewTimer(TTikmerOkno& window, const std::string& name, int interval, bool enabled) {
    auto* timer = new TTimer(&window);
    timer->SetName(name);
    timer->SetInterval(interval);
    timer->SetEnabled(enabled);
    return timer;
}

// The item is owned by the menu and appended to it, so items appear in the order of these calls.
TMenuItem* NewMenuItem(TPopupMenu& menu, const std::string& name, const std::string& caption) {
    auto* item = new TMenuItem(&menu);
    item->SetName(name);
    item->Caption = caption;
    menu.Add(item);
    return item;
}

// Each component goes into its public member here, since BindHandlers reads those members; the
// asset store is filled now, before FormCreate and the hover handlers read pictures from it.
void AddComponents(TTikmerOkno& window, std::span<const std::byte> grafikaDescription) {
    window.work = NewTimer(window, "work", 10, false);
    window.anim = NewTimer(window, "anim", 100, true);
    window.ZapisTXT = NewSaveDialog(window, "ZapisTXT", ".txt", "Plik tekstowy (.txt)|*.txt");
    window.ZapisG = NewSaveDialog(window, "ZapisG", ".jpg", "Plik graficzny JPEG (*.jpg)|*.jpg");
    window.ZapisPM = new TPopupMenu(&window);
    window.ZapisPM->SetName("ZapisPM");
    window.SaveasText1 = NewMenuItem(*window.ZapisPM, "SaveasText1", "Zapisz jako plik tekstowy");
    window.SaveasGraphic1 = NewMenuItem(*window.ZapisPM, "SaveasGraphic1", "Zapisz jako plik graficzny");
    window.Grafika = new TDane(&window);
    window.Grafika->SetName("Grafika");
    ReadAssetContainer(grafikaDescription.data(), grafikaDescription.size(), *window.Grafika);
}

// bind wraps a member handler in a callable that holds the window's address, so it is valid only
// while the window lives; the controls and components given one are all owned by the window.
void BindHandlers(TTikmerOkno& window) {
    TTikmerOkno* self = &window;
    auto bind = [self](void (TTikmerOkno::*handler)(TPersistent*)) {
        return [self, handler](TPersistent* sender) { (self->*handler)(sender); };
    };
    window.OnCreate = bind(&TTikmerOkno::FormCreate);
    // The clock's time separator follows the regional settings while the program runs.
    window.OnLocaleChange = [](TPersistent*) { RereadTimeSeparator(); };
    window.czasy->OnSelectItem = [self](TPersistent* sender, TListItem* item, bool selected) {
        self->czasySelectItem(sender, item, selected);
    };
    window.work->OnTimer = bind(&TTikmerOkno::workTimer);
    window.anim->OnTimer = bind(&TTikmerOkno::animTimer);
    window.SaveasText1->OnClick = bind(&TTikmerOkno::SaveasText1Click);
    window.SaveasGraphic1->OnClick = bind(&TTikmerOkno::SaveasGraphic1Click);
    // The background and ipng share one mouse-down handler, so a press on either starts a window
    // move.
    auto moveWindow = [self](TPersistent* sender, TMouseButton button, TShiftState shift, int x, int y) {
        self->TloMouseDown(sender, button, shift, x, y);
    };
    window.Tlo->OnMouseDown = moveWindow;
    window.ipng->OnMouseDown = moveWindow;

    // One row per button, with its click, enter and leave handlers; the loop below binds all three
    // the same way.
    struct ButtonHandlers {
        TImage* button;
        void (TTikmerOkno::*click)(TPersistent*);
        void (TTikmerOkno::*enter)(TPersistent*);
        void (TTikmerOkno::*leave)(TPersistent*);
    };
    const ButtonHandlers buttons[] = {
        {window.StartStop, &TTikmerOkno::StartStopClick, &TTikmerOkno::StartStopMouseEnter,
         &TTikmerOkno::StartStopMouseLeave},
        {window.Reset, &TTikmerOkno::ResetClick, &TTikmerOkno::ResetMouseEnter,
         &TTikmerOkno::ResetMouseLeave},
        {window.Next, &TTikmerOkno::NextClick, &TTikmerOkno::NextMouseEnter, &TTikmerOkno::NextMouseLeave},
        {window.UsunZaznaczone, &TTikmerOkno::UsunZaznaczoneClick, &TTikmerOkno::UsunZaznaczoneMouseEnter,
         &TTikmerOkno::UsunZaznaczoneMouseLeave},
        {window.UsunWszystkie, &TTikmerOkno::UsunWszystkieClick, &TTikmerOkno::UsunWszystkieMouseEnter,
         &TTikmerOkno::UsunWszystkieMouseLeave},
        {window.Wyeksportuj, &TTikmerOkno::WyeksportujClick, &TTikmerOkno::WyeksportujMouseEnter,
         &TTikmerOkno::WyeksportujMouseLeave},
        {window.Minimalizuj, &TTikmerOkno::MinimalizujClick, &TTikmerOkno::MinimalizujMouseEnter,
         &TTikmerOkno::MinimalizujMouseLeave},
        {window.Zamknij, &TTikmerOkno::ZamknijClick, &TTikmerOkno::ZamknijMouseEnter,
         &TTikmerOkno::ZamknijMouseLeave},
    };
    for (const ButtonHandlers& handlers : buttons) {
        handlers.button->OnClick = bind(handlers.click);
        handlers.button->OnMouseEnter = bind(handlers.enter);
        handlers.button->OnMouseLeave = bind(handlers.leave);
    }
    // A caption raises the handlers of the button beneath it.
    for (const ControlDescription& description : ControlTable) {
        if (description.liesOn.empty())
            continue;
        // This runs after the button loop so that each caption copies handlers already bound; a
        // button's handler changed later does not reach its caption. liesOn must name an image, or
        // Named throws.
        auto* caption = Named<TLabel>(window, description.name);
        const auto* button = Named<TImage>(window, description.liesOn);
        caption->OnClick = button->OnClick;
        caption->OnMouseEnter = button->OnMouseEnter;
        caption->OnMouseLeave = button->OnMouseLeave;
    }
    // The keys click their controls, whatever has the focus; a key held down clicks once.
    window.OnKeyDown = [&window](TPersistent*, TKeyPress& key) {
        // Null for a key with no command; such a key is left as it was, not marked handled.
        const CommandKey* command = FindCommandKey(key.Key, key.Shift);
        if (command == nullptr)
            return;
        // Handled is set for repeats too, so a held key is consumed but clicks only on its first
        // press.
        key.Handled = true;
        if (!key.Repeat)
            Named<TImage>(window, command->control)->Click();
    };
}

} // namespace

// The window's description: its settings, its controls from the bottom of the stacking order to the
// top as the control table lists them, its components, and the handler of every event.
TTikmerOkno::TTikmerOkno(TComponent* owner) : TTikmerOkno(owner, GrafikaDescription()) {}

// The order is required: the font family is ensured before SetFont names it, all controls exist
// before any lookup, and the lookups come before AddComponents and BindHandlers, which read the
// members.
TTikmerOkno::TTikmerOkno(TComponent* owner, std::span<const std::byte> grafikaDescription) : TForm(owner) {
    SetName("TikmerOkno");
    EnsureFontFamily(std::string(WindowFont.name), WineTahomaFiles);
    SetClientSize(WindowWidth, WindowHeight);
    // The window is filled with KeyColor and that colour is then made transparent, so wherever no
    // control covers it the desktop shows through.
    SetColor(KeyColor);
    SetTransparentColor(true, KeyColor);
    SetFont(ToFont(WindowFont));

    for (const ControlDescription& control : ControlTable)
        AddControl(*this, control);
    // Each lookup throws if the table lacks the name or gives it another kind; the exception
    // leaves the constructor, so the window is never made.
    Tlo = Named<TImage>(*this, "Tlo");
    czas = Named<TLabel>(*this, "czas");
    ipng = Named<TImage>(*this, "ipng");
    StartStop = Named<TImage>(*this, "StartStop");
    Reset = Named<TImage>(*this, "Reset");
    UsunZaznaczone = Named<TImage>(*this, "UsunZaznaczone");
    UsunWszystkie = Named<TImage>(*this, "UsunWszystkie");
    Wyeksportuj = Named<TImage>(*this, "Wyeksportuj");
    Minimalizuj = Named<TImage>(*this, "Minimalizuj");
    Zamknij = Named<TImage>(*this, "Zamknij");
    punkt = Named<TImage>(*this, "punkt");
    Label1 = Named<TLabel>(*this, "Label1");
    Label2 = Named<TLabel>(*this, "Label2");
    Label3 = Named<TLabel>(*this, "Label3");
    Next = Named<TImage>(*this, "Next");
    czasy = Named<TListView>(*this, "czasy");

    AddComponents(*this, grafikaDescription);
    BindHandlers(*this);

    // The program's icon travels as a Qt resource, apart from the asset store.
    SetIcon(IconResource);
    // Application may be null; the window's own icon is set either way.
    if (Application != nullptr)
        Application->SetIcon(IconResource);
}

void TTikmerOkno::FormCreate(TPersistent*) {
    UseLatestCommonDialogs = false;
    // Double buffering keeps the window's repeated redraws from flickering.
    SetDoubleBuffered(true);

    // Background, centre dot and hand are not protected: a failure ends the creation here, is shown
    // by the default handler, and the window opens without the pictures of this and the later steps.
    // The background is read once, so the store keeps only its stored form of it.
    Tlo->LoadBitmapFromStream(*RequiredItem(*Grafika, std::string(PictureOf(Tlo->Name()))).DecodedContent());
    {
        TPngImage dot;
        dot.LoadFromStream(RequiredItem(*Grafika, std::string(PictureOf(punkt->Name()))).ExtractStream());
        punkt->SetPicture(dot);
    }
    DrawHand(0);

    // The leave handlers double as initialisers: each gives its button the idle picture.
    MinimalizujMouseLeave(this);
    // The order among these calls has no effect, since each loads the picture of its own button
    // only.
    ZamknijMouseLeave(this);
    UsunZaznaczoneMouseLeave(this);
    UsunWszystkieMouseLeave(this);
    WyeksportujMouseLeave(this);
    StartStopMouseLeave(this);
    NextMouseLeave(this);
    ResetMouseLeave(this);
}
