#pragma once

#include <string>
#include <string_view>

// What a save needs to know of its target before it writes anything, found by the system's own calls
// (InspectSaveTarget) and judged by rules that hold on every system (ChooseSaveMethod).
struct TSaveTarget {
    // The file that is written: the target with its symbolic links followed.
    std::string path;
    bool exists = false;
    bool directory = false;
    bool regularFile = false;
    unsigned long long linkCount = 0;
    // The user owns the file, and a new file made by the user can carry the file's group.
    bool ownedByUser = false;
    bool groupKeepable = false;
    bool folderWritable = false;
    // 0 where the user may write the file (or it does not exist yet), else the system's error number.
    int writeError = 0;
};

enum class TSaveMethod {
    // The content goes to a new file beside the target, renamed over it once complete: a failure at
    // any point leaves the earlier file whole.
    ReplaceWhole,
    // The target itself is opened without creating, written and cut to the content's length: the only
    // way that keeps the file's identity (its other names, its owner and group) or that works where
    // nothing may be created beside it.
    WriteInPlace,
};

// Replaces whole where that changes nothing but the content: the target does not exist yet, or it is a
// plain file with one name, owned by the user, whose group a new file can carry, in a folder the user
// may write to. Writes in place otherwise.
TSaveMethod ChooseSaveMethod(const TSaveTarget& target);

// Follows fileName's symbolic links and reads what TSaveTarget holds of the file found there.
TSaveTarget InspectSaveTarget(const std::string& fileName);

// Writes content over the existing file that target names: opens it without creating, writes the
// bytes, cuts a plain file to their length and flushes it to the disk. A full disk or a size limit that
// can be foreseen is raised before the first byte reaches the file, which then stays as it was.
// Errors name fileName and the system's reason.
void WriteInPlace(const TSaveTarget& target, const std::string& fileName, std::string_view content);
