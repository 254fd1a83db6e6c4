/*
 * Looks an item up by name and turns its absence into an exception naming it.
 */
#include "TikmerKod/description/RequiredItem.h"

#include "Dane/Dane.h"
#include "platform/core/Exception.h"

TDaneItem& RequiredItem(TDane& store, const std::string& name) {
    TDaneItem* item = store.ItemByName(name);
    if (item == nullptr)
        throw Exception("Brak obrazu \"" + name + "\" w zasobach programu");
    return *item;
}
