/*
 * Tests TListView against a fake native list: the native control follows the view's visibility and
 * parent, and its rows mirror the items, with each request recorded in order. The fixture records
 * selection notices as pairs of caption and selected state. The cases cover silent appending, bad
 * indices that raise EListError and change nothing, the order of notices when the selection
 * changes, and what deleting or clearing does to the selection.
 */
#include "platform/ui/ListView.h"

#include "platform/core/Exception.h"
#include "platform/ui/Form.h"
#include "tests/support/RecordingControls.h"
#include "tests/support/fake/FakeListViewNative.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using TNotices = std::vector<std::pair<std::string, bool>>;

class ListViewTest : public testing::Test {
protected:
    void SetUp() override {
        form = std::make_unique<TForm>(nullptr);
        form->SetClientSize(300, 200);
        list = AddRecordingList(*form, notices);
    }

    // The caption is the count after Add, so captions start at "1" at index 0, while sub-items
    // start at "t0". Item 499 therefore has the caption "500" and the sub-item "t499".
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            TListItem* item = list->Items().Add();
            item->SetCaption(std::to_string(list->Items().Count()));
            item->AddSubItem("t" + std::to_string(i));
        }
    }

    TFakeListViewNative& Native() const { return FakeListOf(*list); }

    std::unique_ptr<TForm> form;
    TListView* list = nullptr;
    TNotices notices;
};

TEST_F(ListViewTest, TheControlFollowsTheViewsPlaceAndRows) {
    EXPECT_TRUE(Native().Shown());
    EXPECT_EQ(Native().Form(), form.get());
    EXPECT_EQ(Native().Bounds(), (TRect{10, 10, 200, 145}));
    Append(2);
    list->Items()[1]->SetCaption("x");
    list->SetVisible(false);
    EXPECT_FALSE(Native().Shown());
    list->SetVisible(true);
    list->SetParent(nullptr);
    EXPECT_FALSE(Native().Shown()) << "a list without a form does not show";
    EXPECT_EQ(Native().Rows(), 2);
    // Creating the list asks for two columns. Each append then sends one change for its caption
    // and one for its sub-item, and row 1 gets a third change for the caption "x". Hiding the list
    // or removing its parent adds no request.
    EXPECT_EQ(Native().Requests(),
              (std::vector<std::string>{"column 0", "column 1", "append 0", "row 0 changed", "row 0 changed",
                                        "append 1", "row 1 changed", "row 1 changed", "row 1 changed"}));
}

TEST_F(ListViewTest, AppendingNeitherSelectsNorReports) {
    // Five hundred appends must neither select a row nor send a single notice.
    Append(500);
    EXPECT_EQ(list->Items().Count(), 500);
    EXPECT_EQ(Native().Rows(), 500);
    EXPECT_EQ(list->Selected(), nullptr);
    EXPECT_EQ(Native().SelectedRow(), -1);
    EXPECT_TRUE(notices.empty());
    EXPECT_EQ(list->Items()[499]->SubItems(), (std::vector<std::string>{"t499"}));
}

TEST_F(ListViewTest, AnIndexOutsideTheItemsRaisesAndChangesNothing) {
    Append(1);
    EXPECT_THROW(list->Items().Item(1), EListError);
    EXPECT_THROW(list->Items().Item(-1), EListError);
    // Deleting at 5 is as far out of range as reading at 1 or -1 on a one-item list.
    EXPECT_THROW(list->Items().Delete(5), EListError);
    EXPECT_EQ(list->Items().Count(), 1);
    EXPECT_EQ(Native().Rows(), 1);
}

// SelectFirst of -1 means nothing is selected before the steps run. SelectedAfterwards is the
// caption of the selected item, or empty when none is selected.
struct TSelectionCase {
    std::string Name;
    int Rows;
    int SelectFirst;
    // What happens then: "delete N", "clear", "select N", "deselect", "user N", "key Down".
    std::vector<std::string> Steps;
    TNotices Expected;
    std::string SelectedAfterwards;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TSelectionCase& selection, std::ostream* out) {
    *out << selection.Name;
}

