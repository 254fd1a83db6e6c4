#include "platform/core/FileHandle.h"

#include <atomic>

namespace {

std::atomic<int> plantedSyncFailure{0};

} // namespace

TFileHandle::~TFileHandle() {
    Close();
}

TFileHandle& TFileHandle::operator=(TFileHandle&& other) noexcept {
    if (this != &other) {
        Close();
        file_ = other.file_;
        other.file_ = None;
    }
    return *this;
}

void TFileHandle::FailSyncForTesting(int error) {
    plantedSyncFailure = error;
}

int TFileHandle::Sync() const {
    if (const int planted = plantedSyncFailure.load())
        return planted;
    return SyncNow();
}
