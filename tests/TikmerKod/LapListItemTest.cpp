#include "TikmerKod/LapListItem.h"
#include "platform/ui/Form.h"
#include "platform/ui/ListView.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A list of the lap list's shape on a form of the recording backend.
class LapListItemTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        list = new TListView(form.get());
        list->SetParent(form.get());
    }

    std::unique_ptr<TForm> form;
    TListView* list = nullptr;
};

// A row shown in an item reads back as the same row, empty texts and all, and the item shows the
// number as its caption and the time and the action as its sub-items, in that order.
TEST_F(LapListItemTest, RowShownInAnItemReadsBackTheSame) {
    for (const TLapRow& row :
         {TLapRow{"1", "00:00:01.250", "Następny"}, TLapRow{"3", "", "Reset"}, TLapRow{"", "", ""}}) {
        TListItem& item = *list->Items().Add();
        ShowLapRow(item, row);
        EXPECT_EQ(item.Caption(), row.number);
        EXPECT_EQ(item.SubItems(), (std::vector<std::string>{row.time, row.action}));
        EXPECT_EQ(LapRowOf(item), row);
    }
}

// An item with fewer sub-items than a row has texts reads as empty texts there, never past its end.
TEST_F(LapListItemTest, MissingSubItemsReadAsEmptyTexts) {
    TListItem& bare = *list->Items().Add();
    bare.SetCaption("1");
    EXPECT_EQ(LapRowOf(bare), (TLapRow{"1", "", ""}));
    TListItem& timeOnly = *list->Items().Add();
    timeOnly.SetCaption("2");
    timeOnly.AddSubItem("00:00:02.000");
    EXPECT_EQ(LapRowOf(timeOnly), (TLapRow{"2", "00:00:02.000", ""}));
}

} // namespace
