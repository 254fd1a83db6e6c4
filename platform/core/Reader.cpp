/*
 * Reads a component stream top down: ReadRootComponent checks signature and class name, then
 * ReadProperties walks each name-and-value list, offering each name first to the instance's
 * DefineProperties hook and otherwise to ReadProperty, which calls the typed readers back.
 * Collections recurse per item with depth_ bounding the nesting, and every 32-bit length passes
 * ReadLength, which compares it with end_, the stream size taken at construction.
 */
#include "platform/core/Reader.h"

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Stream.h"

#include <cstring>

namespace {

// Items may hold collections; a damaged stream must not recurse without end.
constexpr int MaximumDepth = 16;

// Puts the component in its loading state for the scope's life; the destructor calls Loaded during
// unwinding as well, so a failed read still ends it.
class LoadingScope {
public:
    explicit LoadingScope(TComponent& component) : component_(component) { component_.BeginLoading(); }
    ~LoadingScope() { component_.Loaded(); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    TComponent& component_;
};

} // namespace

TReader::TReader(TStream& stream) : stream_(stream), end_(stream.Size()) {}

void TReader::ReadRootComponent(TComponent& component) {
    // Created before the first byte is read, so even a bad signature leaves the component through
    // Loaded.
    LoadingScope loading(component);
    char signature[sizeof ComponentStreamSignature];
    stream_.ReadBuffer(signature, sizeof signature);
    if (std::memcmp(signature, ComponentStreamSignature, sizeof signature) != 0)
        throw EReadError("Invalid stream format");
    const std::string className = ReadBytes();
    if (className != component.ClassName())
        throw EReadError("Invalid stream format: " + className + " is not " + component.ClassName());
    component.SetName(ReadBytes());
    ReadProperties(component);
}

void TReader::ReadProperties(TPersistent& instance) {
    if (++depth_ > MaximumDepth)
        throw EReadError("Invalid stream format");
    for (;;) {
        const std::string name = ReadName();
        if (name.empty())
            break;
        // DefineProperties is not told which name is being read, so the name is parked here;
        // DefineBinaryProperty consumes the value and sets pendingHandled_ when a declaration
        // matches, else ReadProperty gets it.
        pendingName_ = &name;
        pendingHandled_ = false;
        instance.DefineProperties(*this);
        const bool handled = pendingHandled_;
        pendingName_ = nullptr;
        if (!handled)
            instance.ReadProperty(name, *this);
    }
    --depth_;
}

std::int32_t TReader::ReadInteger() {
    Expect(TValueType::vaInt32);
    return stream_.ReadInt32LE();
}

std::string TReader::ReadString() {
    Expect(TValueType::vaString);
    return ReadBytes();
}

std::string TReader::ReadIdent() {
    Expect(TValueType::vaIdent);
    return ReadBytes();
}

void TReader::ReadCollection(TCollection& collection) {
    Expect(TValueType::vaCollection);
    // Each item becomes a new collection entry that a recursive ReadProperties fills.
    while (NextItem())
        ReadProperties(*collection.Add());
}

bool TReader::NextItem() {
    const TValueType kind = ReadKind();
    if (kind == TValueType::vaNull)
        return false;
    if (kind != TValueType::vaItem)
        throw EReadError("Invalid stream format");
    return true;
}

void TReader::SkipValue() {
    switch (ReadKind()) {
    case TValueType::vaInt32:
        stream_.ReadInt32LE();
        break;
    case TValueType::vaString:
    case TValueType::vaIdent:
    case TValueType::vaBinary: {
        const std::int32_t length = ReadLength();
        stream_.Seek(length, TSeekOrigin::soCurrent);
        break;
    }
    case TValueType::vaCollection:
        if (++depth_ > MaximumDepth)
            throw EReadError("Invalid stream format");
        // An item's values end at an empty name, the collection at a vaNull kind byte.
        while (NextItem()) {
            while (!ReadName().empty())
                SkipValue();
        }
        --depth_;
        break;
    default:
        throw EReadError("Invalid stream format");
    }
}

void TReader::DefineBinaryProperty(const std::string& name, const StreamProc& read, const StreamProc&, bool) {
    // Only the first matching declaration with a read procedure takes the value; one with an empty
    // read leaves it to ReadProperty.
    if (pendingName_ == nullptr || pendingHandled_ || *pendingName_ != name || !read)
        return;
    pendingHandled_ = true;
    Expect(TValueType::vaBinary);
    const std::int32_t length = ReadLength();
    // The block is copied into its own stream so read sees it from position 0 and cannot run into
    // the values that follow.
    TMemoryStream block;
    block.SetSize(length);
    if (length > 0)
        stream_.ReadBuffer(block.Memory(), length);
    block.SetPosition(0);
    read(block);
}

TValueType TReader::ReadKind() {
    std::uint8_t byte = 0;
    stream_.ReadBuffer(&byte, 1);
    // Bytes 7 to 255 name no kind and are refused before the cast.
    if (byte > static_cast<std::uint8_t>(TValueType::vaItem))
        throw EReadError("Invalid stream format");
    return static_cast<TValueType>(byte);
}

void TReader::Expect(TValueType kind) {
    if (ReadKind() != kind)
        throw EReadError("Invalid property value");
}

std::string TReader::ReadName() {
    std::uint8_t length = 0;
    stream_.ReadBuffer(&length, 1);
    std::string name(length, '\0');
    stream_.ReadBuffer(name.data(), length);
    return name;
}

std::string TReader::ReadBytes() {
    const std::int32_t length = ReadLength();
    std::string bytes(static_cast<std::size_t>(length), '\0');
    stream_.ReadBuffer(bytes.data(), length);
    return bytes;
}

std::int32_t TReader::ReadLength() {
    const std::int32_t length = stream_.ReadInt32LE();
    // With end_ 100 and the position at 40, a length of 70 raises, since only 60 bytes remain.
    if (length < 0 || length > end_ - stream_.Position())
        throw EReadError();
    return length;
}
