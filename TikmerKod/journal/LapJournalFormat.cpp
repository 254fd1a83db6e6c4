#include "TikmerKod/journal/LapJournalFormat.h"

#include "platform/core/Exception.h"

#include <algorithm>
#include <zlib.h>

namespace LapJournalFormat {
namespace {

enum class Kind : std::uint8_t { Appended = 1, Deleted = 2, Cleared = 3 };

constexpr std::size_t RecordHead = 8;

static_assert(Header.size() == Name.size() + 2 && Header.starts_with(Name) &&
              Header[Name.size()] == Version && Header.back() == '\n');

void PutInteger(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void SetInteger(std::string& out, std::size_t at, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint32_t Checksum(std::string_view payload) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(payload.data()), static_cast<uInt>(payload.size())));
}

// Starts a record at the end of out: room for its length and checksum, then the payload's kind and
// time. Returns where the record starts.
std::size_t BeginRecord(std::string& out, Kind kind, std::int64_t timeMs) {
    const std::size_t start = out.size();
    out.append(RecordHead, '\0');
    out.push_back(static_cast<char>(kind));
    PutInteger(out, static_cast<std::uint64_t>(timeMs), 8);
    return start;
}

// Fills in the length and the checksum of the record that starts at start and ends at out's end.
void EndRecord(std::string& out, std::size_t start) {
    const std::size_t length = out.size() - start - RecordHead;
    if (length > MaxPayload) {
        out.resize(start);
        throw EWriteError("Stream write error: a lap row is too long for the journal");
    }
    SetInteger(out, start, length, 4);
    SetInteger(out, start + 4, Checksum(std::string_view(out).substr(start + RecordHead)), 4);
}

void PutText(std::string& out, const std::string& text) {
    PutInteger(out, std::min<std::size_t>(text.size(), 0xFFFF), 2);
    out.append(text, 0, 0xFFFF);
}

// Reads little-endian integers and texts from a payload; every read checks what is left.
class PayloadReader {
public:
    explicit PayloadReader(std::string_view bytes) : bytes_(bytes) {}

    bool Integer(std::uint64_t& value, int bytes) {
        if (bytes_.size() < static_cast<std::size_t>(bytes))
            return false;
        value = 0;
        for (int i = 0; i < bytes; ++i)
            value |= std::uint64_t{static_cast<unsigned char>(bytes_[static_cast<std::size_t>(i)])}
                     << (8 * i);
        bytes_.remove_prefix(static_cast<std::size_t>(bytes));
        return true;
    }

