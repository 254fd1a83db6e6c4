/*
 * Hands the asset bytes linked into the program to the container reader, which fills the store.
 */
#include "TikmerKod/description/GrafikaDescription.h"

#include "Dane/AssetContainer.h"

extern "C" const std::byte tikmer_grafika_begin[];
extern "C" const std::byte tikmer_grafika_end[];

std::span<const std::byte> GrafikaDescription() {
    // The length is the distance between the end and begin symbols.
    return {tikmer_grafika_begin, static_cast<std::size_t>(tikmer_grafika_end - tikmer_grafika_begin)};
}

void ReadGrafikaDescription(TDane& store) {
    const auto bytes = GrafikaDescription();
    ReadAssetContainer(bytes.data(), bytes.size(), store);
}
