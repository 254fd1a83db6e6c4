#pragma once

#include "TikmerKod/LapRow.h"
#include "platform/core/FileLock.h"

#include <cstdint>
#include <string>
#include <vector>

// What earlier runs left in the journal folder. Only journals whose lock is free are looked at: their
// program has ended without a normal end (a crash, a kill, a power cut). Of those, one without rows is
// removed, one that cannot be read (for an error of the disk or a version of the format that this
// program does not read) is left alone and reported, and a damaged one is set aside; the
// newest that holds rows is offered, its lock held until the offer is taken or declined. The others
// that hold rows stay for a later start.
class TLapRecovery {
public:
    explicit TLapRecovery(std::string folder);

    bool HasOffer() const { return !offerName_.empty(); }
    const std::vector<TLapRow>& Rows() const { return rows_; }
    // The wall-clock time of the offered journal's last record, in milliseconds since 1970.
    std::int64_t LastRecordTimeMs() const { return lastRecordTimeMs_; }
    // What was wrong with the offered journal, in Polish words; empty when it was whole.
    const std::string& Damage() const { return damage_; }
    // Where the offered journal was set aside because it was damaged; empty when it was whole.
    const std::string& DamagedSetAsideAt() const { return damagedSetAsideAt_; }

    // Reports for the user, in Polish: journals that could not be read, damaged ones set aside.
    const std::vector<std::string>& Problems() const { return problems_; }

    // The offered rows now live on in a journal of their own: the old journal goes.
    void Taken();
    // The offered rows are not wanted: the old journal is set aside, renamed with its date; returns
    // its new path (empty where it could not be moved and stays as it was).
    std::string Declined();

    // The name a journal gets when it is set aside: its last record's local date and time, with a
    // number where that name is taken.
    static std::string SetAsideName(const std::string& folder, std::int64_t timeMs);

private:
    void Examine(const std::string& name);
    std::string SetAside(const std::string& name, std::int64_t timeMs);
    void Remove(const std::string& name, TFileLock& lock);

    std::string folder_;
    std::string offerName_;
    TFileLock offerLock_;
    std::vector<TLapRow> rows_;
    std::int64_t lastRecordTimeMs_ = 0;
    std::string damage_;
    std::string damagedSetAsideAt_;
    std::vector<std::string> problems_;
};