class ListViewSelectionTest : public ListViewTest, public testing::WithParamInterface<TSelectionCase> {};

TEST_P(ListViewSelectionTest, ReportsEveryChangeOfTheSelectionOldRowFirst) {
    const TSelectionCase& c = GetParam();
    Append(c.Rows);
    if (c.SelectFirst >= 0)
        list->Items()[c.SelectFirst]->SetSelected(true);
    for (const std::string& step : c.Steps) {
        // Takes the text after the first space. For "clear", find returns npos and npos + 1 wraps
        // to 0, so the argument is the whole step, which that branch never reads.
        const std::string argument = step.substr(step.find(' ') + 1);
        // Each rfind(prefix, 0) == 0 test checks whether the step starts with that prefix. "user
        // -1" passes -1 to UserSelects, which the ByTheUser case uses to clear the selection.
        if (step.rfind("delete", 0) == 0)
            list->Items().Delete(std::stoi(argument));
        else if (step == "clear")
            list->Items().Clear();
        else if (step.rfind("select", 0) == 0)
            list->SetSelected(list->Items()[std::stoi(argument)]);
        else if (step.rfind("deselect", 0) == 0)
            list->Selected()->SetSelected(false);
        else if (step.rfind("user", 0) == 0)
            Native().UserSelects(std::stoi(argument));
        else if (step == "key Down")
            Native().UserKey(kcDown);
    }
    EXPECT_EQ(notices, c.Expected);
    EXPECT_EQ(list->Selected() == nullptr ? "" : list->Selected()->Caption(), c.SelectedAfterwards);
}

// ByTheProgram starts with item "1" selected. Selecting index 2 reports "1" losing the selection
// before "3" gains it, and "deselect" then reports "3" losing it. Deleting row 0 while "3" is
// selected reports nothing beyond the first selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListViewSelectionTest,
    testing::Values(
        TSelectionCase{"ByTheProgram",
                       3,
                       0,
                       {"select 2", "deselect"},
                       {{"1", true}, {"1", false}, {"3", true}, {"3", false}},
                       ""},
        TSelectionCase{"ByTheUser",
                       3,
                       -1,
                       {"user 1", "key Down", "user -1"},
                       {{"2", true}, {"2", false}, {"3", true}, {"3", false}},
                       ""},
        TSelectionCase{"DeletingAnotherRowKeepsTheSelectedItem", 3, 2, {"delete 0"}, {{"3", true}}, "3"},
        TSelectionCase{"DeletingTheSelectedItemDeselectsItAndNoNeighbourTakesOver",
                       3,
                       1,
                       {"delete 1"},
                       {{"2", true}, {"2", false}},
                       ""},
        TSelectionCase{
            "ClearingReportsTheLossOfTheSelection", 3, 1, {"clear"}, {{"2", true}, {"2", false}}, ""},
        TSelectionCase{"ClearingAnEmptyListReportsNothing", 0, -1, {"clear"}, {}, ""}),
    [](const testing::TestParamInfo<TSelectionCase>& info) { return info.param.Name; });

// Deleting row 0 moves the selected item from index 2 to index 1. The handler is set only after
// that, so it sees only the loss of the selection, and it reads index 1 while that loss is
// reported.
TEST_F(ListViewTest, TheDeletedSelectedItemsIndexIsReportedWithItsLoss) {
    Append(3);
    list->Items()[2]->SetSelected(true);
    list->Items().Delete(0);
    ASSERT_NE(list->Selected(), nullptr);
    EXPECT_EQ(list->Selected()->Index(), 1);
    int indexReported = -1;
    list->OnSelectItem = [&](TPersistent*, TListItem* item, bool) { indexReported = item->Index(); };
    list->Selected()->Delete();
    EXPECT_EQ(indexReported, 1);
    EXPECT_EQ(Native().SelectedRow(), -1);
}

} // namespace
