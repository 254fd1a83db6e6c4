/*
 * Supplies the Windows error codes that tests inject as failures, and the texts SystemErrorMessage
 * gives for them, so that expected messages match what the platform reports.
 */
#include "tests/support/SystemReasons.h"

#include "platform/core/SystemError.h"

#include <windows.h>

std::string MissingFolderReason() {
    return SystemErrorMessage(ERROR_PATH_NOT_FOUND);
}

std::string FolderAsFileReason() {
    return SystemErrorMessage(ERROR_ACCESS_DENIED);
}

int DiskFullError() {
    return ERROR_DISK_FULL;
}

std::string DiskFullReason() {
    return SystemErrorMessage(ERROR_DISK_FULL);
}

int ReadFailureError() {
    return ERROR_CRC;
}

std::string ReadFailureReason() {
    return SystemErrorMessage(ERROR_CRC);
}

int LockHeldError() {
    return ERROR_LOCK_VIOLATION;
}
