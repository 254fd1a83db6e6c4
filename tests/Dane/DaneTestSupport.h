/*
 * Builds and inspects items for the Dane tests. Items are added through the store's own list.
 * Content goes into an item by loading it from a memory stream. It comes back out by writing the
 * item's stored block and reading what follows the block's first four bytes.
 */
#pragma once

#include "Dane/Dane.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "tests/support/ExceptionMessage.h"

#include <string>
#include <vector>

inline TDaneItem* AddItem(TDane& store, const std::string& name) {
    auto* item = static_cast<TDaneItem*>(store.StoredItems().Add());
    // An empty name leaves the item with the default name the store gives it.
    if (!name.empty())
        item->SetName(name);
    return item;
}

inline std::vector<unsigned char> Pattern(std::size_t size, unsigned seed = 1) {
    std::vector<unsigned char> bytes(size);
    unsigned state = seed;
    for (auto& byte : bytes) {
        // A linear congruential step: the same seed always gives the same bytes, so tests can
        // rebuild and compare them, and the modulo keeps each byte between 0 and 12.
        state = state * 1103515245u + 12345u;
        byte = static_cast<unsigned char>((state >> 16) % 13); // compressible, not trivial
    }
    return bytes;
}

inline void LoadBytes(TDaneItem& item, const std::vector<unsigned char>& bytes) {
    TMemoryStream source;
    source.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    item.LoadContent(&source);
}

inline std::vector<unsigned char> Bytes(TStream& stream) {
    // Reads from the current position to the end, so callers must position the stream first; a
    // stream already at its end gives an empty vector.
    std::vector<unsigned char> bytes(static_cast<std::size_t>(stream.Size() - stream.Position()));
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

// The raw content as held, read through the stored block.
inline std::vector<unsigned char> HeldBytes(TDaneItem& item) {
    TMemoryStream block;
    item.WriteStoredItem(block);
    // The first four bytes of the block come before the content and are skipped.
    block.SetPosition(4);
    return Bytes(block);
}
