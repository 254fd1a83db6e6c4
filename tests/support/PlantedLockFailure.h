#pragma once

#include "platform/core/FileHandle.h"

// While it lives, every attempt to take a file's lock fails with the system's error number given.
class PlantedLockFailure {
public:
    explicit PlantedLockFailure(int error) { TFileHandle::FailLockForTesting(error); }
    ~PlantedLockFailure() { TFileHandle::FailLockForTesting(0); }
    PlantedLockFailure(const PlantedLockFailure&) = delete;
    PlantedLockFailure& operator=(const PlantedLockFailure&) = delete;
};
