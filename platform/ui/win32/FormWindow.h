#pragma once

#include "platform/ui/FormWindow.h"
#include "platform/ui/win32/ComApartment.h"
#include "platform/ui/win32/ComPtr.h"
#include "platform/ui/win32/DibSurface.h"

#include <memory>
#include <windows.h>

class TAccessibleForm;
class TLayeredWindow;

// A form's window on Windows: a layered popup window whose colour key, where one is set, makes the
// key-coloured pixels of the composed surface see-through and lets the mouse through them. The
// surface is composed in pixels of the layout and scaled by the screen's whole factor when shown.
class TWin32FormWindow : public TFormWindow {
public:
    explicit TWin32FormWindow(TForm& form);
    ~TWin32FormWindow() override;

    void SetClientSize(int width, int height) override;
    void Invalidate(const TRect& area) override;
    void SetColorKey(bool on, TColor key) override;
    void SetFont(const TFont& font) override;
    void Show(bool centred) override;
    void Close() override;
    void Minimize() override;
    bool Showing() const override;
    TPoint Position() const override;
    void MoveTo(TPoint position) override;
    void SetTitle(const std::string& title) override;
    void SetIcon(const std::string& file) override;
    bool HasIcon() const override;
    void SetHandCursor(bool hand) override;
    bool SeeThroughAt(TPoint point) const override;
    TSystemMove BeginSystemMove(TMouseButton button) override;
    TPoint DragDistance() const override;

    HWND Handle() const;
    // The whole factor from pixels of the layout to the screen's.
    int Scale() const;
    // The composed surface, brought up to date.
    const TDibSurface& ComposedSurface();

private:
    TForm& form_;
    bool hasIcon_ = false;
    std::unique_ptr<TLayeredWindow> window_;
    // Made when assistive technology first asks for them.
    std::unique_ptr<TComApartment> apartment_;
    TComPtr<TAccessibleForm> accessible_;
};

// The Windows window of a form.
TWin32FormWindow& Win32WindowOf(const TForm& form);
