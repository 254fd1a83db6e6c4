#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <vector>

// The idle and hover pictures of the eight picture buttons.
class ButtonArt {
public:
    enum class Kind { Close, Minimise, TextButton, Crown, ResetPusher, NextPusher };

    struct Button {
        QRect rect;
        Kind kind;
        QString idleFile;
        QString hoverFile;
    };

    static const std::vector<Button>& buttons();

    // A window-sized layer with only this button drawn, lit or not.
    static QImage layer(const Button& button, bool lit);
};
