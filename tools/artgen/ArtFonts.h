#pragma once

#include <QFont>

// Fonts for the dial numbers, the panel title and the preview's labels. The generator loads them from
// their files so that its output does not depend on what fontconfig happens to prefer.
namespace ArtFonts {

void Load();
QFont Numbers(int pixelSize);
QFont Tahoma(int pixelSize, bool bold);

} // namespace ArtFonts
