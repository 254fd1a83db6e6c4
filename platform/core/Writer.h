#pragma once

#include "platform/core/Filer.h"

#include <cstdint>
#include <string>

class TCollection;
class TComponent;
class TPersistent;
class TStream;

// Writes components and their values to a stream in our component stream format.
class TWriter : public TFiler {
public:
    explicit TWriter(TStream& stream) : stream_(stream) {}

    // Writes the signature, the component's class name and name, then its values.
    void WriteRootComponent(TComponent& component);

    void WriteInteger(const std::string& name, std::int32_t value);
    void WriteString(const std::string& name, const std::string& value);
    void WriteIdent(const std::string& name, const std::string& value);
    void WriteCollection(const std::string& name, TCollection& collection);

    void DefineBinaryProperty(const std::string& name, const StreamProc& read, const StreamProc& write,
                              bool hasData) override;

private:
    void WriteProperties(TPersistent& instance);
    void WriteName(const std::string& name);
    void WriteKind(TValueType kind);
    void WriteBytes(const std::string& bytes);

    TStream& stream_;
};
