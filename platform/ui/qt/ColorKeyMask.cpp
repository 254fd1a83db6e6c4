#include "platform/ui/qt/ColorKeyMask.h"

#include <algorithm>

bool TColorKeyMask::Update(const QImage& surface, const QRegion& area) {
    const QRect whole(0, 0, surface.width(), surface.height());
    bool changed = false;
    if (surface.width() != width_ || surface.height() != height_) {
        width_ = surface.width();
        height_ = surface.height();
        rowWords_ = (std::size_t(width_) + 63) / 64;
        keyPixels_.assign(rowWords_ * std::size_t(height_), 0);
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
        std::uint64_t* keys = keyPixels_.data() + std::size_t(y) * rowWords_;
        // A word of the row at a time: the bits of its pixels within rect are gathered, then compared.
        for (int x = rect.left(); x <= rect.right();) {
            const int end = std::min(rect.right() + 1, (x / 64 + 1) * 64);
            std::uint64_t bits = 0;
            std::uint64_t within = 0;
            for (; x < end; ++x) {
                bits |= std::uint64_t((pixels[x] & 0xFFFFFFu) == key_) << (x % 64);
                within |= std::uint64_t(1) << (x % 64);
            }
            std::uint64_t& word = keys[(x - 1) / 64];
            changed |= ((word ^ bits) & within) != 0;
            word = (word & ~within) | bits;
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
        const std::uint64_t* keys = keyPixels_.data() + std::size_t(y) * rowWords_;
        const auto isKey = [keys](int x) { return (keys[x / 64] >> (x % 64) & 1) != 0; };
        for (int x = 0; x < width_;) {
            if (isKey(x)) {
                ++x;
                continue;
            }
            const int start = x;
            while (x < width_ && !isKey(x))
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
