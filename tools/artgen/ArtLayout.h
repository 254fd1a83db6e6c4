#pragma once

#include <QColor>
#include <QPointF>
#include <QRect>

// Window geometry that the artwork has to match: the control rectangles of the main window.
namespace ArtLayout {

inline constexpr int WindowWidth = 444;
inline constexpr int WindowHeight = 383;

// The dial's pivot, in pixel edges: the corner shared by pixels 107/108 and 274/275.
inline const QPointF DialCentre{108.0, 275.0};

inline constexpr QRect Czas{72, 306, 74, 15};
inline constexpr QRect Ipng{8, 175, 200, 200};
inline constexpr QRect StartStop{95, 125, 29, 44};
inline constexpr QRect Reset{12, 162, 32, 35};
inline constexpr QRect UsunZaznaczone{229, 349, 66, 24};
inline constexpr QRect UsunWszystkie{300, 349, 66, 24};
inline constexpr QRect Wyeksportuj{370, 349, 66, 24};
inline constexpr QRect Minimalizuj{367, 160, 33, 25};
inline constexpr QRect Zamknij{400, 160, 34, 25};
inline constexpr QRect Punkt{102, 269, 12, 12};
inline constexpr QRect Label1{232, 349, 62, 26};
inline constexpr QRect Label2{302, 349, 64, 26};
inline constexpr QRect Label3{372, 349, 64, 26};
inline constexpr QRect Next{173, 165, 32, 36};
inline constexpr QRect Czasy{232, 198, 200, 145};

inline const QColor KeyColour{221, 48, 134};

} // namespace ArtLayout
