#pragma once

#include <string>
#include <vector>

// Folders and the files in them, named in UTF-8. Failures raise EFCreateError (creating, renaming,
// removing) or EFOpenError (listing), naming the path and the system's reason.

// Creates the folder and any missing folder above it, each for the user alone; an existing folder is
// kept as it is.
void CreateFolderPath(const std::string& path);
// The names of the plain files in the folder, in no particular order.
std::vector<std::string> FileNamesIn(const std::string& folder);
// Gives the file from the name to, replacing a file of that name in one step.
void RenameReplacing(const std::string& from, const std::string& to);
// Removes the file; false when there was none.
bool RemoveFile(const std::string& path);
bool FileExists(const std::string& path);
// The path of name inside folder.
std::string PathInFolder(const std::string& folder, const std::string& name);
