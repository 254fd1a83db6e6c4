#pragma once

#include <QImage>
#include <QMap>
#include <QString>

// Composes the window as the program shows it at rest, from the generated pictures, so the artwork can be
// judged as a whole. Key-coloured pixels come out transparent, as they are see-through on screen.
namespace PreviewComposer {

// pictures: the pictures of the asset store by item name; hover picks every button's hover picture.
QImage Compose(const QMap<QString, QImage>& pictures, bool hover);

// The composed window over a plain desktop colour, scaled up for a close look.
QImage OnDesktop(const QImage& composed, const QColor& desktop, int scale);

} // namespace PreviewComposer
