/*
 * Tests the memory and file streams. TMemoryStream writes, reads, seeks and resizes like a file,
 * fills gaps with zeros and turns a short read into EReadError through ReadBuffer, while CopyFrom
 * with a count of zero copies a whole source. TFileStream names the path and the system's reason
 * when it cannot open a file, and SaveToFile and LoadFromFile carry bytes to a file and back.
 */
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"
#include "tests/support/SystemReasons.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

TEST(MemoryStream, WritesReadsAndSeeksLikeAFile) {
    TMemoryStream stream;
    stream.WriteInt32LE(-2);
    stream.WriteBuffer("abc", 3);
    // Four bytes of the integer plus three of text.
    EXPECT_EQ(stream.Size(), 7);
    // -2 as a 32-bit little-endian value is FE FF FF FF, so byte 0 is 0xFE and byte 3 is 0xFF.
    EXPECT_EQ(stream.Memory()[0], 0xFE);
    EXPECT_EQ(stream.Memory()[3], 0xFF);

    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt32LE(), -2);
    char text[3];
    stream.ReadBuffer(text, 3);
    EXPECT_EQ(std::string(text, 3), "abc");

    // A read past the end is short, and ReadBuffer turns that into the read error.
    EXPECT_EQ(stream.Read(text, 3), 0);
    // The inner catch checks the message, then rethrows so that EXPECT_THROW still sees the
    // exception's type.
    EXPECT_THROW(
        {
            try {
                stream.ReadBuffer(text, 1);
            } catch (const EReadError& error) {
                EXPECT_EQ(error.Message(), "Stream read error");
                throw;
            }
        },
        EReadError);
}

TEST(MemoryStream, WritingBeyondTheEndFillsTheGapWithZeros) {
    TMemoryStream stream;
    stream.SetPosition(4);
    stream.WriteBuffer("x", 1);
    ASSERT_EQ(stream.Size(), 5);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(stream.Memory()[i], 0);
    // Shrinking below the position pulls the position back to the new end, here 2.
    stream.SetSize(2);
    EXPECT_EQ(stream.Position(), 2);
}

TEST(MemoryStream, CopyFromWithCountZeroCopiesTheWholeSourceFromItsStart) {
    TMemoryStream source;
    source.WriteBuffer("hello", 5);
    TMemoryStream copy;
    // A count of zero means the whole source: it is read from position 0, although writing left it
    // at 5, and all 5 bytes are copied.
    EXPECT_EQ(copy.CopyFrom(source, 0), 5);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(copy.Memory()), 5), "hello");
}

TEST(FileStream, NamesThePathAndReasonWhenAFileCannotBeOpened) {
    try {
        TFileStream stream("/nonexistent-folder/x.bin", TFileMode::OpenRead);
        FAIL() << "opened a file that does not exist";
    } catch (const EFOpenError& error) {
        EXPECT_NE(error.Message().find("/nonexistent-folder/x.bin"), std::string::npos);
        EXPECT_NE(error.Message().find(MissingFolderReason()), std::string::npos);
    }
}

TEST(FileStream, RoundTripsThroughAMemoryStream) {
    const TempFolder folder;
    const std::string path = folder.File("stream.bin");
    TMemoryStream out;
    out.WriteBuffer("\x01\x02\x03", 3);
    out.SaveToFile(path);
    TMemoryStream in;
    in.LoadFromFile(path);
    ASSERT_EQ(in.Size(), 3);
    EXPECT_EQ(in.Memory()[2], 3);
}
