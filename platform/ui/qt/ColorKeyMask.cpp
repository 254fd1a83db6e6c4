#include "platform/ui/qt/ColorKeyMask.h"

bool TColorKeyMask::Update(const QImage& surface, const QRegion& area) {
    const QRect whole(0, 0, surface.width(), surface.height());
    bool changed = false;
    if (surface.width() != width_ || surface.height() != height_) {
        width_ = surface.width();
        height_ = surface.height();
        keyPixels_.assign(std::size_t(width_) * std::size_t(height_), 0);
        // Every pixel is compared against "not key" now, so the region must be built even when the
        // surface has no key pixel at all.
        UpdateRect(surface, whole);
        RebuildRegion();
        return true;
    }
    for (const QRect& rect : area)
        changed |= UpdateRect(surface, rect.intersected(whole));
    if (changed)
        RebuildRegion();
    return changed;
}

bool TColorKeyMask::UpdateRect(const QImage& surface, const QRect& rect) {
    bool changed = false;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        std::uint8_t* keys = keyPixels_.data() + std::size_t(y) * std::size_t(width_);
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const std::uint8_t isKey = (pixels[x] & 0xFFFFFFu) == key_ ? 1 : 0;
            changed |= keys[x] != isKey;
            keys[x] = isKey;
        }
    }
    return changed;
}

// The region is handed to Qt as y-x banded rectangles: the runs of opaque pixels of a row, with
// neighbouring rows of the same runs merged into one band.
void TColorKeyMask::RebuildRegion() {
    std::vector<QRect> rects;
    std::vector<QRect> band;
    std::vector<QRect> row;
    auto flushBand = [&] {
        rects.insert(rects.end(), band.begin(), band.end());
        band.clear();
    };
    for (int y = 0; y < height_; ++y) {
        row.clear();
        const std::uint8_t* keys = keyPixels_.data() + std::size_t(y) * std::size_t(width_);
        for (int x = 0; x < width_;) {
            if (keys[x]) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width_ && !keys[x])
                ++x;
            row.emplace_back(start, y, x - start, 1);
        }
        bool sameRuns = !band.empty() && band.size() == row.size();
        for (std::size_t i = 0; sameRuns && i < row.size(); ++i)
            sameRuns = band[i].left() == row[i].left() && band[i].right() == row[i].right();
        if (sameRuns) {
            for (QRect& rect : band)
                rect.setBottom(y);
            continue;
        }
        flushBand();
        band = row;
    }
    flushBand();
    region_ = QRegion();
    if (!rects.empty())
        region_.setRects(rects.data(), static_cast<int>(rects.size()));
}
