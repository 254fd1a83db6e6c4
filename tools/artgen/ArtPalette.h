/*
 * Named opaque RGB colours, defined as inline constants so that every file including the header
 * shares one object of each.
 */
#pragma once

#include <QColor>

// One palette for every picture, so the window, the buttons and the icon look like one family.
namespace ArtPalette {

// The bear's colours, used by FigureArt for its outline, fur gradient, face and paws; Outline also
// edges the buttons.
inline const QColor Outline{48, 36, 56};
inline const QColor Fur{205, 132, 70};
inline const QColor FurShade{168, 99, 48};
inline const QColor FurLight{232, 168, 104};
inline const QColor Cream{250, 228, 190};
inline const QColor InnerEar{240, 170, 150};
inline const QColor Blush{255, 120, 110};
inline const QColor Eye{40, 30, 44};

inline const QColor Case{40, 122, 210};
inline const QColor CaseDark{26, 84, 160};
inline const QColor CaseLight{110, 180, 245};
inline const QColor Steel{205, 214, 226};
inline const QColor SteelDark{140, 152, 170};
inline const QColor Face{255, 252, 242};
inline const QColor FaceEdge{244, 236, 214};
inline const QColor Ink{44, 50, 78};

// Each Lit colour is the hover shade of the colour listed before it, and Glow rings a lit button's
// plate.
inline const QColor HandRed{226, 28, 36};
inline const QColor StartGreen{56, 170, 70};
inline const QColor StartGreenLit{96, 222, 92};
inline const QColor ResetRed{226, 62, 52};
inline const QColor ResetRedLit{255, 104, 84};
inline const QColor NextYellow{244, 186, 24};
inline const QColor NextYellowLit{255, 226, 64};
inline const QColor Glow{255, 244, 170};

inline const QColor Panel{255, 140, 20};
inline const QColor PanelLight{255, 178, 70};
inline const QColor PanelDark{214, 96, 0};
inline const QColor LabelOrange{255, 128, 0};

// ButtonArt paints text buttons and the minimise button in Button, and the close button in
// CloseRed, using the Lit shades when a layer is lit.
inline const QColor Button{34, 108, 196};
inline const QColor ButtonLit{24, 136, 240};
inline const QColor CloseRed{214, 52, 44};
inline const QColor CloseRedLit{255, 84, 64};

} // namespace ArtPalette
