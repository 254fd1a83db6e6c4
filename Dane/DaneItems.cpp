/*
 * Reports the store as the collection's owner, exposes each item's Name as its single attribute,
 * and gives every newly added item a default name.
 */
#include "Dane/DaneItems.h"

#include "Dane/Dane.h"
#include "Dane/DaneItem.h"
#include "platform/sys/LocaleText.h"

TPersistent* TDaneItems::Owner() const {
    return store_;
}

TDaneItem* TDaneItems::Items(int index) const {
    return static_cast<TDaneItem*>(TCollection::Items(index));
}

std::string TDaneItems::Attr(int index) const {
    return index == 0 ? "Name" : std::string();
}

std::string TDaneItems::ItemAttr(int index, int itemIndex) const {
    return index == 0 ? Items(itemIndex)->Name() : std::string();
}

TCollectionItem* TDaneItems::CreateItem() {
    return new TDaneItem(this);
}

void TDaneItems::Added(TCollectionItem& item) {
    auto& added = static_cast<TDaneItem&>(item);
    // Tries DaneItem1, DaneItem2, and so on, taking the first name no other item holds ignoring
    // case. With DaneItem1 and DaneItem3 present, the new item becomes DaneItem2.
    for (int n = 1;; ++n) {
        const std::string candidate = "DaneItem" + std::to_string(n);
        bool taken = false;
        for (int i = 0; i < Count() && !taken; ++i) {
            const TDaneItem* other = Items(i);
            taken = other != &added && SameTextPlain(other->Name(), candidate);
        }
        if (!taken) {
            added.SetName(candidate);
            return;
        }
    }
}
