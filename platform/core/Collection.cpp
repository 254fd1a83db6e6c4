/*
 * Keeps collections and items pointing at each other. An item joins or leaves only through
 * SetCollection, which has the collection append or erase it and set or clear the item's back
 * pointer. An item's destructor leaves its collection, so deleting an item is enough to take it
 * out of the list.
 */
#include "platform/core/Collection.h"

#include "platform/core/Exception.h"

#include <algorithm>

TCollectionItem::~TCollectionItem() {
    SetCollection(nullptr);
}

int TCollectionItem::Index() const {
    if (collection_ == nullptr)
        return -1;
    const auto& items = collection_->items_;
    // A linear search, so Index costs up to Count() comparisons on each call.
    return static_cast<int>(std::find(items.begin(), items.end(), this) - items.begin());
}

std::string TCollectionItem::DisplayName() const {
    return {};
}

void TCollectionItem::SetDisplayName(const std::string&) {}

void TCollectionItem::SetCollection(TCollection* collection) {
    if (collection == collection_)
        return;
    // Leaving the old collection comes first, so an item is never listed in two collections at
    // once.
    if (collection_ != nullptr)
        collection_->RemoveItem(this);
    if (collection != nullptr)
        collection->InsertItem(this);
}

TCollection::~TCollection() {
    Clear();
}

TCollectionItem* TCollection::Items(int index) const {
    if (index < 0 || index >= Count())
        throw EListError("List index out of bounds (" + std::to_string(index) + ")");
    return items_[static_cast<std::size_t>(index)];
}

TCollectionItem* TCollection::Add() {
    return CreateItem();
}

void TCollection::Clear() {
    // Each delete shrinks items_ through the item's destructor, which is what ends this loop.
    while (!items_.empty())
        delete items_.back();
}

std::string TCollection::Attr(int) const {
    return {};
}

std::string TCollection::ItemAttr(int, int) const {
    return {};
}

void TCollection::Added(TCollectionItem&) {}

void TCollection::InsertItem(TCollectionItem* item) {
    items_.push_back(item);
    item->collection_ = this;
    Added(*item);
}

void TCollection::RemoveItem(TCollectionItem* item) {
    items_.erase(std::remove(items_.begin(), items_.end(), item), items_.end());
    item->collection_ = nullptr;
}
