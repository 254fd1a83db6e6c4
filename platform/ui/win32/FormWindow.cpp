#include "platform/ui/win32/FormWindow.h"

#include "platform/ui/Application.h"
#include "platform/ui/Control.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"
#include "platform/ui/win32/AccessibleForm.h"
#include "platform/ui/win32/LayeredWindow.h"
#include "platform/ui/win32/ListView.h"
#include "platform/ui/win32/ScreenScale.h"

namespace {

// The program's own icon is its icon resource 1; a name of the form ":/..." stands for a picture built
// into the program, which on Windows is that resource.
constexpr int ProgramIconResource = 1;

} // namespace

std::unique_ptr<TFormWindow> TFormWindow::Create(TForm& form) {
    return std::make_unique<TWin32FormWindow>(form);
}

TWin32FormWindow& Win32WindowOf(const TForm& form) {
    return static_cast<TWin32FormWindow&>(form.Window());
}

TWin32FormWindow::TWin32FormWindow(TForm& form)
    : form_(form), window_(std::make_unique<TLayeredWindow>(form, ScreenScale())) {
    window_->SetFailureReporter([](const std::string& message) {
        if (Application != nullptr)
            Application->ShowException(message);
    });
    window_->SetAccessibleObjectProvider([this](WPARAM wParam) {
        if (!accessible_) {
            apartment_ = std::make_unique<TComApartment>();
            accessible_ = TAccessibleForm::Create(form_, window_->Handle(), window_->Scale());
        }
        return LresultFromObject(__uuidof(IAccessible), wParam, static_cast<IAccessible*>(accessible_.Get()));
    });
}

TWin32FormWindow::~TWin32FormWindow() {
    if (accessible_)
        accessible_->Disconnect();
    accessible_.Reset();
    window_.reset();
    apartment_.reset();
}

HWND TWin32FormWindow::Handle() const {
    return window_->Handle();
}

int TWin32FormWindow::Scale() const {
    return window_->Scale();
}

void TWin32FormWindow::SetClientSize(int width, int height) {
    window_->SetClientSize(width, height);
}

void TWin32FormWindow::Invalidate(const TRect& area) {
    window_->Invalidate(area);
}

void TWin32FormWindow::SetColorKey(bool on, TColor key) {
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

bool TWin32FormWindow::SeeThroughAt(TPoint point) const {
    return window_->KeyColouredAt(point);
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
    return window_->ComposedSurface();
}
