#pragma once

#include "Dane/DaneItem.h"
#include "Dane/DaneItems.h"
#include "platform/core/Component.h"

#include <cstdint>
#include <memory>
#include <string>

// The asset store: a component that carries files as named, optionally zlib-compressed items.
class TDane : public TComponent {
public:
    explicit TDane(TComponent* owner);
    ~TDane() override;

    std::string ClassName() const override { return "TDane"; }

    TDaneItems& StoredItems() { return *items_; }
    const TDaneItems& StoredItems() const { return *items_; }
    // The first item whose name equals name ignoring case in the user's locale, or nullptr.
    TDaneItem* ItemByName(const std::string& name) const;
    // nullptr for Count or beyond; a negative index raises "List index out of bounds (%d)".
    TDaneItem* ItemByIndex(std::int32_t index) const;

    std::int32_t Size() const;
    std::int32_t OriginalSize() const;
    std::string Ratio() const;

    void WriteProperties(TWriter& writer) override;
    void ReadProperty(const std::string& name, TReader& reader) override;

private:
    std::unique_ptr<TDaneItems> items_;
};