    bool Text(std::string& text) {
        std::uint64_t length = 0;
        if (!Integer(length, 2) || bytes_.size() < length)
            return false;
        text.assign(bytes_.substr(0, length));
        bytes_.remove_prefix(length);
        return true;
    }

    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

// Applies one payload to the rows; false where the payload is no valid change of them.
bool Apply(std::string_view payload, TReading& reading) {
    PayloadReader reader(payload);
    std::uint64_t kind = 0;
    std::uint64_t time = 0;
    if (!reader.Integer(kind, 1) || !reader.Integer(time, 8))
        return false;
    switch (static_cast<Kind>(kind)) {
    case Kind::Appended: {
        TLapRow row;
        if (!reader.Text(row.number) || !reader.Text(row.time) || !reader.Text(row.action) || !reader.AtEnd())
            return false;
        reading.rows.push_back(std::move(row));
        break;
    }
    case Kind::Deleted: {
        std::uint64_t index = 0;
        if (!reader.Integer(index, 4) || !reader.AtEnd() || index >= reading.rows.size())
            return false;
        reading.rows.erase(reading.rows.begin() + static_cast<std::ptrdiff_t>(index));
        break;
    }
    case Kind::Cleared:
        if (!reader.AtEnd())
            return false;
        reading.rows.clear();
        break;
    default:
        return false;
    }
    reading.lastRecordTimeMs = static_cast<std::int64_t>(time);
    ++reading.records;
    return true;
}

} // namespace

void AddAppended(std::string& out, const TLapRow& row, std::int64_t timeMs) {
    const std::size_t start = BeginRecord(out, Kind::Appended, timeMs);
    PutText(out, row.number);
    PutText(out, row.time);
    PutText(out, row.action);
    EndRecord(out, start);
}

void AddDeleted(std::string& out, int index, std::int64_t timeMs) {
    const std::size_t start = BeginRecord(out, Kind::Deleted, timeMs);
    PutInteger(out, static_cast<std::uint32_t>(index), 4);
    EndRecord(out, start);
}

void AddCleared(std::string& out, std::int64_t timeMs) {
    EndRecord(out, BeginRecord(out, Kind::Cleared, timeMs));
}

std::string Appended(const TLapRow& row, std::int64_t timeMs) {
    std::string record;
    AddAppended(record, row, timeMs);
    return record;
}

std::string Deleted(int index, std::int64_t timeMs) {
    std::string record;
    AddDeleted(record, index, timeMs);
    return record;
}

std::string Cleared(std::int64_t timeMs) {
    std::string record;
    AddCleared(record, timeMs);
    return record;
}

namespace {

// The records of a journal of the current version, which start at offset.
void ReadRecords(std::string_view bytes, std::size_t offset, TReading& reading) {
    while (offset < bytes.size()) {
        const std::string_view rest = bytes.substr(offset);
        // The journal's file grows ahead of its records; the room not yet used is zero bytes.
        if (rest.find_first_not_of('\0') == std::string_view::npos)
            break;
        if (rest.size() < RecordHead) {
            reading.damage = "ostatni wpis jest urwany";
            return;
        }
        PayloadReader head(rest.substr(0, RecordHead));
        std::uint64_t length = 0;
        std::uint64_t checksum = 0;
        head.Integer(length, 4);
        head.Integer(checksum, 4);
        if (length == 0 || length > MaxPayload) {
            reading.damage = "wpis ma niemożliwą długość";
            return;
        }
        if (rest.size() - RecordHead < length) {
            reading.damage = "ostatni wpis jest urwany";
            return;
        }
        const std::string_view payload = rest.substr(RecordHead, length);
        if (Checksum(payload) != checksum) {
            reading.damage = "suma kontrolna wpisu się nie zgadza";
            return;
        }
        if (!Apply(payload, reading)) {
            reading.damage = "wpis nie opisuje żadnej zmiany listy";
            return;
        }
        offset += RecordHead + length;
    }
}

} // namespace

TReading Read(std::string_view bytes) {
    TReading reading;
    if (bytes.size() > MaxFileSize) {
        bytes = bytes.substr(0, MaxFileSize);
        reading.damage = "plik jest dłuższy, niż może być zapis listy czasów";
    }
    // A journal whose header had not reached the disk when the system went down held no rows yet: it
    // is cut short within its header, or its reserved room reads as zero bytes.
    if ((bytes.size() < Header.size() && Header.starts_with(bytes)) ||
        bytes.find_first_not_of('\0') == std::string_view::npos) {
        reading.whole = reading.damage.empty();
        return reading;
    }
    const std::size_t versionAt = Name.size();
    if (bytes.size() < Header.size() || bytes.substr(0, versionAt) != Name || bytes[versionAt + 1] != '\n') {
        reading.damage = "plik nie jest zapisem listy czasów";
        return reading;
    }
    const int version = static_cast<unsigned char>(bytes[versionAt]);
    // Each version that this program reads has its way here; older ones would read their records
    // into the same rows.
    switch (version) {
    case 1:
        ReadRecords(bytes, Header.size(), reading);
        break;
    default:
        reading.unreadableVersion = version;
        return reading;
    }
    reading.whole = reading.damage.empty();
    return reading;
}

} // namespace LapJournalFormat
