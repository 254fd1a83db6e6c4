/*
 * Checks component streaming. TNoteBook writes a mode and a collection of TNote items through
 * TWriter into a TMemoryStream; each item has an integer, a string and an optional binary block.
 * TReader reads them back into a fresh component, handing each stored property to ReadProperty by
 * name, so unknown names fall through to the base classes. Further tests cover every truncated
 * prefix of a stream, an unknown property, collection bounds and owners freeing what they own.
 */
#include "platform/core/Collection.h"
#include "platform/core/Component.h"
#include "platform/core/Exception.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Reader.h"
#include "platform/core/Writer.h"

#include <gtest/gtest.h>

namespace {

class TNote : public TCollectionItem {
public:
    // The item joins the collection when it is made; deleting it takes it out again, as the bounds
    // test shows.
    explicit TNote(TCollection* collection) { SetCollection(collection); }
    std::int32_t number = 0;
    std::string text;
    std::string block;

    void WriteProperties(TWriter& writer) override {
        writer.WriteInteger("Number", number);
        writer.WriteString("Text", text);
    }
    // Each stored name is handed here with the reader at its value; anything other than Number and
    // Text goes to TCollectionItem.
    void ReadProperty(const std::string& name, TReader& reader) override {
        if (name == "Number")
            number = reader.ReadInteger();
        else if (name == "Text")
            text = reader.ReadString();
        else
            TCollectionItem::ReadProperty(name, reader);
    }
    void DefineProperties(TFiler& filer) override {
        // Block is stored as raw bytes through its own stream: the reader sizes block to the
        // stream and reads it whole. The last argument writes it only when it is non-empty, so an
        // empty block is left out and reads back empty.
        filer.DefineBinaryProperty(
            "Block",
            [this](TStream& s) {
                block.resize(static_cast<std::size_t>(s.Size()));
                s.ReadBuffer(block.data(), s.Size());
            },
            [this](TStream& s) { s.WriteBuffer(block.data(), static_cast<std::int64_t>(block.size())); },
            !block.empty());
    }
};

class TNotes : public TCollection {
protected:
    // Every item the collection makes is a TNote, which the static_casts in the tests rely on.
    TCollectionItem* CreateItem() override { return new TNote(this); }
};

class TNoteBook : public TComponent {
public:
    using TComponent::TComponent;
    std::string ClassName() const override { return "TNoteBook"; }
    TNotes notes;
    std::string mode = "mdPlain";
    bool loadingSeen = false;

    void WriteProperties(TWriter& writer) override {
        writer.WriteIdent("Mode", mode);
        writer.WriteCollection("Notes", notes);
    }
    void ReadProperty(const std::string& name, TReader& reader) override {
        // Records whether Loading was true during any property read; the round trip expects that
        // it was, and that it is false afterwards.
        loadingSeen = loadingSeen || Loading();
        // Mode is read as an identifier; a name not handled here, such as Colour, goes to
        // TComponent, and AnUnknownValueIsAReadError expects that to end in EReadError.
        if (name == "Mode")
            mode = reader.ReadIdent();
        else if (name == "Notes")
            reader.ReadCollection(notes);
        else
            TComponent::ReadProperty(name, reader);
    }
};

} // namespace

TEST(ComponentStream, RoundTripsValuesCollectionsAndBlocks) {
    TNoteBook written(nullptr);
    written.SetName("Book");
    written.mode = "mdFancy";
    auto* first = static_cast<TNote*>(written.notes.Add());
    first->number = -7;
    first->text = "zażółć";
    // The block is three bytes given with an explicit length, so the leading NUL is kept and the
    // block shows the stream carries bytes, not C strings.
    first->block = std::string("\0\1\2", 3);
    // The second note keeps an empty block, which is not written and must read back empty.
    static_cast<TNote*>(written.notes.Add())->number = 3;

    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(written);
    stream.SetPosition(0);

    TNoteBook read(nullptr);
    TReader(stream).ReadRootComponent(read);
    EXPECT_EQ(read.Name(), "Book");
    EXPECT_EQ(read.mode, "mdFancy");
    ASSERT_EQ(read.notes.Count(), 2);
    const auto* readFirst = static_cast<TNote*>(read.notes.Items(0));
    EXPECT_EQ(readFirst->number, -7);
    EXPECT_EQ(readFirst->text, "zażółć");
    EXPECT_EQ(readFirst->block, std::string("\0\1\2", 3));
    EXPECT_EQ(static_cast<TNote*>(read.notes.Items(1))->block, "");
    EXPECT_TRUE(read.loadingSeen);
    EXPECT_FALSE(read.Loading());
}

TEST(ComponentStream, EveryTruncationFailsWithAReadErrorAndLeavesTheLoadingState) {
    TNoteBook written(nullptr);
    auto* note = static_cast<TNote*>(written.notes.Add());
    note->text = "some text";
    note->block = "a block of bytes";
    TMemoryStream stream;
    TWriter(stream).WriteRootComponent(written);

    // Every prefix shorter than the whole stream, from empty up, must throw EReadError and leave
    // the component out of the loading state.
    for (std::int64_t length = 0; length < stream.Size(); ++length) {
        TMemoryStream truncated;
        truncated.WriteBuffer(stream.Memory(), length);
        truncated.SetPosition(0);
        TNoteBook read(nullptr);
        EXPECT_THROW(TReader(truncated).ReadRootComponent(read), EReadError) << "length " << length;
        EXPECT_FALSE(read.Loading());
    }
}

TEST(ComponentStream, AnUnknownValueIsAReadError) {
    TMemoryStream stream;
    TNoteBook other(nullptr);
    TWriter writer(stream);
    // Builds the header by hand, then writes a property Colour that TNoteBook does not read.
    stream.WriteBuffer(ComponentStreamSignature, 4);
    stream.WriteInt32LE(9);
    stream.WriteBuffer("TNoteBook", 9);
    stream.WriteInt32LE(0);
    writer.WriteInteger("Colour", 5);
    stream.SetPosition(0);
    EXPECT_THROW(TReader(stream).ReadRootComponent(other), EReadError);
}

TEST(Collection, RefusesAnIndexOutOfBounds) {
    TNotes notes;
    notes.Add();
    try {
        notes.Items(-1);
        FAIL();
    } catch (const EListError& error) {
        EXPECT_EQ(error.Message(), "List index out of bounds (-1)");
    }
    EXPECT_THROW(notes.Items(1), EListError);
    // Deleting an item removes it from its collection.
    delete notes.Items(0);
    EXPECT_EQ(notes.Count(), 0);
}

TEST(Component, OwnerFreesWhatItOwns) {
    auto* owner = new TComponent(nullptr);
    auto* child = new TComponent(owner);
    auto* other = new TComponent(owner);
    EXPECT_EQ(owner->ComponentCount(), 2);
    // Deleting a child takes it out of its owner's list.
    delete child;
    EXPECT_EQ(owner->ComponentCount(), 1);
    EXPECT_EQ(owner->Components(0), other);
    delete owner; // frees other; the sanitizer build catches a leak or a double free
}
