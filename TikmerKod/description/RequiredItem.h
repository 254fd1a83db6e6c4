#pragma once

#include <string>

class TDane;
class TDaneItem;

// The item of the store with this name, which the window cannot do without; raises an exception with
// a message for the user when the store has none.
TDaneItem& RequiredItem(TDane& store, const std::string& name);
