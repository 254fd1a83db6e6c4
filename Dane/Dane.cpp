/*
 * Holds the store's items and derives its totals from them. Size sums each item's held bytes,
 * OriginalSize sums each item's FileSize, and Ratio formats one against the other. Writing emits
 * the item collection followed by the three totals. Reading rebuilds only the collection and
 * discards the totals.
 */
#include "Dane/Dane.h"

#include "platform/core/Reader.h"
#include "platform/core/Writer.h"
#include "platform/sys/LocaleText.h"

TDane::TDane(TComponent* owner) : TComponent(owner), items_(std::make_unique<TDaneItems>(this)) {}

TDane::~TDane() = default;

TDaneItem* TDane::ItemByName(const std::string& name) const {
    for (int i = 0; i < items_->Count(); ++i) {
        TDaneItem* item = items_->Items(i);
        if (SameTextLocale(item->Name(), name))
            return item;
    }
    return nullptr;
}

TDaneItem* TDane::ItemByIndex(std::int32_t index) const {
    if (index >= items_->Count())
        return nullptr;
    return items_->Items(index);
}

std::int32_t TDane::Size() const {
    std::int64_t total = 0;
    for (int i = 0; i < items_->Count(); ++i)
        total += items_->Items(i)->Size();
    // The sum is taken in 64 bits and narrowed to 32 bits on return.
    return static_cast<std::int32_t>(total);
}

std::int32_t TDane::OriginalSize() const {
    std::int64_t total = 0;
    for (int i = 0; i < items_->Count(); ++i)
        total += items_->Items(i)->FileSize();
    return static_cast<std::int32_t>(total);
}

std::string TDane::Ratio() const {
    return FormatRatio(Size(), OriginalSize());
}

void TDane::WriteProperties(TWriter& writer) {
    writer.WriteCollection("StoredItems", *items_);
    writer.WriteInteger("OriginalSize", OriginalSize());
    writer.WriteString("Ratio", Ratio());
    writer.WriteInteger("Size", Size());
}

void TDane::ReadProperty(const std::string& name, TReader& reader) {
    if (name == "StoredItems") {
        // Clearing first makes a read replace the items rather than add to them.
        items_->Clear();
        reader.ReadCollection(*items_);
    } else if (name == "OriginalSize" || name == "Ratio" || name == "Size") {
        // These totals are always recomputed from the items, so the stored values are skipped.
        reader.SkipValue();
    } else {
        TComponent::ReadProperty(name, reader);
    }
}
