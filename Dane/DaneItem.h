#pragma once

#include "platform/core/Collection.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Persistent.h"
#include "platform/core/ZLibStream.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TDaneItem;
class TDaneItems;

using TDaneEvent = std::function<void(TDaneItem* Sender, TStream* Stream)>;

// One named item of the asset store: its bytes held raw or as a zlib stream, as Compression says.
class TDaneItem : public TCollectionItem {
public:
    explicit TDaneItem(TDaneItems* collection);
    ~TDaneItem() override;

    std::int32_t Tag() const { return tag_; }
    void SetTag(std::int32_t value) { tag_ = value; }
    const std::string& Name() const { return name_; }
    // Raises "Taka nazwa danych już istnieje" when another item of the store has the name.
    void SetName(const std::string& value);
    const std::string& FileName() const { return fileName_; }
    void SetFileName(const std::string& value);
    std::int32_t FileSize() const { return fileSize_; }
    void SetFileSize(std::int32_t value);
    TCompressionLevel Compression() const { return compression_; }
    // Outside the loading state a change of level re-encodes the content; while loading the content is
    // taken to be held at the new level already.
    void SetCompression(TCompressionLevel value);

    std::int32_t Size() const;
    std::string Ratio() const;

    // The item's own content, decoded in place on first use and rewound. The item keeps it.
    TStream& ExtractStream();
    // The content decoded into a stream of the caller's, rewound, with no events raised. The item keeps
    // the form it holds, so content that is read once leaves no decoded copy in the store. Raises
    // EReadError, and changes nothing, when compressed content is damaged.
    std::unique_ptr<TMemoryStream> DecodedContent();
    void LoadContent(TStream* Source);
    void SaveContent(TStream* Destination);
    void ReadStoredItem(TStream& Stream);
    void WriteStoredItem(TStream& Stream);

    std::string DisplayName() const override { return name_; }
    void SetDisplayName(const std::string& value) override { SetName(value); }
    void DefineProperties(TFiler& filer) override;
    void WriteProperties(TWriter& writer) override;
    void ReadProperty(const std::string& name, TReader& reader) override;

    TNotifyEvent OnDestroy;
    TDaneEvent OnBeforeLoad;
    TDaneEvent OnBeforeSave;
    TNotifyEvent OnAfterLoad;
    TNotifyEvent OnAfterSave;

private:
    bool StoreLoading() const;
    void AdoptContent(std::unique_ptr<TMemoryStream> decoded);
    void DecodeInto(TStream& destination);

    std::int32_t tag_ = 0;
    std::string name_;
    std::string fileName_;
    std::int32_t fileSize_ = 0;
    std::unique_ptr<TMemoryStream> content_;
    TCompressionLevel compression_ = TCompressionLevel::clDefault;
};

// Formats part / whole x 100 as the store shows ratios: "100%" for a whole of 0, otherwise two
// decimals with the locale's decimal separator and a per cent sign.
std::string FormatRatio(std::int64_t part, std::int64_t whole);

const char* CompressionLevelName(TCompressionLevel level);
