/*
 * Tests how a TDane store names and finds its items, each one added through AddItem on a store
 * that has no owner. New items take the lowest unused default number. Lookup by name ignores the
 * case of letters but keeps accents and non-UTF-8 bytes apart. Lookup by index gives null past the
 * count and throws on a negative index. Renaming refuses a name that another item already holds,
 * and the editor sees a single Name column. The last test checks that an item's OnDestroy hook
 * runs after the item has already left the store.
 */
#include "tests/Dane/DaneTestSupport.h"

#include <gtest/gtest.h>

TEST(DaneNaming, NewItemsTakeTheFirstFreeDefaultName) {
    TDane store(nullptr);
    EXPECT_EQ(AddItem(store, "")->Name(), "DaneItem1");
    EXPECT_EQ(AddItem(store, "")->Name(), "DaneItem2");
    store.ItemByIndex(0)->SetName("tlo");
    // Renaming the first item frees the number 1, so the next default name reuses it instead of
    // taking 3.
    EXPECT_EQ(AddItem(store, "")->Name(), "DaneItem1");
    // Default names compare only a-z without case, so daneitem3 makes the naming skip 3.
    AddItem(store, "daneitem3");
    EXPECT_EQ(AddItem(store, "")->Name(), "DaneItem4");
}

TEST(DaneNaming, LookupIgnoresCaseAndMissesChangeNothing) {
    TDane store(nullptr);
    AddItem(store, "tlo");
    AddItem(store, "wskaz");
    AddItem(store, "Żółw");
    // Each spelling differs only in the case of ASCII letters, and each must find the first item.
    for (const char* name : {"tlo", "TLO", "Tlo", "tLo"})
        EXPECT_EQ(store.ItemByName(name), store.ItemByIndex(0)) << name;
    // Case folding also covers letters with diacritics, so this mixed-case spelling finds the
    // third item.
    EXPECT_EQ(store.ItemByName("żÓŁW"), store.ItemByIndex(2));
    EXPECT_EQ(store.ItemByName("Zolw"), nullptr) << "accents still count";
    EXPECT_EQ(store.ItemByName("brak"), nullptr);
    // A prefix of a stored name is not a match.
    EXPECT_EQ(store.ItemByName("tl"), nullptr);
    // Failed lookups add nothing, so the count stays at the three items added.
    EXPECT_EQ(store.StoredItems().Count(), 3);
}

// Names in a single-byte code page are not UTF-8: different letters stay different names.
TEST(DaneNaming, NamesThatAreNotUtf8KeepTheirBytesApart) {
    TDane store(nullptr);
    // The two names are different single bytes, and both are stored as separate items.
    TDaneItem* a = AddItem(store, "\xB9");
    TDaneItem* e = AddItem(store, "\xEA");
    EXPECT_EQ(store.StoredItems().Count(), 2);
    EXPECT_EQ(store.ItemByName("\xB9"), a);
    EXPECT_EQ(store.ItemByName("\xEA"), e);
    AddItem(store, "x\xB9");
    EXPECT_EQ(store.ItemByName("X\xB9"), store.ItemByIndex(2)) << "ASCII letters still ignore case";
    // Renaming onto the other item's exact byte name is refused as a duplicate, and the message
    // text is what the caller sees.
    EXPECT_EQ(MessageOf([&] { e->SetName("\xB9"); }), "Taka nazwa danych już istnieje");
}

TEST(DaneNaming, IndexLookupStopsAtCountAndRefusesNegatives) {
    TDane store(nullptr);
    AddItem(store, "tlo");
    EXPECT_EQ(store.ItemByIndex(0)->Name(), "tlo");
    EXPECT_EQ(store.ItemByIndex(1), nullptr);
    EXPECT_EQ(store.ItemByIndex(1000), nullptr);
    // Indexes at or past the count give null, while a negative index throws, with the index in the
    // message.
    EXPECT_EQ(MessageOf([&] { store.ItemByIndex(-1); }), "List index out of bounds (-1)");
}

TEST(DaneNaming, RenamingKeepsNamesUnique) {
    TDane store(nullptr);
    TDaneItem* tlo = AddItem(store, "tlo");
    AddItem(store, "wskaz");
    TDaneItem* punkt = AddItem(store, "punkt");

    tlo->SetName("TLO");
    EXPECT_EQ(tlo->Name(), "tlo") << "the same name in capitals changes nothing";

    EXPECT_EQ(MessageOf([&] { punkt->SetName("WSKAZ"); }), "Taka nazwa danych już istnieje");
    EXPECT_EQ(punkt->Name(), "punkt");

    // A change of case alone keeps the stored spelling, just as the first item kept its spelling
    // above.
    punkt->SetName("Punkt");
    EXPECT_EQ(punkt->Name(), "punkt");
    // A new name is taken, and DisplayName returns that same name.
    punkt->SetName("kropka");
    EXPECT_EQ(punkt->Name(), "kropka");
    EXPECT_EQ(punkt->DisplayName(), "kropka");
}

TEST(DaneNaming, TheEditorSeesOneNameColumn) {
    TDane store(nullptr);
    AddItem(store, "tlo");
    const TDaneItems& items = store.StoredItems();
    EXPECT_EQ(items.AttrCount(), 1);
    EXPECT_EQ(items.Attr(0), "Name");
    // Attribute and item indexes out of range give empty text rather than throwing.
    EXPECT_EQ(items.Attr(1), "");
    EXPECT_EQ(items.ItemAttr(0, 0), "tlo");
    EXPECT_EQ(items.ItemAttr(1, 0), "");
    EXPECT_EQ(items.Owner(), &store);
}

TEST(DaneNaming, DestroyHookFiresLastWithTheItemAlreadyOutOfTheStore) {
    TDane store(nullptr);
    TDaneItem* item = AddItem(store, "tlo");
    int countSeen = -1;
    TPersistent* sender = nullptr;
    // The hook records its sender and the store's count at the moment it runs; a count of 0 shows
    // the item was removed before the hook fired.
    item->OnDestroy = [&](TPersistent* s) {
        sender = s;
        countSeen = store.StoredItems().Count();
    };
    // The item is deleted directly, not through the store, and it must still be taken out of the
    // store.
    delete item;
    EXPECT_EQ(sender, static_cast<TPersistent*>(item));
    EXPECT_EQ(countSeen, 0);
}
