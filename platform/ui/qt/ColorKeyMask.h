#pragma once

#include <QImage>
#include <QRegion>
#include <cstddef>
#include <cstdint>
#include <vector>

// The shape of a colour-keyed window: every pixel of the surface whose colour is not exactly the key
// colour. It remembers which pixels were in the key colour, so that after a partial recomposition only
// the recomposed area is looked at, and the region is rebuilt only when that set has changed.
class TColorKeyMask {
public:
    // key is the colour as 0xRRGGBB.
    explicit TColorKeyMask(std::uint32_t key) : key_(key & 0xFFFFFFu) {}

    // Looks at the pixels of area in surface (RGB32 or ARGB32) and returns true when the set of
    // key-coloured pixels is not what it was, in which case Region() has been rebuilt. A surface of a
    // new size is looked at whole.
    bool Update(const QImage& surface, const QRegion& area);

    // The pixels that are not in the key colour.
    const QRegion& Region() const { return region_; }
    std::uint32_t Key() const { return key_; }

private:
    bool UpdateRect(const QImage& surface, const QRect& rect);
    void RebuildRegion();

    std::uint32_t key_;
    int width_ = 0;
    int height_ = 0;
    // One bit per pixel, set for a key-coloured pixel; each row starts a new word.
    std::size_t rowWords_ = 0;
    std::vector<std::uint64_t> keyPixels_;
    QRegion region_;
};
