#pragma once

#include "platform/core/Collection.h"

#include <string>

class TDane;
class TDaneItem;

// The items of an asset store, in the order in which they were added. A new item gets the first
// free default name DaneItem1, DaneItem2, ...
class TDaneItems : public TCollection {
public:
    explicit TDaneItems(TDane* store) : store_(store) {}

    TDane* Store() const { return store_; }
    TPersistent* Owner() const override;
    TDaneItem* Items(int index) const;

    int AttrCount() const override { return 1; }
    std::string Attr(int index) const override;
    std::string ItemAttr(int index, int itemIndex) const override;

protected:
    TCollectionItem* CreateItem() override;
    void Added(TCollectionItem& item) override;

private:
    TDane* store_;
};
