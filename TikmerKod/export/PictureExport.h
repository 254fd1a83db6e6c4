#pragma once

#include "TikmerKod/export/LapTable.h"

#include <string>

class TBitmap;

// The lap list drawn as black text on a white picture 560 pixels wide, in Arial 12 pt at the
// screen's resolution: the column captions at the top and each row below them, 8 pixels apart
// beyond the text height. The columns stand at fixed places, so at a high resolution the size stops
// where a wider time would reach the next column. Drawing needs a QGuiApplication for the font.

constexpr int LapPictureWidth = 560;

// The picture's height for the table, as drawing it would give.
int LapPictureHeight(const LapTable& table);

// Sizes the bitmap to the picture and draws the table onto it, at the resolution of the bitmap's
// canvas font (the screen's unless the caller set another).
void DrawLapPicture(const LapTable& table, TBitmap& bitmap);

// Draws the table and saves it as a baseline JPEG of quality 92, encoded whole before the file is
// touched (see TJPEGImage::SaveToFile). A picture too tall for JPEG raises the JPEG library's error
// before anything is drawn; a file that cannot be written raises an error naming the path and the
// system's reason.
void SaveLapPicture(const LapTable& table, const std::string& fileName);
