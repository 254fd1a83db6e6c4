#pragma once

#include "TikmerKod/LapRow.h"

class TListItem;

// The one conversion between a lap row and an item of czasy: the number is the item's caption, the
// time and the action its two sub-items. An item without a sub-item reads as an empty text there.
TLapRow LapRowOf(const TListItem& item);
// Fills a new, empty item with the row's texts.
void ShowLapRow(TListItem& item, const TLapRow& row);
