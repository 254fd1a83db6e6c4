#include "platform/core/FileHandle.h"

#include <atomic>

namespace {

std::atomic<int> plantedSyncFailure{0};

} // namespace

void TFileHandle::FailSyncForTesting(int error) {
    plantedSyncFailure = error;
}

int TFileHandle::Sync() const {
    if (const int planted = plantedSyncFailure.load())
        return planted;
    return SyncNow();
}
