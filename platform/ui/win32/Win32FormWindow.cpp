#include "platform/ui/win32/Win32FormWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/LayeredWindow.h"
#include "platform/ui/win32/ScreenScale.h"
#include "platform/ui/win32/Win32ControlCanvas.h"
#include "platform/ui/win32/Win32ListView.h"

namespace {

// The program's own icon is its icon resource 1; a name of the form ":/..." stands for a picture built
// into the program, which on Windows is that resource.
constexpr int ProgramIconResource = 1;

// A surface pixel (0x..RRGGBB) against a colour value (0x00BBGGRR).
bool IsColor(std::uint32_t pixel, TColor color) {
    const std::uint32_t rgb =
        std::uint32_t(RedOf(color)) << 16 | std::uint32_t(GreenOf(color)) << 8 | std::uint32_t(BlueOf(color));
    return (pixel & 0x00FFFFFFu) == rgb;
}

} // namespace

std::unique_ptr<TFormWindow> TFormWindow::Create(TForm& form) {
    return std::make_unique<TWin32FormWindow>(form);
}

TWin32FormWindow& Win32WindowOf(const TForm& form) {
    return static_cast<TWin32FormWindow&>(form.Window());
}

TWin32FormWindow::TWin32FormWindow(TForm& form)
    : form_(form),
      window_(std::make_unique<TLayeredWindow>(static_cast<TLayeredWindowSink&>(*this), ScreenScale())) {
    window_->SetFailureReporter([](const std::string& message) {
        if (Application != nullptr)
            Application->ShowException(message);
    });
}

TWin32FormWindow::~TWin32FormWindow() {
    window_.reset();
}

HWND TWin32FormWindow::Handle() const {
    return window_->Handle();
}

int TWin32FormWindow::Scale() const {
    return window_->Scale();
}

void TWin32FormWindow::SetClientSize(int width, int height) {
    surface_.SetSize(width, height);
    window_->SetClientSize(width, height);
    dirty_ = TRect{0, 0, width, height};
    window_->Invalidate(dirty_);
}

void TWin32FormWindow::Invalidate(const TRect& area) {
    dirty_ = dirty_.United(area);
    window_->Invalidate(area);
}

void TWin32FormWindow::SetColorKey(bool on, TColor key) {
    keyOn_ = on;
    key_ = key;
    window_->SetColorKey(on, key);
}

// Graphic controls draw with their own fonts; the form's font is that of its windowed controls.
void TWin32FormWindow::SetFont(const TFont& font) {
    for (int i = 0; i < form_.ControlCount(); ++i) {
        if (const auto* list = dynamic_cast<const TListView*>(form_.Controls(i)))
            static_cast<TWin32ListView&>(list->Native()).SetFont(font);
    }
}

void TWin32FormWindow::Show(bool) {
    Compose();
    // The layered window centres itself the first time it is shown.
    window_->ShowCentred();
}

void TWin32FormWindow::Close() {
    window_->Close();
}

void TWin32FormWindow::Minimize() {
    window_->Minimize();
}

bool TWin32FormWindow::Showing() const {
    return window_->Visible();
}

TPoint TWin32FormWindow::Position() const {
    return window_->Position();
}

void TWin32FormWindow::MoveTo(TPoint position) {
    window_->MoveTo(position);
}

void TWin32FormWindow::SetTitle(const std::string& title) {
    window_->SetTitle(title);
}

void TWin32FormWindow::SetIcon(const std::string& file) {
    if (file.rfind(":/", 0) != 0)
        return;
    try {
        window_->SetIcon(GetModuleHandleW(nullptr), ProgramIconResource);
        hasIcon_ = true;
    } catch (const std::exception&) {
        // A program built without its icon resource keeps the system's default icon.
    }
}

bool TWin32FormWindow::HasIcon() const {
    return hasIcon_;
}

void TWin32FormWindow::SetHandCursor(bool hand) {
    // The cursor shape is asked for at every move; a change without a move shows at once where the
    // pointer is over the window.
    POINT pointer{};
    if (GetCursorPos(&pointer) && WindowFromPoint(pointer) == window_->Handle())
        ::SetCursor(LoadCursor(nullptr, hand ? IDC_HAND : IDC_ARROW));
}

bool TWin32FormWindow::InShape(TPoint point) const {
    if (!keyOn_)
        return true;
    for (int i = 0; i < form_.ControlCount(); ++i) {
        const TControl* control = form_.Controls(i);
        if (control->Visible() && control->Windowed() && control->BoundsRect().Contains(point))
            return true;
    }
    const_cast<TWin32FormWindow*>(this)->Compose();
    if (point.X < 0 || point.Y < 0 || point.X >= surface_.Width() || point.Y >= surface_.Height())
        return false;
    return !IsColor(surface_.Row(point.Y)[point.X], key_);
}

// The system's move loop ends on a left release only: a move it began for another button would follow
// the pointer until the next left click. The form follows the pointer itself for those, while the
// window holds the capture, until their own release.
TSystemMove TWin32FormWindow::BeginSystemMove(TMouseButton button) {
    if (button != mbLeft)
        return TSystemMove::Unavailable;
    window_->BeginSystemMove();
    return TSystemMove::Started;
}

TPoint TWin32FormWindow::DragDistance() const {
    return window_->DragDistance();
}

const TDibSurface& TWin32FormWindow::ComposedSurface() {
    Compose();
    return surface_;
}

void TWin32FormWindow::Compose() {
    const TRect area = dirty_.Intersected(TRect{0, 0, surface_.Width(), surface_.Height()});
    dirty_ = TRect{};
    if (area.Empty())
        return;
    surface_.Fill(area, form_.Color());
    for (int i = 0; i < form_.ControlCount(); ++i) {
        TControl* control = form_.Controls(i);
        if (!control->Visible() || control->Windowed())
            continue;
        const TRect clip = control->BoundsRect().Intersected(area);
        if (clip.Empty())
            continue;
        TWin32ControlCanvas canvas(surface_, TPoint{control->Left(), control->Top()}, clip);
        control->Paint(canvas);
    }
}

const TDibSurface& TWin32FormWindow::Composed(const TRect&) {
    Compose();
    return surface_;
}

void TWin32FormWindow::PointerMoved(TPoint position) {
    form_.PointerMoved(position, window_->Position() + position);
}

void TWin32FormWindow::PointerLeft() {
    form_.PointerLeft();
}

void TWin32FormWindow::ButtonPressed(TPoint position, TMouseButton button, TShiftState shift,
                                     bool secondOfDouble) {
    form_.ButtonPressed(position, button, shift, secondOfDouble);
}

void TWin32FormWindow::ButtonReleased(TPoint position, TMouseButton button) {
    form_.ButtonReleased(position, button);
}

bool TWin32FormWindow::HandCursorAt(TPoint position) {
    const TControl* control = form_.ControlAtPos(position);
    return control != nullptr && control->Cursor() == TCursor::crHandPoint;
}

void TWin32FormWindow::CloseRequested() {
    form_.CloseRequested();
}

void TWin32FormWindow::SettingsChanged() {
    form_.LocaleChanged();
}
