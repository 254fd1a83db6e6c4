/*
 * Checks that recovery reports a journal it cannot read by name, offers no rows from it, and
 * leaves both the journal and its lock file in the folder.
 */
#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "platform/core/Folder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/Unprivileged.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <sys/stat.h>

namespace {

// A journal that its user may not read: reported once, offered not, and left exactly where it was.
TEST(LapRecoveryDeathTest, UnreadableJournalIsReportedAndLeftAsItWas) {
    TempFolder folder;
    std::string journal;
    {
        TLapJournal ended(folder.Path().string(), {});
        ended.Appended({"1", "00:00:01.000", "Stop"});
        journal = ended.FileName();
    }
    ::chmod(folder.Path().c_str(), 0777);
    for (const std::string& name : folder.Names())
        ::chmod(folder.File(name).c_str(), name.ends_with(".lock") ? 0666 : 0);
    // The checks run in a death-test child that must exit with code 0; a failed check throws
    // rather than returning normally.
    EXPECT_EXIT(RunWithoutRoot([&] {
                    TLapRecovery recovery(folder.Path().string());
                    if (recovery.HasOffer())
                        throw std::runtime_error("an unreadable journal was offered");
                    if (recovery.Problems().size() != 1 ||
                        recovery.Problems()[0].find("Nie można odczytać") == std::string::npos ||
                        recovery.Problems()[0].find(journal) == std::string::npos)
                        throw std::runtime_error("the unreadable journal was not reported by name");
                }),
                testing::ExitedWithCode(0), "");
    // Two names, the journal and its lock, show that recovery neither removed nor copied anything.
    EXPECT_EQ(folder.Names().size(), 2u);
    EXPECT_TRUE(FileExists(journal));
}

} // namespace
