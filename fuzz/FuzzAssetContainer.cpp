// Reads arbitrary bytes as an asset-store container and extracts every item. Any failure must be one
// of our exceptions: no crash, no leak, no undefined behaviour, no allocation beyond the input's reach.
#include "Dane/AssetContainer.h"
#include "Dane/Dane.h"
#include "platform/core/Exception.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    TDane store(nullptr);
    try {
        ReadAssetContainer(data, size, store);
    } catch (const Exception&) {
        return 0;
    }
    for (int i = 0; i < store.StoredItems().Count(); ++i) {
        try {
            TStream& content = store.ItemByIndex(i)->ExtractStream();
            content.Size();
        } catch (const Exception&) {
        }
    }
    return 0;
}
