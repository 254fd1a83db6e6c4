/*
 * Keeps one item's bytes either raw or as a zlib stream whose inflated data starts with the
 * content's length as a little-endian 32-bit integer. LoadContent encodes incoming bytes at the
 * item's level, and SaveContent, DecodedContent and ExtractStream decode them through DecodeInto.
 * Outside the store's loading state, a change of level decodes and re-encodes. The held bytes are
 * persisted unchanged in a length-prefixed binary property. While the store is loading, the
 * setters take values as read.
 */
#include "Dane/DaneItem.h"

#include "Dane/Dane.h"
#include "Dane/DaneItems.h"
#include "platform/core/Exception.h"
#include "platform/core/Reader.h"
#include "platform/core/Writer.h"
#include "platform/sys/DecimalSeparator.h"
#include "platform/sys/LocaleText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// deflate cannot shrink data by more than this factor, so a longer inflated length is a lie.
constexpr std::int64_t MaximumInflateFactor = 1032;

const std::string DuplicateName = "Taka nazwa danych już istnieje";

// Names must match CompressionLevelName's spelling exactly, so "clmax" or any unknown name raises
// EReadError.
TCompressionLevel CompressionLevelFromName(const std::string& name) {
    for (auto level : {TCompressionLevel::clNone, TCompressionLevel::clFastest, TCompressionLevel::clDefault,
                       TCompressionLevel::clMax}) {
        if (name == CompressionLevelName(level))
            return level;
    }
    throw EReadError("Invalid property value");
}

// Inflating straight into a memory destination in one call lets zlib skip its window copies.
void CopyInflated(TDecompressionStream& decompressor, TStream& destination, std::int32_t length) {
    auto* memory = dynamic_cast<TMemoryStream*>(&destination);
    if (memory == nullptr) {
        destination.CopyFrom(decompressor, length);
        return;
    }
    const std::int64_t start = memory->Position();
    const std::int64_t oldSize = memory->Size();
    // Grows the buffer so length bytes fit from the current position, and never shrinks it. For
    // example, position 10, size 12 and length 100 give size 110.
    memory->SetSize(std::max(oldSize, start + length));
    try {
        decompressor.ReadBuffer(memory->Memory() + start, length);
    } catch (...) {
        // A failed inflate restores the earlier size, so bytes appended past the old end do not
        // remain.
        memory->SetSize(oldSize);
        throw;
    }
    memory->SetPosition(start + length);
}

} // namespace

const char* CompressionLevelName(TCompressionLevel level) {
    switch (level) {
    case TCompressionLevel::clNone:
        return "clNone";
    case TCompressionLevel::clFastest:
        return "clFastest";
    case TCompressionLevel::clDefault:
        return "clDefault";
    case TCompressionLevel::clMax:
        return "clMax";
    }
    return "";
}

std::string FormatRatio(std::int64_t part, std::int64_t whole) {
    if (whole == 0)
        return "100%";
    // Two decimals, a half rounded away from zero on the exact value: whole integers, so that no
    // intermediate rounding moves a half below it. The magnitudes reach 2^63, so their product with
    // 10000 does not fit 64 bits, and not every compiler has a wider integer: the quotient's four
    // decimals come one at a time, ten times a remainder added up modulo the divisor (a sum of two
    // values below the divisor, at most 2^63, fits).
    const auto magnitudeOf = [](std::int64_t value) {
        return value < 0 ? std::uint64_t(0) - std::uint64_t(value) : std::uint64_t(value);
    };
    const std::uint64_t divisor = magnitudeOf(whole);
    std::uint64_t units = magnitudeOf(part) / divisor;
    std::uint64_t remainder = magnitudeOf(part) % divisor;
    unsigned fraction = 0;
    // Each pass yields the next decimal digit of remainder / divisor. For 1 / 3 the four passes
    // give 3, 3, 3, 3 and leave remainder 1, so fraction is 3333 and the result is "33.33%".
    for (int place = 0; place < 4; ++place) {
        unsigned digit = 0;
        std::uint64_t tenfold = 0;
        for (int i = 0; i < 10; ++i) {
            tenfold += remainder;
            if (tenfold >= divisor) {
                tenfold -= divisor;
                ++digit;
            }
        }
        remainder = tenfold;
        fraction = fraction * 10 + digit;
    }
    // Tests whether the remainder is at least half the divisor without doubling it; if so, the
    // last digit rounds up.
    if (remainder >= divisor - remainder)
        ++fraction;
    // This is the carry out of the rounding step. For 99999 / 100000, units 0, fraction 9999 and
    // remainder 90000 round to 10000, which becomes units 1 and "100.00%".
    if (fraction == 10000) {
        ++units;
        fraction = 0;
    }
    const auto twoDigits = [](unsigned value) {
        return std::string{char('0' + value / 10), char('0' + value % 10)};
    };
    // With units 0 the leading digits are not padded, so fraction 500 prints "5" and gives
    // "5.00%". Otherwise units precede two padded digits, so 3 / 2 gives "150" and then ".00%".
    const std::string percent =
        units == 0 ? std::to_string(fraction / 100) : std::to_string(units) + twoDigits(fraction / 100);
    // The minus sign appears only when the signs differ and the rounded result is nonzero, so
    // "-0.00%" never appears.
    const bool negative = (part < 0) != (whole < 0) && (units != 0 || fraction != 0);
    return (negative ? "-" : "") + percent + DecimalSeparator() + twoDigits(fraction % 100) + "%";
}

