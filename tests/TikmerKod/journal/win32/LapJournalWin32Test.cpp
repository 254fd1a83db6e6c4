#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "TikmerKod/journal/LapRecovery.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

namespace {

using testing::IsEmpty;
using testing::SizeIs;

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"2", "00:00:02.500", "Stop"};

// Another program (a virus scanner, an indexer) that has the journal open for a moment without
// letting it be renamed over.
class PassingReader {
public:
    explicit PassingReader(const std::string& fileName)
        : file_(CreateFileW(Utf8Path(fileName).wstring().c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr)) {}
    ~PassingReader() { Close(); }
    PassingReader(const PassingReader&) = delete;
    PassingReader& operator=(const PassingReader&) = delete;

    bool IsOpen() const { return file_ != INVALID_HANDLE_VALUE; }
    void Close() {
        if (IsOpen())
            CloseHandle(file_);
        file_ = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE file_;
};

// A sharing violation when the compacted copy is renamed over the journal: the journal goes on as it
// was, a later compaction succeeds once the other program has let go, and the next start offers every
// row.
TEST(LapJournalWin32, SharingViolationAtTheRenameLeavesTheJournalGoingOn) {
    TempFolder folder;
    std::vector<TLapRow> rows;
    {
        TLapJournal journal(folder.Path().string(), {});
        const auto grow = [&] {
            while (!journal.WantsCompaction(static_cast<int>(rows.size()))) {
                journal.Appended(First);
                journal.Deleted(static_cast<int>(rows.size()));
                journal.Appended(Second);
                rows.push_back(Second);
            }
        };
        grow();
        PassingReader reader(journal.FileName());
        ASSERT_TRUE(reader.IsOpen());
        const int records = journal.Records();
        EXPECT_NO_THROW(journal.Compact(rows));
        EXPECT_EQ(journal.Records(), records);
        EXPECT_EQ(LapJournalFormat::Read(ReadBytes(journal.FileName())).rows, rows);
        EXPECT_THAT(folder.Names(), SizeIs(2)) << "the journal and its lock, no copy";

        reader.Close();
        grow();
        EXPECT_NO_THROW(journal.Compact(rows));
        EXPECT_EQ(journal.Records(), static_cast<int>(rows.size()));
    }
    TLapRecovery next(folder.Path().string());
    EXPECT_EQ(next.Rows(), rows);
    EXPECT_THAT(next.Problems(), IsEmpty());
}

} // namespace
