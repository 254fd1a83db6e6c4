#pragma once

#include <QImage>
#include <QRegion>
#include <cstdint>

// The pixels that a colour-keyed window hands to the window system: within area, every pixel of the
// composed surface (RGB32) in exactly the key colour (0xRRGGBB) becomes fully transparent, every other
// pixel is copied opaque. target is an ARGB32_Premultiplied image of the surface's size, made so when
// it is not; outside area it is left as it was.
void CopyWithKeySeeThrough(const QImage& surface, const QRegion& area, std::uint32_t key, QImage& target);

// The same pixels for part of the surface only, in an ARGB32_Premultiplied image of part's size (of
// the part within the surface).
QImage KeySeeThroughPart(const QImage& surface, const QRect& part, std::uint32_t key);
