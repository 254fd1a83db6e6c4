// Reads arbitrary bytes as a lap journal. Reading never fails: it must end at the first record that does
// not hold, or at a header of a version that it does not read, with no crash, no leak, no undefined behaviour
// and no allocation beyond the input's reach; the rows it gives, written as a journal anew, must read back
// whole as the same rows.
#include "TikmerKod/journal/LapJournalFormat.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const LapJournalFormat::TReading reading =
        LapJournalFormat::Read(std::string_view(reinterpret_cast<const char*>(data), size));
    // A journal of a version that is not read is neither whole nor damaged, and gives no rows.
    const bool readable = reading.unreadableVersion < 0;
    if (reading.whole != (readable && reading.damage.empty()) || (!readable && !reading.rows.empty()))
        std::abort();
    std::string again(LapJournalFormat::Header);
    for (const TLapRow& row : reading.rows)
        again += LapJournalFormat::Appended(row, reading.lastRecordTimeMs);
    const LapJournalFormat::TReading reread = LapJournalFormat::Read(again);
    if (!reread.whole || reread.rows != reading.rows)
        std::abort();
    return 0;
}
