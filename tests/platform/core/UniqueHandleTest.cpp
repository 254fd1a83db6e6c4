/*
 * Tests TUniqueHandle, an owner of one handle whose traits give the invalid value and the way to
 * free it. The recorded traits push each freed handle onto freed, which SetUp empties before each
 * test, so a test can show a handle freed exactly once, never, or in a given order across
 * destruction, move, move-assignment, self-move, Reset and Release.
 */
#include "platform/core/UniqueHandle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Handles are small numbers, -1 is none and 0 a real handle (as a file descriptor is); every free is
// recorded, so that a handle freed twice or never shows.
std::vector<int> freed;

struct TRecordedTraits {
    using Handle = int;
    static Handle Invalid() noexcept { return -1; }
    static void Free(Handle handle) noexcept { freed.push_back(handle); }
};

using TRecorded = TUniqueHandle<TRecordedTraits>;

class UniqueHandle : public testing::Test {
protected:
    // freed is shared by all tests; clearing it keeps one test's frees out of the next.
    void SetUp() override { freed.clear(); }
};

TEST_F(UniqueHandle, HandleIsFreedOnceWhenTheOwnerGoes) {
    {
        // Zero is a real handle, so the owner must test as true and free it.
        const TRecorded owner(0);
        EXPECT_TRUE(owner);
        EXPECT_EQ(owner.Get(), 0);
        EXPECT_THAT(freed, IsEmpty());
    }
    EXPECT_THAT(freed, ElementsAre(0));
}

TEST_F(UniqueHandle, EmptyOwnerFreesNothing) {
    {
        const TRecorded owner;
        EXPECT_FALSE(owner);
        EXPECT_EQ(owner.Get(), -1);
        // Built from the invalid value, an owner is empty and frees nothing.
        const TRecorded invalid(-1);
        EXPECT_FALSE(invalid);
    }
    EXPECT_THAT(freed, IsEmpty());
}

TEST_F(UniqueHandle, MoveHandsTheHandleOverAndFreesItOnce) {
    {
        TRecorded first(3);
        TRecorded second(std::move(first));
        // A moved-from owner is left empty, so its destructor frees nothing and 3 is freed once.
        EXPECT_FALSE(first);
        EXPECT_EQ(second.Get(), 3);
        TRecorded third;
        third = std::move(second);
        EXPECT_FALSE(second);
        EXPECT_EQ(third.Get(), 3);
        EXPECT_THAT(freed, IsEmpty());
    }
    EXPECT_THAT(freed, ElementsAre(3));
}

TEST_F(UniqueHandle, MoveAssignmentFreesTheHandleReplaced) {
    TRecorded kept(4);
    TRecorded replaced(5);
    // The 5 that replaced held is freed at once; the 4 it takes over is freed only when replaced
    // goes, after the checks.
    replaced = std::move(kept);
    EXPECT_THAT(freed, ElementsAre(5));
    EXPECT_EQ(replaced.Get(), 4);
}

TEST_F(UniqueHandle, MoveOntoItselfKeepsTheHandle) {
    TRecorded owner(6);
    TRecorded& same = owner;
    // Going through a reference makes the owner move onto itself; it must neither free 6 nor lose
    // it.
    owner = std::move(same);
    EXPECT_EQ(owner.Get(), 6);
    EXPECT_THAT(freed, IsEmpty());
}

TEST_F(UniqueHandle, ResetFreesTheOldHandleAndTakesTheNew) {
    TRecorded owner(7);
    owner.Reset(8);
    EXPECT_THAT(freed, ElementsAre(7));
    EXPECT_EQ(owner.Get(), 8);
    // Reset with no argument frees 8 and leaves the owner empty, so a second Reset frees nothing
    // more.
    owner.Reset();
    EXPECT_THAT(freed, ElementsAre(7, 8));
    EXPECT_FALSE(owner);
    owner.Reset();
    EXPECT_THAT(freed, ElementsAre(7, 8));
}

TEST_F(UniqueHandle, ReleaseGivesTheHandleUpUnfreed) {
    {
        TRecorded owner(9);
        // Release hands back 9 and empties the owner, so nothing frees it when the owner goes.
        EXPECT_EQ(owner.Release(), 9);
        EXPECT_FALSE(owner);
    }
    EXPECT_THAT(freed, IsEmpty());
}

} // namespace
