/*
 * Tests TFileLock, an exclusive lock held on a named file. TryAcquire returns a lock whose Held
 * tells whether it was had, and a second attempt on the same file is refused while the first
 * holder keeps it. A refused attempt must leave no file of its own and must not disturb the
 * holder's file. ReleaseAndRemove frees the lock and deletes its file, and a file that cannot be
 * created throws an error naming the path.
 */
#include "platform/core/FileLock.h"
#include "platform/core/Exception.h"
#include "tests/support/PlantedLockFailure.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(FileLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempFolder folder;
    const std::string file = folder.File("run.lock");
    TFileLock first = TFileLock::TryAcquire(file);
    ASSERT_TRUE(first.Held());
    EXPECT_FALSE(TFileLock::TryAcquire(file).Held());
    // Assigning an empty lock lets go of the first one, which is what lets the next attempt below
    // succeed.
    first = TFileLock();
    EXPECT_TRUE(TFileLock::TryAcquire(file).Held());
}

// An attempt that fails leaves no file that it made, and never removes the file of another holder.
TEST(FileLock, RefusedAttemptLeavesOnlyTheFilesOfHolders) {
    TempFolder folder;
    const std::string held = folder.File("held.lock");
    TFileLock holder = TFileLock::TryAcquire(held);
    ASSERT_TRUE(holder.Held());
    EXPECT_FALSE(TFileLock::TryAcquire(held).Held());
    {
        // While lockFails lives, lock attempts fail with LockHeldError, so even a fresh file is
        // refused; the listing below shows that the attempt took away the file it made.
        PlantedLockFailure lockFails(LockHeldError());
        EXPECT_FALSE(TFileLock::TryAcquire(folder.File("new.lock")).Held());
    }
    EXPECT_THAT(folder.Names(), ElementsAre("held.lock"));
    EXPECT_TRUE(holder.Held());
}

TEST(FileLock, ReleaseAndRemoveLeavesNoFile) {
    TempFolder folder;
    TFileLock lock = TFileLock::TryAcquire(folder.File("run.lock"));
    lock.ReleaseAndRemove();
    EXPECT_FALSE(lock.Held());
    EXPECT_THAT(folder.Names(), ElementsAre());
}

TEST(FileLock, FileThatCannotBeMadeIsReportedByName) {
    TempFolder folder;
    // The folder missing does not exist, so the lock file cannot be made and TryAcquire throws
    // instead of returning an unheld lock.
    const std::string file = folder.File("missing/run.lock");
    try {
        TFileLock::TryAcquire(file);
        FAIL() << "a lock was had in a missing folder";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), HasSubstr(file));
    }
}

} // namespace
