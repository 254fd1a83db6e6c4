#pragma once

#include <QFont>

// Fonts for the dial numbers, the panel title and the preview's labels. The generator loads them from
// their files so that its output does not depend on what fontconfig happens to prefer.
class ArtFonts {
public:
    static void load();
    static QFont numbers(int pixelSize);
    static QFont tahoma(int pixelSize, bool bold);
};
