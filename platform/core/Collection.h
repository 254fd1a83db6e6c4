#pragma once

#include "platform/core/Persistent.h"

#include <string>
#include <vector>

class TCollection;

// An item of a TCollection; it knows its collection and its index there.
class TCollectionItem : public TPersistent {
public:
    TCollectionItem() = default;
    ~TCollectionItem() override;
    TCollectionItem(const TCollectionItem&) = delete;
    TCollectionItem& operator=(const TCollectionItem&) = delete;

    TCollection* Collection() const { return collection_; }
    int Index() const;
    virtual std::string DisplayName() const;
    virtual void SetDisplayName(const std::string& value);

protected:
    // Joins (or leaves, with nullptr) a collection; the collection's join hook runs on joining.
    void SetCollection(TCollection* collection);

private:
    friend class TCollection;
    TCollection* collection_ = nullptr;
};

// An ordered list of items that it owns, indexed from 0.
class TCollection : public TPersistent {
public:
    TCollection() = default;
    ~TCollection() override;
    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    int Count() const { return static_cast<int>(items_.size()); }
    // Raises EListError "List index out of bounds (%d)" outside 0 .. Count - 1.
    TCollectionItem* Items(int index) const;
    // Creates an item of the collection's item class, which joins at the end.
    TCollectionItem* Add();
    void Clear();
    virtual TPersistent* Owner() const { return nullptr; }

    // Columns shown by a design-time collection editor.
    virtual int AttrCount() const { return 0; }
    virtual std::string Attr(int index) const;
    virtual std::string ItemAttr(int index, int itemIndex) const;

protected:
    virtual TCollectionItem* CreateItem() = 0;
    // Runs when an item has joined the collection.
    virtual void Added(TCollectionItem& item);

private:
    friend class TCollectionItem;
    void InsertItem(TCollectionItem* item);
    void RemoveItem(TCollectionItem* item);

    std::vector<TCollectionItem*> items_;
};
