#pragma once

#include <QImage>
#include <QPoint>
#include <QStringList>

// The window is cut out of its background by the key colour: a pixel is see-through exactly when it has
// the key colour. Anti-aliased edges against the key colour would leave a pink fringe, so edges that
// meet the key colour are decided per pixel instead: mostly covered pixels become opaque (over the
// outline colour), the rest take the key colour.
class KeyedImage {
public:
    static constexpr int CoverageThreshold = 128;

    static bool isKey(QRgb pixel);

    // An opaque RGB32 picture from an anti-aliased figure layer (premultiplied ARGB).
    static QImage flatten(const QImage& layer);

    // A button picture from its anti-aliased layer, cut out at topLeft of the window layer, with its
    // edges decided like the background's wherever the background beneath is key-coloured.
    static QImage shapeButton(const QImage& windowLayer, const QImage& background, const QRect& rect);

    // What is wrong with a flattened background: corners not key-coloured, key-coloured pixels that
    // the outside cannot reach (a hole inside the outline), none or only key colour.
    static QStringList problems(const QImage& background);
};
