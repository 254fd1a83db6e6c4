#pragma once

#include <string>
#include <vector>

// Without a window system a pop-up menu opens nowhere and a save dialog is cancelled at once; both
// record that they were asked for: "popup NAME at X,Y", "save dialog NAME". Taking the requests
// empties the list.
std::vector<std::string> TakeMenuAndDialogRequests();
