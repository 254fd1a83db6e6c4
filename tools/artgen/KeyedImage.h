#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>

// The window is cut out of its background by the key colour: a pixel is see-through exactly when it has
// the key colour. Anti-aliased edges against the key colour would leave a pink fringe, so edges that
// meet the key colour are decided per pixel instead: mostly covered pixels become opaque (over the
// outline colour), the rest take the key colour.
namespace KeyedImage {

inline constexpr int CoverageThreshold = 128;

bool IsKey(QRgb pixel);

// An opaque RGB32 picture from an anti-aliased figure layer (premultiplied ARGB).
QImage Flatten(const QImage& layer);

// A button picture from its anti-aliased layer, cut out at topLeft of the window layer, with its
// edges decided like the background's wherever the background beneath is key-coloured.
QImage ShapeButton(const QImage& windowLayer, const QImage& background, const QRect& rect);

// What is wrong with a flattened background: corners not key-coloured, key-coloured pixels that
// the outside cannot reach (a hole inside the outline), none or only key colour.
QStringList Problems(const QImage& background);

} // namespace KeyedImage
