/*
 * Serializes a TDane as a root component through TWriter and TReader. The two extra read overloads
 * first load raw bytes or a file's contents into a TMemoryStream, then read from that stream.
 */
#include "Dane/AssetContainer.h"

#include "Dane/Dane.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Reader.h"
#include "platform/core/Writer.h"

void WriteAssetContainer(TDane& store, TStream& destination) {
    TWriter writer(destination);
    writer.WriteRootComponent(store);
}

void ReadAssetContainer(TStream& source, TDane& store) {
    TReader reader(source);
    reader.ReadRootComponent(store);
}

void ReadAssetContainer(const void* bytes, std::size_t size, TDane& store) {
    TMemoryStream source;
    source.WriteBuffer(bytes, static_cast<std::int64_t>(size));
    // WriteBuffer leaves the position at the end, so the stream is rewound before reading.
    source.SetPosition(0);
    ReadAssetContainer(source, store);
}

void ReadAssetContainerFile(const std::string& fileName, TDane& store) {
    TMemoryStream source;
    source.LoadFromFile(fileName);
    ReadAssetContainer(source, store);
}
