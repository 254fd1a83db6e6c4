#pragma once

#include "platform/core/Filer.h"

#include <cstdint>
#include <string>

class TCollection;
class TComponent;
class TPersistent;
class TStream;

// Reads components and their values from a stream in our component stream format. Every length is
// checked against the bytes that are left before anything of that size is allocated, so a damaged
// stream fails with EReadError.
class TReader : public TFiler {
public:
    explicit TReader(TStream& stream);

    // Reads a component written by TWriter::WriteRootComponent into component. The component is in
    // its loading state while its values are read and leaves it afterwards, also when reading fails.
    void ReadRootComponent(TComponent& component);

    std::int32_t ReadInteger();
    std::string ReadString();
    std::string ReadIdent();
    void ReadCollection(TCollection& collection);
    // Reads past a value of any kind.
    void SkipValue();

    void DefineBinaryProperty(const std::string& name, const StreamProc& read, const StreamProc& write,
                              bool hasData) override;

private:
    void ReadProperties(TPersistent& instance);
    TValueType ReadKind();
    // Inside a collection: true before the next item, false at the collection's end.
    bool NextItem();
    void Expect(TValueType kind);
    std::string ReadName();
    std::string ReadBytes();
    std::int32_t ReadLength();

    TStream& stream_;
    std::int64_t end_ = 0;
    const std::string* pendingName_ = nullptr;
    bool pendingHandled_ = false;
    int depth_ = 0;
};
