/*
 * Drives the dane tool's command line through RunDaneTool inside a temporary folder, with string
 * streams standing in for its output and error streams. Each test packs the files the fixture
 * writes, then lists, extracts or damages the container. It then checks the exit status and the
 * text on each stream.
 */
#include "tools/dane/DaneTool.h"
#include "tests/Dane/DaneTestSupport.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// folder binds to the path of temporary, so temporary must stay declared first, because members
// are built in declaration order.
class DaneTool : public ::testing::Test {
protected:
    void SetUp() override {
        Write("picture.bmp", std::string(5000, 'p'));
        Write("dot.png", "dot bytes");
    }
    void Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) {
        std::ifstream in(folder / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Both streams are emptied first, so each check sees only the text of the latest run.
    int Run(std::vector<std::string> arguments) {
        out.str("");
        err.str("");
        return RunDaneTool(arguments, out, err);
    }
    std::string Path(const std::string& name) { return (folder / name).string(); }

    TempFolder temporary;
    const std::filesystem::path& folder = temporary.Path();
    std::ostringstream out, err;
};

} // namespace

TEST_F(DaneTool, PacksListsAndExtracts) {
    ASSERT_EQ(
        Run({"pack", Path("store.dane"), "tlo=" + Path("picture.bmp") + ":max", "punkt=" + Path("dot.png")}),
        0)
        << err.str();
    ASSERT_EQ(Run({"list", Path("store.dane")}), 0) << err.str();
    const std::string listing = out.str();
    EXPECT_NE(listing.find("tlo"), std::string::npos);
    EXPECT_NE(listing.find("picture.bmp"), std::string::npos);
    // The levels are listed by name: max for tlo, and the default for punkt, which was given no
    // suffix.
    EXPECT_NE(listing.find("clMax"), std::string::npos);
    EXPECT_NE(listing.find("clDefault"), std::string::npos);
    EXPECT_LT(listing.find("tlo"), listing.find("punkt"));
    EXPECT_NE(listing.find("2 items"), std::string::npos);

    // Asking for TLO finds the item packed as tlo, so item names match without regard to case.
    ASSERT_EQ(Run({"extract", Path("store.dane"), "TLO", Path("out.bmp")}), 0) << err.str();
    EXPECT_EQ(Read("out.bmp"), std::string(5000, 'p'));
    // With no output path, the item's bytes go to standard output.
    ASSERT_EQ(Run({"extract", Path("store.dane"), "punkt"}), 0);
    EXPECT_EQ(out.str(), "dot bytes");
}

TEST_F(DaneTool, RawItemsRecordTheirFileSize) {
    ASSERT_EQ(Run({"pack", Path("store.dane"), "wskaz=" + Path("dot.png") + ":none"}), 0) << err.str();
    TDane store(nullptr);
    ASSERT_EQ(Run({"list", Path("store.dane")}), 0);
    EXPECT_NE(out.str().find("clNone"), std::string::npos);
    // Passes when either 100,00% or 100.00% appears. If the comma form is missing, the find of the
    // point form is compared; otherwise 0 is, and 0 always differs from npos.
    EXPECT_NE(out.str().find("100,00%") == std::string::npos ? out.str().find("100.00%") : 0,
              std::string::npos);
}

TEST_F(DaneTool, HelpAndVersionAnswerOnStandardOutput) {
    EXPECT_EQ(Run({"--help"}), 0);
    EXPECT_NE(out.str().find("dane pack OUT"), std::string::npos) << out.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_EQ(Run({"--version"}), 0);
    EXPECT_EQ(out.str(), "dane " TIKMER_VERSION "\n");
    EXPECT_EQ(err.str(), "");
    // Anything after --help is a usage error: status 1, and nothing on standard output.
    EXPECT_EQ(Run({"--help", "extra"}), 1);
    EXPECT_NE(err.str().find("usage"), std::string::npos);
    EXPECT_EQ(out.str(), "");
}

TEST_F(DaneTool, BadInputGivesAMessageAndStatusOne) {
    // Each case gives what it tries, its arguments and a piece of the expected error text. The
    // drive letter case expects the whole path back, so the colon after Z is not read as a level
    // suffix.
    const struct {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"no command", {}, "usage"},
        {"unknown command", {"frobnicate"}, "usage"},
        {"bad level", {"pack", "x.dane", "a=dot.png:ultra"}, "unknown compression level"},
        {"missing file", {"pack", "x.dane", "a=/nonexistent/file.png"}, "/nonexistent/file.png"},
        {"drive letter",
         {"pack", "x.dane", "a=Z:/nonexistent/file.png"},
         "Cannot open file \"Z:/nonexistent/file.png\""},
        {"duplicate names", {"pack", "x.dane", "a=dot.png", "A=dot.png"}, "Taka nazwa danych"},
        {"missing container", {"list", "/nonexistent/store.dane"}, "/nonexistent/store.dane"},
        {"not a container", {"list", "dot.png"}, "Invalid stream format"},
        {"unknown item", {"extract", "good.dane", "brak"}, "no item named"},
    };
    // good.dane is packed first, for the unknown item case to open.
    Run({"pack", Path("good.dane"), "a=" + Path("dot.png")});
    for (const auto& c : cases) {
        std::vector<std::string> arguments;
        for (const auto& a : c.arguments) {
            // Bare names ending in .png or .dane are moved into the temporary folder, so x.dane
            // becomes a path inside it, while /nonexistent/store.dane stays as given.
            const bool local =
                a.find('/') == std::string::npos && (a.ends_with(".png") || a.ends_with(".dane"));
            arguments.push_back(local ? Path(a) : a);
            // Items starting a=dot or A=dot are rebuilt around the file name. For example,
            // a=dot.png:ultra becomes a=, then the path of dot.png (the 7 characters from offset
            // 2), then :ultra.
            if (a.starts_with("a=dot") || a.starts_with("A=dot"))
                arguments.back() = a.substr(0, 2) + Path(a.substr(2, 7)) + a.substr(9);
        }
        EXPECT_EQ(Run(arguments), 1) << c.what;
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.what << ": " << err.str();
    }
    // x.dane was the target of four failed packs, and none of them may leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "x.dane")) << "a failed pack writes nothing";
}

TEST_F(DaneTool, ADamagedContainerNeverCrashes) {
    ASSERT_EQ(
        Run({"pack", Path("store.dane"), "tlo=" + Path("picture.bmp") + ":max", "b=" + Path("dot.png")}), 0);
    const std::string good = Read("store.dane");
    // Every third byte of the good container is flipped in turn by XOR with 0xA5, which changes
    // four of its bits.
    for (std::size_t at = 0; at < good.size(); at += 3) {
        std::string damaged = good;
        damaged[at] = static_cast<char>(damaged[at] ^ 0xA5);
        Write("damaged.dane", damaged);
        const int status = Run({"extract", Path("damaged.dane"), "tlo", Path("x.bin")});
        // Each damaged copy must either extract or put an error on the error stream.
        EXPECT_TRUE(status == 0 || !err.str().empty()) << "byte " << at;
    }
}
