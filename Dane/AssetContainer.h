#pragma once

#include <cstddef>
#include <string>

class TDane;
class TStream;

// The container that carries a store's item list: a component stream of the store. Reading puts the
// store in its loading state while the values arrive and takes it out afterwards.
void WriteAssetContainer(TDane& store, TStream& destination);
void ReadAssetContainer(TStream& source, TDane& store);
void ReadAssetContainer(const void* bytes, std::size_t size, TDane& store);
void ReadAssetContainerFile(const std::string& fileName, TDane& store);
