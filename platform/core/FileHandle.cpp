/*
 * Puts test-only failure injection in front of the system calls. Process-wide atomics, set by the
 * ForTesting methods, make Sync and TryLock return the planted error without doing the work, and
 * make Read stop after a byte budget. Each public call checks them before calling its Now
 * counterpart.
 */
#include "platform/core/FileHandle.h"

#include <algorithm>
#include <atomic>

namespace {

std::atomic<int> plantedSyncFailure{0};
std::atomic<int> plantedReadFailure{0};
std::atomic<std::int64_t> bytesBeforeReadFailure{0};
std::atomic<int> plantedLockFailure{0};

} // namespace

TFileHandle::~TFileHandle() {
    Close();
}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
        // Closing the held file first keeps it from staying open with no handle left to close it.
        Close();
        file_ = other.file_;
        other.file_ = None;
    }
    return *this;
}

void TFileHandle::FailSyncForTesting(int error) {
    plantedSyncFailure = error;
}

void TFileHandle::FailReadForTesting(std::int64_t afterBytes, int error) {
    bytesBeforeReadFailure = afterBytes;
    plantedReadFailure = error;
}

void TFileHandle::FailLockForTesting(int error) {
    plantedLockFailure = error;
}

std::int64_t TFileHandle::Read(void* buffer, std::int64_t count) const {
    int error = 0;
    return Read(buffer, count, error);
}

std::int64_t TFileHandle::Read(void* buffer, std::int64_t count, int& error) const {
    error = 0;
    if (const int planted = plantedReadFailure.load()) {
        // For example, with a budget of 10, a read of 4 uses 4 and leaves 6, and a later read of 8
        // asks for at most 6. Once the budget is 0, any read of more than 0 bytes fails with the
        // planted error, while a read of 0 bytes still goes through.
        const std::int64_t allowed = std::min(count, bytesBeforeReadFailure.load());
        if (allowed <= 0 && count > 0) {
            error = planted;
            return 0;
        }
        const std::int64_t done = ReadNow(buffer, allowed, error);
        bytesBeforeReadFailure -= done;
        return done;
    }
    return ReadNow(buffer, count, error);
}

int TFileHandle::Sync() const {
    if (const int planted = plantedSyncFailure.load())
        return planted;
    return SyncNow();
}

int TFileHandle::TryLock() const {
    if (const int planted = plantedLockFailure.load())
        return planted;
    return TryLockNow();
}
