#pragma once

#include "platform/core/FileHandle.h"

#include <cstdint>

// While it lives, reads of files give afterBytes bytes in all, then fail with the system's error
// number given, as a disk does that cannot read a sector partway through a file.
class PlantedReadFailure {
public:
    PlantedReadFailure(std::int64_t afterBytes, int error) {
        TFileHandle::FailReadForTesting(afterBytes, error);
    }
    ~PlantedReadFailure() { TFileHandle::FailReadForTesting(0, 0); }
    PlantedReadFailure(const PlantedReadFailure&) = delete;
    PlantedReadFailure& operator=(const PlantedReadFailure&) = delete;
};
