#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <string>
#include <vector>

class TDane;
class TPngImage;
class TTikmerOkno;

// A picture of the store as the drawing rules see it: straight (not premultiplied) ARGB.
QImage StoredPicture(TDane& store, const std::string& name);
QImage ToQImage(const TPngImage& picture);

// beneath with picture blended over it by its alpha at offset, clipped to clip.
QImage BlendOver(const QImage& beneath, const QImage& picture, QPoint offset, const QRect& clip);

// The window's surface composed with the given controls hidden (they are shown again afterwards).
QImage SurfaceWithout(TTikmerOkno& window, const std::vector<class TControl*>& hidden);

// The first pixel of area, outside every rectangle of skip, where actual and expected differ by more
// than tolerance in a channel, described; empty when there is none.
std::string FirstDifference(const QImage& actual, const QImage& expected, const QRect& area,
                            const std::vector<QRect>& skip = {}, int tolerance = 2);

// How many pixels of area differ between the two pictures by more than tolerance in a channel.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& area, int tolerance = 2);
