/*
 * Gives the tests the POSIX error numbers for each planted failure, and the reasons as
 * SystemErrorMessage words those same numbers.
 */
#include "tests/support/SystemReasons.h"

#include "platform/core/SystemError.h"

#include <cerrno>

std::string MissingFolderReason() {
    return SystemErrorMessage(ENOENT);
}

std::string FolderAsFileReason() {
    return SystemErrorMessage(EISDIR);
}

int DiskFullError() {
    return ENOSPC;
}

std::string DiskFullReason() {
    return SystemErrorMessage(ENOSPC);
}

int ReadFailureError() {
    return EIO;
}

std::string ReadFailureReason() {
    return SystemErrorMessage(EIO);
}

int LockHeldError() {
    return EWOULDBLOCK;
}
