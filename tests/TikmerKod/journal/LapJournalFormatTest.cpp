#include "TikmerKod/journal/LapJournalFormat.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>

namespace {

using LapJournalFormat::Read;
using testing::ElementsAre;
using testing::HasSubstr;

const TLapRow First{"1", "00:00:01.250", "Następny"};
const TLapRow Second{"2", "", "Stop"};
const TLapRow Third{"4", "00:01:02.003", "Reset"};

// A journal of three appended rows, and where each record ends.
struct ThreeRows {
    std::string bytes{LapJournalFormat::Header};
    std::vector<std::size_t> recordEnds;

    ThreeRows() {
        for (const TLapRow& row : {First, Second, Third}) {
            bytes += LapJournalFormat::Appended(row, 1000 + static_cast<std::int64_t>(recordEnds.size()));
            recordEnds.push_back(bytes.size());
        }
    }
    // The rows of the records that end at or before offset.
    std::vector<TLapRow> RowsBefore(std::size_t offset) const {
        const std::vector<TLapRow> all{First, Second, Third};
        std::vector<TLapRow> rows;
        for (std::size_t i = 0; i < recordEnds.size() && recordEnds[i] <= offset; ++i)
            rows.push_back(all[i]);
        return rows;
    }
    bool IsRecordEnd(std::size_t offset) const {
        return std::find(recordEnds.begin(), recordEnds.end(), offset) != recordEnds.end();
    }
};

std::string PutLength(std::string record, std::uint32_t length) {
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(i)] = static_cast<char>((length >> (8 * i)) & 0xFF);
    return record;
}

// A record around any payload, with its length and its right checksum.
std::string RecordOf(const std::string& payload) {
    const auto checksum = static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
    std::string record(8, '\0');
    record = PutLength(record, static_cast<std::uint32_t>(payload.size()));
    for (int i = 0; i < 4; ++i)
        record[static_cast<std::size_t>(4 + i)] = static_cast<char>((checksum >> (8 * i)) & 0xFF);
    return record + payload;
}

const std::string AnyTime(8, '\x01');

TEST(LapJournalFormat, EveryChangeReadsBackAsTheListItMade) {
    std::string bytes(LapJournalFormat::Header);
    bytes += LapJournalFormat::Appended(First, 10);
    bytes += LapJournalFormat::Appended(Second, 20);
    bytes += LapJournalFormat::Cleared(30);
    bytes += LapJournalFormat::Appended(First, 40);
    bytes += LapJournalFormat::Appended(Second, 50);
    bytes += LapJournalFormat::Appended(Third, 60);
    bytes += LapJournalFormat::Deleted(1, 1'765'000'000'123);

    const LapJournalFormat::TReading reading = Read(bytes);
    EXPECT_TRUE(reading.whole) << reading.damage;
    EXPECT_EQ(reading.damage, "");
    EXPECT_THAT(reading.rows, ElementsAre(First, Third));
    EXPECT_EQ(reading.records, 7);
    EXPECT_EQ(reading.lastRecordTimeMs, 1'765'000'000'123);
}

// The file grows ahead of its records: zero bytes after the last one are room, not damage.
TEST(LapJournalFormat, ZeroBytesAfterTheRecordsAreRoomForMore) {
    const std::string records = std::string(LapJournalFormat::Header) + LapJournalFormat::Appended(First, 1);
    for (std::size_t room : {1u, 7u, 8u, 9u, 65536u}) {
        const LapJournalFormat::TReading reading = Read(records + std::string(room, '\0'));
        EXPECT_TRUE(reading.whole) << room << ": " << reading.damage;
        EXPECT_THAT(reading.rows, ElementsAre(First));
    }
    std::string lateByte = records + std::string(100, '\0');
    lateByte[records.size() + 50] = 'x';
    EXPECT_FALSE(Read(lateByte).whole) << "a byte after the room";
    EXPECT_THAT(Read(lateByte).rows, ElementsAre(First));
}

TEST(LapJournalFormat, HeaderAloneIsAWholeEmptyJournal) {
    const LapJournalFormat::TReading reading = Read(LapJournalFormat::Header);
    EXPECT_TRUE(reading.whole);
    EXPECT_TRUE(reading.rows.empty());
    EXPECT_EQ(reading.lastRecordTimeMs, 0);
}

// A crash may cut the file after any byte: what was whole before the cut is read, and a cut inside a
// record shows.
TEST(LapJournalFormat, JournalCutAtAnyByteGivesTheRecordsBeforeTheCut) {
    const ThreeRows journal;
    for (std::size_t size = LapJournalFormat::Header.size(); size < journal.bytes.size(); ++size) {
        SCOPED_TRACE("cut after " + std::to_string(size) + " bytes");
        const LapJournalFormat::TReading reading = Read(std::string_view(journal.bytes).substr(0, size));
        EXPECT_EQ(reading.rows, journal.RowsBefore(size));
        if (size == LapJournalFormat::Header.size() || journal.IsRecordEnd(size)) {
            EXPECT_TRUE(reading.whole);
        } else {
            EXPECT_FALSE(reading.whole);
            EXPECT_THAT(reading.damage, HasSubstr("urwany"));
        }
    }
}