TDaneItem::TDaneItem(TDaneItems* collection) : content_(std::make_unique<TMemoryStream>()) {
    SetCollection(collection);
}

TDaneItem::~TDaneItem() {
    // The content goes first, then the item leaves its collection, so OnDestroy fires on an item
    // no longer in the store.
    content_.reset();
    SetCollection(nullptr);
    if (OnDestroy)
        OnDestroy(this);
}

bool TDaneItem::StoreLoading() const {
    const auto* items = static_cast<const TDaneItems*>(Collection());
    // Returns false for an item outside any collection or in one without a store, so such an
    // item's setters take the non-loading paths.
    return items != nullptr && items->Store() != nullptr && items->Store()->Loading();
}

void TDaneItem::SetName(const std::string& value) {
    // Names equal ignoring case count as unchanged, so a change of case alone leaves the stored
    // name as it was.
    if (SameTextLocale(value, name_))
        return;
    if (const TCollection* collection = Collection()) {
        for (int i = 0; i < collection->Count(); ++i) {
            const auto* other = static_cast<const TDaneItem*>(collection->Items(i));
            if (other != this && SameTextLocale(value, other->name_))
                throw Exception(DuplicateName);
        }
    }
    name_ = value;
}

void TDaneItem::SetFileName(const std::string& value) {
    // Outside the store's loading state the value is dropped.
    if (StoreLoading())
        fileName_ = value;
}

void TDaneItem::SetFileSize(std::int32_t value) {
    if (StoreLoading())
        fileSize_ = value;
}

void TDaneItem::SetCompression(TCompressionLevel value) {
    // Property reading takes this path, which touches no content, so Compression and StoredItem
    // can arrive in either order.
    if (StoreLoading()) {
        compression_ = value;
        return;
    }
    if (value == compression_)
        return;
    auto decoded = std::make_unique<TMemoryStream>();
    // SaveContent must run while compression_ still names the old level, since DecodeInto chooses
    // its path from it. This also raises OnBeforeSave and OnAfterSave.
    SaveContent(decoded.get());
    compression_ = value;
    // For clNone the decoded stream itself becomes the content. For any other level, LoadContent
    // compresses it anew and raises the load events.
    if (value == TCompressionLevel::clNone)
        AdoptContent(std::move(decoded));
    else
        LoadContent(decoded.get());
}

void TDaneItem::AdoptContent(std::unique_ptr<TMemoryStream> decoded) {
    // What LoadContent does for a raw level, without copying the decoded bytes once more.
    content_->Clear();
    if (decoded->Size() == 0)
        return;
    decoded->SetPosition(0);
    if (OnBeforeLoad)
        OnBeforeLoad(this, decoded.get());
    content_ = std::move(decoded);
    if (OnAfterLoad)
        OnAfterLoad(this);
}

std::int32_t TDaneItem::Size() const {
    // This is the held byte count, which is the compressed size at a compressed level; Ratio
    // compares it with fileSize_.
    return static_cast<std::int32_t>(content_->Size());
}

std::string TDaneItem::Ratio() const {
    return FormatRatio(Size(), fileSize_);
}

TStream& TDaneItem::ExtractStream() {
    SetCompression(TCompressionLevel::clNone);
    content_->SetPosition(0);
    return *content_;
}

