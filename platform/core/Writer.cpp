/*
 * Turns a component and its values into a byte stream: a signature, the class name and name, then
 * a list of values that ends with a vaNull byte. Each value is a name of one length byte and its
 * characters, then a one-byte kind, then its data; strings carry a 4-byte little-endian length.
 * WriteProperties hands the writer to the instance, so its calls to WriteInteger, WriteString,
 * WriteIdent, WriteCollection and DefineBinaryProperty land before that closing byte.
 */
#include "platform/core/Writer.h"

#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Stream.h"

#include <limits>

// For class "TForm" named "Main" this writes the signature, then 5 as four little-endian bytes,
// "TForm", then 4 and "Main", then the value list.
void TWriter::WriteRootComponent(TComponent& component) {
    stream_.WriteBuffer(ComponentStreamSignature, sizeof ComponentStreamSignature);
    WriteBytes(component.ClassName());
    WriteBytes(component.Name());
    WriteProperties(component);
}

// The instance's own values come before those it defines, and the vaNull after both tells a reader
// where this list stops.
void TWriter::WriteProperties(TPersistent& instance) {
    instance.WriteProperties(*this);
    instance.DefineProperties(*this);
    WriteKind(TValueType::vaNull);
}

void TWriter::WriteInteger(const std::string& name, std::int32_t value) {
    WriteName(name);
    WriteKind(TValueType::vaInt32);
    stream_.WriteInt32LE(value);
}

void TWriter::WriteString(const std::string& name, const std::string& value) {
    WriteName(name);
    WriteKind(TValueType::vaString);
    WriteBytes(value);
}

void TWriter::WriteIdent(const std::string& name, const std::string& value) {
    WriteName(name);
    WriteKind(TValueType::vaIdent);
    WriteBytes(value);
}

void TWriter::WriteCollection(const std::string& name, TCollection& collection) {
    WriteName(name);
    WriteKind(TValueType::vaCollection);
    // Each item is a vaItem byte followed by its own list ending in vaNull; the final vaNull
    // closes the collection, so an empty one is vaCollection directly followed by vaNull.
    for (int i = 0; i < collection.Count(); ++i) {
        WriteKind(TValueType::vaItem);
        WriteProperties(*collection.Items(i));
    }
    WriteKind(TValueType::vaNull);
}

void TWriter::DefineBinaryProperty(const std::string& name, const StreamProc&, const StreamProc& write,
                                   bool hasData) {
    // With no data or no write procedure the name is left out altogether; the read procedure is
    // not used when writing.
    if (!hasData || !write)
        return;
    // The data is gathered in memory first because its length, a signed 32-bit count, must come
    // before it.
    TMemoryStream block;
    write(block);
    if (block.Size() > std::numeric_limits<std::int32_t>::max())
        throw EWriteError("Stream write error: " + name + " is too large");
    WriteName(name);
    WriteKind(TValueType::vaBinary);
    stream_.WriteInt32LE(static_cast<std::int32_t>(block.Size()));
    stream_.WriteBuffer(block.Memory(), block.Size());
}

void TWriter::WriteName(const std::string& name) {
    // The length goes in a single byte, so names of 1 to 255 characters are accepted; "Width"
    // becomes the byte 5 and its five characters.
    if (name.empty() || name.size() > 255)
        throw EWriteError("Stream write error: invalid value name");
    const auto length = static_cast<std::uint8_t>(name.size());
    stream_.WriteBuffer(&length, 1);
    stream_.WriteBuffer(name.data(), static_cast<std::int64_t>(name.size()));
}

void TWriter::WriteKind(TValueType kind) {
    const auto byte = static_cast<std::uint8_t>(kind);
    stream_.WriteBuffer(&byte, 1);
}

void TWriter::WriteBytes(const std::string& bytes) {
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw EWriteError("Stream write error: value is too large");
    stream_.WriteInt32LE(static_cast<std::int32_t>(bytes.size()));
    stream_.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}