// A byte changed anywhere in a record, its length and checksum included, ends the reading before
// that record.
TEST(LapJournalFormat, FlippedByteAnywhereEndsTheReadingBeforeItsRecord) {
    const ThreeRows journal;
    for (std::size_t at = LapJournalFormat::Header.size(); at < journal.bytes.size(); ++at) {
        SCOPED_TRACE("byte " + std::to_string(at) + " flipped");
        std::string damaged = journal.bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x20);
        const LapJournalFormat::TReading reading = Read(damaged);
        EXPECT_FALSE(reading.whole);
        EXPECT_EQ(reading.rows, journal.RowsBefore(at));
        EXPECT_FALSE(reading.damage.empty());
    }
}

TEST(LapJournalFormat, FileWithoutTheHeaderIsNoJournal) {
    std::string bytes = ThreeRows().bytes;
    bytes[3] = 'X';
    const LapJournalFormat::TReading reading = Read(bytes);
    EXPECT_FALSE(reading.whole);
    EXPECT_TRUE(reading.rows.empty());
    EXPECT_THAT(reading.damage, HasSubstr("nie jest zapisem"));
    EXPECT_FALSE(Read("PNG").whole);
}

// A crash before the new journal's header reached the disk leaves it empty or cut in its header: a
// journal without rows, not a damaged one.
TEST(LapJournalFormat, JournalCutInItsHeaderHoldsNoRows) {
    for (std::size_t size = 0; size < LapJournalFormat::Header.size(); ++size) {
        const LapJournalFormat::TReading reading = Read(LapJournalFormat::Header.substr(0, size));
        EXPECT_TRUE(reading.whole) << size;
        EXPECT_TRUE(reading.rows.empty());
    }
}

// The file's room is reserved before its header reaches the disk: a power cut may leave it all zero
// bytes, which is a journal without rows, not a damaged one.
TEST(LapJournalFormat, ZeroFilledJournalHoldsNoRows) {
    for (const std::size_t size : {std::size_t{1}, LapJournalFormat::Header.size(), std::size_t{64 * 1024}}) {
        const LapJournalFormat::TReading reading = Read(std::string(size, '\0'));
        EXPECT_TRUE(reading.whole) << size << " zero bytes: " << reading.damage;
        EXPECT_TRUE(reading.rows.empty());
        EXPECT_EQ(reading.unreadableVersion, -1);
    }
}

// The byte after the name is the format's version: a journal of a version that this program does
// not read is neither read nor called damaged, and its version is told.
TEST(LapJournalFormat, HeaderVersionIsReadAsAVersion) {
    const std::string records = ThreeRows().bytes.substr(LapJournalFormat::Header.size());
    const std::string name(LapJournalFormat::Name);
    struct Case {
        int version;
        bool readable;
    };
    for (const Case c : {Case{LapJournalFormat::Version, true}, Case{LapJournalFormat::Version + 1, false},
                         Case{255, false}, Case{LapJournalFormat::OldestReadableVersion - 1, false}}) {
        SCOPED_TRACE("version " + std::to_string(c.version));
        const LapJournalFormat::TReading reading =
            Read(name + static_cast<char>(c.version) + "\n" + records + std::string(100, '\0'));
        EXPECT_EQ(reading.damage, "");
        EXPECT_EQ(reading.whole, c.readable);
        EXPECT_EQ(reading.unreadableVersion, c.readable ? -1 : c.version);
        EXPECT_EQ(reading.rows.size(), c.readable ? 3u : 0u);
    }
}

// Records whose checksum holds but whose length or content cannot be: each ends the reading after
// the first row, and no length is ever taken as an allocation.
TEST(LapJournalFormat, ImpossibleRecordsEndTheReading) {
    const std::string good = std::string(LapJournalFormat::Header) + LapJournalFormat::Appended(First, 1);
    const std::string second = LapJournalFormat::Appended(Second, 2);
    struct Case {
        const char* name;
        std::string record;
        const char* damage;
    };
    const Case cases[] = {
        {"empty length", PutLength(second, 0), "długość"},
        {"length beyond any record", PutLength(second, LapJournalFormat::MaxPayload + 1), "długość"},
        {"huge length", PutLength(second, 0xFFFFFFFFu), "długość"},
        {"deleting a row that is not there", LapJournalFormat::Deleted(1, 2), "zmiany"},
        {"deleting from far beyond the list", LapJournalFormat::Deleted(-1, 2), "zmiany"},
        {"unknown kind of change", RecordOf("\x07" + AnyTime), "zmiany"},
        {"no time", RecordOf("\x03"), "zmiany"},
        {"a byte beyond a clear", RecordOf("\x03" + AnyTime + "x"), "zmiany"},
        {"a byte beyond an appended row", RecordOf(second.substr(8) + "x"), "zmiany"},
        {"a text longer than its record",
         RecordOf("\x01" + AnyTime +
                  std::string("\x05\x00"
                              "12",
                              4)),
         "zmiany"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LapJournalFormat::TReading reading =
            Read(good + c.record + LapJournalFormat::Appended(Third, 3));
        EXPECT_FALSE(reading.whole);
        EXPECT_THAT(reading.rows, ElementsAre(First));
        EXPECT_THAT(reading.damage, HasSubstr(c.damage));
        EXPECT_EQ(reading.lastRecordTimeMs, 1);
    }
}

TEST(LapJournalFormat, TextsTooLongForARecordAreRefusedWhenWritten) {
    EXPECT_ANY_THROW(
        LapJournalFormat::Appended({"1", std::string(LapJournalFormat::MaxPayload, 't'), "Stop"}, 0));
    EXPECT_NO_THROW(LapJournalFormat::Appended({"1", std::string(200, 't'), "Stop"}, 0));
}

} // namespace
