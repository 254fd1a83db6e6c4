#pragma once

#include <functional>
#include <string>

class TFiler;
class TReader;
class TWriter;

// Something whose values can be written to and read from a component stream.
class TPersistent {
public:
    virtual ~TPersistent() = default;

    // Declares extra stored values (binary blocks) that are not ordinary named values.
    virtual void DefineProperties(TFiler& filer);
    // Writes the ordinary named values, in their stored order.
    virtual void WriteProperties(TWriter& writer);
    // Reads the value called name; the default knows no values and raises EReadError.
    virtual void ReadProperty(const std::string& name, TReader& reader);
};

// A plain notification: the object that raised it.
using TNotifyEvent = std::function<void(TPersistent* Sender)>;
