#pragma once

#include "platform/ui/ArgbPixels.h"
#include "platform/ui/FormWindow.h"
#include "tests/support/fake/FakeCanvas.h"

#include <string>
#include <vector>

// A form's window without a window system: it keeps the composed surface in memory, composes the
// invalidated area when the surface is asked for, and records what the form asks of the system.
class TFakeFormWindow : public TFormWindow {
public:
    explicit TFakeFormWindow(TForm& form) : form_(form) {}

    void SetClientSize(int width, int height) override;
    void Invalidate(const TRect& area) override;
    void SetColorKey(bool on, TColor key) override;
    void SetFont(const TFont&) override {}
    void Show(bool centred) override;
    void Close() override;
    void Minimize() override;
    bool Showing() const override { return showing_; }
    TPoint Position() const override { return position_; }
    void MoveTo(TPoint position) override;
    void SetTitle(const std::string& title) override { title_ = title; }
    void SetIcon(const std::string& file) override { icon_ = file; }
    bool HasIcon() const override { return !icon_.empty(); }
    void SetHandCursor(bool hand) override { handCursor_ = hand; }
    bool SeeThroughAt(TPoint point) const override;
    TSystemMove BeginSystemMove(TMouseButton button) override;
    // Four pixels each way, as desktops set it by default.
    TPoint DragDistance() const override { return TPoint{4, 4}; }

    // The surface with every invalidated area composed.
    const TArgbPixels& ComposedSurface();
    // The surface's pixel as 0xRRGGBB.
    std::uint32_t Pixel(int x, int y);
    // The areas composed so far, and the texts drawn in them.
    const std::vector<TRect>& ComposedAreas() const { return composedAreas_; }
    const std::vector<TFakeCanvas::TText>& Texts() const { return texts_; }
    // What the form asked of the system, one line a request: "move 10,20", "system move 0",
    // "minimise", "close".
    const std::vector<std::string>& Requests() const { return requests_; }
    // Whether the system moves the window when asked to, or leaves that to the form.
    void SetSystemMoves(bool moves) { systemMoves_ = moves; }
    const std::string& Title() const { return title_; }
    bool HandCursor() const { return handCursor_; }

private:
    TForm& form_;
    TArgbPixels surface_;
    TRect dirty_;
    std::vector<TRect> composedAreas_;
    std::vector<TFakeCanvas::TText> texts_;
    std::vector<std::string> requests_;
    bool keyOn_ = false;
    TColor key_ = 0;
    bool showing_ = false;
    bool systemMoves_ = true;
    bool handCursor_ = false;
    TPoint position_;
    std::string title_;
    std::string icon_;
};

// The fake window of a form made while the fake backend is linked.
TFakeFormWindow& FakeWindowOf(const TForm& form);
