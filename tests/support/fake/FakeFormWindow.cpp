/*
 * Replaces each form's window with an in-memory one. SetClientSize and Invalidate widen the dirty
 * area, and ComposedSurface has the form draw that area through a fake canvas only when asked. The
 * composed areas and the texts drawn in them are kept for tests to check.
 */
#include "tests/support/fake/FakeFormWindow.h"

#include "platform/ui/Form.h"

std::unique_ptr<TFormWindow> TFormWindow::Create(TForm& form) {
    return std::make_unique<TFakeFormWindow>(form);
}

TFakeFormWindow& FakeWindowOf(const TForm& form) {
    return static_cast<TFakeFormWindow&>(form.Window());
}

void TFakeFormWindow::SetClientSize(int width, int height) {
    surface_ = TArgbPixels(width, height);
    dirty_ = TRect{0, 0, width, height};
}

void TFakeFormWindow::Invalidate(const TRect& area) {
    dirty_ = dirty_.United(area);
}

void TFakeFormWindow::SetColorKey(bool on, TColor key) {
    keyOn_ = on;
    key_ = key;
}

void TFakeFormWindow::Show(bool centred) {
    // Composes first, so a window that is shown has a surface that matches its form.
    ComposedSurface();
    showing_ = true;
    requests_.push_back(centred ? "show centred" : "show");
}

void TFakeFormWindow::Close() {
    requests_.push_back("close");
    form_.CloseRequested();
}

void TFakeFormWindow::Minimize() {
    requests_.push_back("minimise");
}

void TFakeFormWindow::MoveTo(TPoint position) {
    position_ = position;
    requests_.push_back("move " + std::to_string(position.X) + "," + std::to_string(position.Y));
}

// Reads the surface as last composed, without composing. It compares against the key made opaque,
// because the fake canvas writes only opaque pixels.
bool TFakeFormWindow::SeeThroughAt(TPoint point) const {
    if (!keyOn_ || !TRect{0, 0, surface_.Width(), surface_.Height()}.Contains(point))
        return false;
    return surface_.Pixel(point.X, point.Y) == OpaquePixel(key_);
}

TSystemMove TFakeFormWindow::BeginSystemMove(TMouseButton button) {
    requests_.push_back("system move " + std::to_string(button));
    return systemMoves_ ? TSystemMove::Started : TSystemMove::Unavailable;
}

const TArgbPixels& TFakeFormWindow::ComposedSurface() {
    const TRect area = dirty_.Intersected(TRect{0, 0, surface_.Width(), surface_.Height()});
    // Cleared before composing, so an area the form invalidates while drawing stays dirty for the
    // next call instead of being lost.
    dirty_ = TRect{};
    if (!area.Empty()) {
        TFakeCanvas canvas(surface_);
        form_.Compose(canvas, area);
        composedAreas_.push_back(area);
        texts_.insert(texts_.end(), canvas.Texts().begin(), canvas.Texts().end());
    }
    return surface_;
}

std::uint32_t TFakeFormWindow::Pixel(int x, int y) {
    return ComposedSurface().Pixel(x, y) & 0x00FFFFFFu;
}
