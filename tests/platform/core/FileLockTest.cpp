#include "platform/core/FileLock.h"
#include "platform/core/Exception.h"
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
    first = TFileLock();
    EXPECT_TRUE(TFileLock::TryAcquire(file).Held());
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
    const std::string file = folder.File("missing/run.lock");
    try {
        TFileLock::TryAcquire(file);
        FAIL() << "a lock was had in a missing folder";
    } catch (const EFCreateError& error) {
        EXPECT_THAT(error.Message(), HasSubstr(file));
    }
}

} // namespace
