#include "TikmerKod/journal/LapRecovery.h"

#include "TikmerKod/journal/LapJournal.h"
#include "TikmerKod/journal/LapJournalFormat.h"
#include "platform/core/Exception.h"
#include "platform/core/FileHandle.h"
#include "platform/core/Folder.h"
#include "platform/core/SystemError.h"

#include <chrono>
#include <ctime>

namespace {

// The file's first bytes, never more than a journal may hold and one byte beyond, so that a longer
// file shows as such. Returns false with the system's error where the file cannot be opened or read:
// a read error is never taken for the end of the file, which would cut the journal short.
bool ReadBounded(const std::string& fileName, std::string& bytes, int& error) {
    TFileHandle file = TFileHandle::OpenForReading(fileName, error);
    if (!file.IsOpen())
        return false;
    bytes.clear();
    char buffer[65536];
    while (bytes.size() <= LapJournalFormat::MaxFileSize) {
        const std::int64_t count = file.Read(buffer, sizeof buffer, error);
        if (error != 0)
            return false;
        if (count <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    return true;
}

std::string LocalStamp(std::int64_t timeMs) {
    const std::time_t seconds = static_cast<std::time_t>(timeMs / 1000);
    char text[32] = "";
    if (const std::tm* local = std::localtime(&seconds))
        std::strftime(text, sizeof text, "%Y-%m-%d_%H-%M-%S", local);
    return text;
}

std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace

TLapRecovery::TLapRecovery(std::string folder) : folder_(std::move(folder)) {
    std::vector<std::string> names;
    try {
        names = FileNamesIn(folder_);
    } catch (const Exception& error) {
        problems_.push_back("Nie można przejrzeć folderu zapisów listy czasów: " + error.Message());
        return;
    }
    for (const std::string& name : names)
        if (TLapJournal::IsJournalName(name))
            Examine(name);
    if (HasOffer() && !damage_.empty()) {
        // A damaged journal is kept, whatever the answer, for whoever wants to look at it; where it
        // cannot be moved aside it stays where it is, and nothing of it is offered.
        try {
            damagedSetAsideAt_ = SetAside(offerName_, lastRecordTimeMs_);
            offerLock_.ReleaseAndRemove();
        } catch (const Exception& error) {
            problems_.push_back("Nie można odłożyć uszkodzonego zapisu listy czasów: " + error.Message());
            offerName_.clear();
            rows_.clear();
        }
    }
}

void TLapRecovery::Examine(const std::string& name) {
    const std::string path = PathInFolder(folder_, name);
    TFileLock lock;
    try {
        lock = TFileLock::TryAcquire(PathInFolder(folder_, TLapJournal::LockNameOf(name)));
    } catch (const Exception& error) {
        problems_.push_back("Nie można sprawdzić, czy zapis listy czasów „" + path +
                            "” należy do działającego programu: " + error.Message());
        return;
    }
    if (!lock.Held())
        return;
    // Its program may have ended normally while this one looked.
    if (!FileExists(path)) {
        lock.ReleaseAndRemove();
        return;
    }
    try {
        // A copy left by a compaction that did not finish: the journal itself is whole without it.
        RemoveFile(PathInFolder(folder_, TLapJournal::CopyNameOf(name)));
    } catch (const Exception&) {
    }
    std::string bytes;
    int error = 0;
    if (!ReadBounded(path, bytes, error)) {
        problems_.push_back("Nie można odczytać zapisu listy czasów „" + path +
                            "”: " + SystemErrorMessage(error) +
                            ". Program działa dalej bez przywracania czasów z tego zapisu.");
        return;
    }
    LapJournalFormat::TReading reading = LapJournalFormat::Read(bytes);
    // A journal of a version that this program cannot read stays as it is, for a program that can.
    if (reading.unreadableVersion >= 0) {
        problems_.push_back(
            reading.unreadableVersion > LapJournalFormat::Version
                ? "Zapis listy czasów „" + path + "” zapisała nowsza wersja programu (wersja zapisu " +
                      std::to_string(reading.unreadableVersion) +
                      "), a ta wersja nie umie go odczytać. Zostawiono go bez zmian; przywróci go nowsza "
                      "wersja programu."
                : "Zapis listy czasów „" + path + "” ma starą wersję zapisu (" +
                      std::to_string(reading.unreadableVersion) +
                      "), której ten program już nie odczytuje. Zostawiono go bez zmian.");
        return;
    }
    try {
        if (reading.rows.empty() && reading.whole) {
            Remove(name, lock);
            return;
        }
        if (reading.rows.empty()) {
            const std::string aside = SetAside(name, reading.lastRecordTimeMs);
            lock.ReleaseAndRemove();
            problems_.push_back("Zapis listy czasów „" + path + "” był uszkodzony (" + reading.damage +
                                ") i nie zawierał żadnego wiersza do przywrócenia. Odłożono go jako „" +
                                aside + "”.");
            return;
        }
    } catch (const Exception& failure) {
        problems_.push_back("Nie można uporządkować zapisu listy czasów „" + path +
                            "”: " + failure.Message());
        return;
    }
    if (HasOffer() && reading.lastRecordTimeMs <= lastRecordTimeMs_)
        return;
    offerName_ = name;
    offerLock_ = std::move(lock);
    rows_ = std::move(reading.rows);
    lastRecordTimeMs_ = reading.lastRecordTimeMs;
    // The constructor sets a damaged offer aside once the newest is known.
    damage_ = reading.damage;
}

void TLapRecovery::Remove(const std::string& name, TFileLock& lock) {
    RemoveFile(PathInFolder(folder_, name));
    lock.ReleaseAndRemove();
}

std::string TLapRecovery::SetAsideName(const std::string& folder, std::int64_t timeMs) {
    const std::string stamp = "set-aside-" + LocalStamp(timeMs != 0 ? timeMs : NowMs());
    std::string name = stamp + ".journal";
    for (int number = 2; FileExists(PathInFolder(folder, name)); ++number)
        name = stamp + "-" + std::to_string(number) + ".journal";
    return name;
}

std::string TLapRecovery::SetAside(const std::string& name, std::int64_t timeMs) {
    const std::string aside = PathInFolder(folder_, SetAsideName(folder_, timeMs));
    RenameReplacing(PathInFolder(folder_, name), aside);
    return aside;
}

void TLapRecovery::Taken() {
    if (!HasOffer())
        return;
    if (damagedSetAsideAt_.empty())
        Remove(offerName_, offerLock_);
    offerName_.clear();
}

std::string TLapRecovery::Declined() {
    if (!HasOffer())
        return "";
    std::string aside = damagedSetAsideAt_;
    if (aside.empty()) {
        aside = SetAside(offerName_, lastRecordTimeMs_);
        offerLock_.ReleaseAndRemove();
    }
    offerName_.clear();
    return aside;
}
