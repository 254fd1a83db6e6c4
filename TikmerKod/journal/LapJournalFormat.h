#pragma once

#include "TikmerKod/LapRow.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The journal's bytes: a header, then one record for every change of the lap list. A record is its
// payload's length (4 bytes, little-endian), the payload's CRC-32 (4 bytes) and the payload: the kind
// of change (1 byte), the wall-clock time of the change in milliseconds since 1970 (8 bytes), and for
// an appended row its three texts, each a 2-byte length and the bytes, or for a deleted row its index
// (4 bytes). Zero bytes after the last record are room for the next ones. A record cut short by a
// crash, or one whose checksum or content does not hold, ends what can be read.
namespace LapJournalFormat {

inline constexpr std::string_view Header{"TikmerLapJournal\x01\n", 18};
// The header is its name, the format's version (1 byte) and a line feed.
inline constexpr std::string_view Name{"TikmerLapJournal"};
inline constexpr int Version = 1;
// The oldest version that this program still reads.
inline constexpr int OldestReadableVersion = 1;
// No valid record is longer; a longer length is damage, never an allocation.
inline constexpr std::size_t MaxPayload = 1024;
// What is read of a file at most; a longer file is read up to here and counts as damaged.
inline constexpr std::size_t MaxFileSize = std::size_t{256} << 20;

// Each adds one record to the end of out. A record whose texts do not fit raises EWriteError and adds
// nothing.
void AddAppended(std::string& out, const TLapRow& row, std::int64_t timeMs);
void AddDeleted(std::string& out, int index, std::int64_t timeMs);
void AddCleared(std::string& out, std::int64_t timeMs);
// The same, each record by itself.
std::string Appended(const TLapRow& row, std::int64_t timeMs);
std::string Deleted(int index, std::int64_t timeMs);
std::string Cleared(std::int64_t timeMs);

// The rows that the valid records before any damage give, and what the reading found.
struct TReading {
    std::vector<TLapRow> rows;
    // Of the last valid record; 0 without one.
    std::int64_t lastRecordTimeMs = 0;
    int records = 0;
    // Whether every byte was read as a whole, valid record.
    bool whole = false;
    // What ended the reading early, in Polish words for the user (empty when whole).
    std::string damage;
    // The header's version where this program cannot read it (newer than Version, or older than
    // OldestReadableVersion), else -1. Such a journal is neither whole nor damaged.
    int unreadableVersion = -1;
};

TReading Read(std::string_view bytes);

} // namespace LapJournalFormat
