#pragma once

#include <string>
#include <string_view>

// Saves content, complete in memory, to fileName as a careful editor saves. Where the target does not
// exist yet, or replacing it changes nothing but its content (see ChooseSaveMethod), a new file is
// written beside it and renamed over it, with the permissions of the file it replaces. Otherwise (a
// writable file in a folder the user may not write to, a file with several names, a file of another
// owner) the file is written in place. Either way a failure before the first byte reaches the target
// leaves an earlier file as it was. Errors name fileName and the system's reason.
void SaveFile(const std::string& fileName, std::string_view content);
