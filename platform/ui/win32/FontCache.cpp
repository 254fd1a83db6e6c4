/*
 * Looks a font up in a list ordered by last use and moves each hit to the front. A miss is made
 * with GDI, and the oldest entry is dropped when the list is full.
 */
#include "platform/ui/win32/FontCache.h"

#include "platform/core/Exception.h"

#include <algorithm>

HFONT TFontCache::Get(const TFont& font) {
    // A height below 1 counts as 1, so 0 and -5 share an entry.
    const int height = std::max(1, font.Height);
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        return entry.Height == height && entry.Bold == font.Bold && entry.Name == font.Name;
    });
    if (found != entries_.end()) {
        // A hit at index 3 moves to 0, and entries 0 to 2 move to 1 to 3.
        std::rotate(entries_.begin(), found, found + 1);
        return entries_.front().Font.Get();
    }
    TGdiObject<HFONT> made = MakeGdiFont(font, height, ANTIALIASED_QUALITY);
    if (made.Get() == nullptr)
        throw Exception("Cannot create the font " + font.Name);
    if (entries_.size() == Capacity)
        entries_.pop_back();
    entries_.insert(entries_.begin(), Entry{font.Name, height, font.Bold, std::move(made)});
    return entries_.front().Font.Get();
}
