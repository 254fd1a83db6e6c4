#pragma once

#include <string>

// The system's words for the failures that tests bring about, as the platform words them in messages.
// A file in a folder that does not exist:
std::string MissingFolderReason();
// A folder where a file is to be written:
std::string FolderAsFileReason();
// A full disk: the system's error number, for planting a failure, and its words.
int DiskFullError();
std::string DiskFullReason();
// A read that the disk cannot serve:
int ReadFailureError();
std::string ReadFailureReason();
// A lock that another holder has:
int LockHeldError();
