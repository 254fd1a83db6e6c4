#pragma once

#include "platform/core/FileHandle.h"

// While it lives, every flush of a file to the disk fails with the system's error number given.
class PlantedSyncFailure {
public:
    explicit PlantedSyncFailure(int error) { TFileHandle::FailSyncForTesting(error); }
    ~PlantedSyncFailure() { TFileHandle::FailSyncForTesting(0); }
    PlantedSyncFailure(const PlantedSyncFailure&) = delete;
    PlantedSyncFailure& operator=(const PlantedSyncFailure&) = delete;
};
