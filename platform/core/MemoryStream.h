/*
 * Holds size_ bytes at data_ inside capacity_ allocated ones, with position_ free to lie past
 * size_ after a Seek.
 */
#pragma once

#include "platform/core/Stream.h"

#include <cstdint>
#include <memory>
#include <string>

// A stream over a growable block of memory that it owns.
class TMemoryStream : public TStream {
public:
    TMemoryStream() = default;
    ~TMemoryStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override;
    std::int64_t Size() override { return size_; }
    void SetSize(std::int64_t size) override;

    // The pointer changes whenever a write or SetSize reallocates the block, so it must be fetched
    // again after them.
    std::uint8_t* Memory() { return data_; }
    const std::uint8_t* Memory() const { return data_; }
    void Clear();

    void LoadFromFile(const std::string& fileName);
    void SaveToFile(const std::string& fileName);

private:
    void Reserve(std::int64_t capacity);

    std::uint8_t* data_ = nullptr;
    std::int64_t size_ = 0;
    std::int64_t capacity_ = 0;
    std::int64_t position_ = 0;
};