void TDaneItem::LoadContent(TStream* Source) {
    content_->Clear();
    if (Source == nullptr || Source->Size() == 0)
        return;
    Source->SetPosition(0);
    if (OnBeforeLoad)
        OnBeforeLoad(this, Source);
    if (compression_ == TCompressionLevel::clNone) {
        content_->CopyFrom(*Source, 0);
    } else {
        const std::int64_t length = Source->Size();
        if (length > std::numeric_limits<std::int32_t>::max() - 4)
            throw EWriteError("Stream write error: the content is larger than 2 GiB");
        TCompressionStream compressor(compression_, *content_);
        // The length goes inside the compressed data, ahead of the bytes, where DecodeInto reads
        // it back first.
        compressor.WriteInt32LE(static_cast<std::int32_t>(length));
        compressor.CopyFrom(*Source, length);
        fileSize_ = static_cast<std::int32_t>(length);
        compressor.Finish();
    }
    if (OnAfterLoad)
        OnAfterLoad(this);
}

void TDaneItem::SaveContent(TStream* Destination) {
    if (Destination == nullptr)
        return;
    content_->SetPosition(0);
    if (OnBeforeSave)
        OnBeforeSave(this, Destination);
    DecodeInto(*Destination);
    if (OnAfterSave)
        OnAfterSave(this);
}

std::unique_ptr<TMemoryStream> TDaneItem::DecodedContent() {
    auto decoded = std::make_unique<TMemoryStream>();
    DecodeInto(*decoded);
    decoded->SetPosition(0);
    return decoded;
}

void TDaneItem::DecodeInto(TStream& destination) {
    content_->SetPosition(0);
    // Empty content at a compressed level takes the raw copy, which copies nothing.
    if (compression_ != TCompressionLevel::clNone && content_->Size() > 0) {
        TDecompressionStream decompressor(*content_);
        const std::int32_t length = decompressor.ReadInt32LE();
        // A negative length, or one above 1032 times the held bytes, is refused before any output
        // is written. For example, 100 held bytes allow at most 103200.
        if (length < 0 || length > content_->Size() * MaximumInflateFactor)
            throw EReadError();
        if (length != 0)
            CopyInflated(decompressor, destination, length);
    } else {
        destination.CopyFrom(*content_, 0);
    }
}

void TDaneItem::ReadStoredItem(TStream& Stream) {
    content_->Clear();
    const std::int32_t count = Stream.ReadInt32LE();
    // The count is checked against the bytes left in the stream before the buffer is sized, so a
    // damaged count raises EReadError.
    if (count < 0 || count > Stream.Size() - Stream.Position())
        throw EReadError();
    content_->SetSize(count);
    if (count > 0)
        Stream.ReadBuffer(content_->Memory(), count);
    content_->SetPosition(0);
}

void TDaneItem::WriteStoredItem(TStream& Stream) {
    // Writes the held bytes as they are, compressed or not, after a 32-bit count, which is the
    // layout ReadStoredItem reads.
    content_->SetPosition(0);
    Stream.WriteInt32LE(Size());
    Stream.CopyFrom(*content_, 0);
}

void TDaneItem::DefineProperties(TFiler& filer) {
    filer.DefineBinaryProperty(
        "StoredItem", [this](TStream& stream) { ReadStoredItem(stream); },
        [this](TStream& stream) { WriteStoredItem(stream); }, content_->Size() > 0);
}

void TDaneItem::WriteProperties(TWriter& writer) {
    // clDefault is the field's initial value, so it is omitted; a read that finds no Compression
    // leaves the item at clDefault.
    if (compression_ != TCompressionLevel::clDefault)
        writer.WriteIdent("Compression", CompressionLevelName(compression_));
    writer.WriteInteger("Tag", tag_);
    writer.WriteString("Name", name_);
    writer.WriteString("FileName", fileName_);
    writer.WriteInteger("FileSize", fileSize_);
    writer.WriteInteger("Size", Size());
    writer.WriteString("Ratio", Ratio());
}

void TDaneItem::ReadProperty(const std::string& name, TReader& reader) {
    if (name == "Compression")
        SetCompression(CompressionLevelFromName(reader.ReadIdent()));
    else if (name == "Tag")
        SetTag(reader.ReadInteger());
    else if (name == "Name")
        SetName(reader.ReadString());
    else if (name == "FileName")
        SetFileName(reader.ReadString());
    else if (name == "FileSize")
        SetFileSize(reader.ReadInteger());
    else if (name == "Size" || name == "Ratio")
        reader.SkipValue();
    else
        TCollectionItem::ReadProperty(name, reader);
}
