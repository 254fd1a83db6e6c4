// Reads the resources of the built Windows program, named by TIKMER_PROGRAM, as Windows itself reads
// them: the icon through the resource loader, the version through the version API, and the manifest
// that the loader applies when the program starts.

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// RT_GROUP_ICON and RT_MANIFEST as wide resource types, whatever UNICODE says.
const LPCWSTR GroupIconType = MAKEINTRESOURCEW(14);
// Manifest resource type, used with resource id 1 in ManifestText.
const LPCWSTR ManifestType = MAKEINTRESOURCEW(24);

// Reads the program's path from the environment as UTF-8 and returns it as a wide string; an unset
// or empty variable fails the test and yields an empty path.
std::wstring ProgramPath() {
    const char* path = std::getenv("TIKMER_PROGRAM");
    if (path == nullptr || *path == '\0') {
        ADD_FAILURE() << "TIKMER_PROGRAM does not name the program to read";
        return {};
    }
    // With -1 as the source length, the first call counts the terminating null as well: "C:\a.exe"
    // gives 9.
    const int length = MultiByteToWideChar(CP_UTF8, 0, path, -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, path, -1, wide.data(), length);
    // Drops the terminator the conversion wrote, so 9 becomes a string of 8 characters.
    wide.resize(static_cast<std::size_t>(length - 1));
    return wide;
}

// Deleters that let unique_ptr release loader, icon and bitmap handles when a test returns early
// on a failed assertion.
struct ModuleFree {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using ModuleHandle = std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleFree>;

struct IconDestroy {
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconHandle = std::unique_ptr<std::remove_pointer_t<HICON>, IconDestroy>;

struct BitmapDelete {
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using BitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDelete>;

// The program's image as a data file: its resources without running any of its code.
ModuleHandle LoadProgramAsData() {
    const std::wstring path = ProgramPath();
    ModuleHandle module(
        LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE));
    // A non-fatal check, because this function returns a value; callers test the handle before
    // using it.
    EXPECT_NE(module, nullptr) << "cannot load the program as data, error " << GetLastError();
    return module;
}

// Copies a resource's bytes into a string; a resource that cannot be found, loaded or locked gives
// an empty string, which callers treat as absent.
std::string ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (found == nullptr) {
        return {};
    }
    HGLOBAL loaded = LoadResource(module, found);
    const void* bytes = loaded == nullptr ? nullptr : LockResource(loaded);
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const char*>(bytes), SizeofResource(module, found)};
}

std::vector<char> VersionBlock() {
    const std::wstring path = ProgramPath();
    DWORD ignored = 0;
    // A size of zero means the file has no version resource, so the block is cleared and the test
    // fails.
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    std::vector<char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, block.data())) {
        ADD_FAILURE() << "the program has no version resource, error " << GetLastError();
        block.clear();
    }
    return block;
}

// The query names language 0x0415 and code page 0x04B0, which is 1200, the same pair the
// translation table is checked for below.
std::wstring VersionString(std::vector<char>& block, const std::wstring& key) {
    void* value = nullptr;
    UINT length = 0;
    const std::wstring query = L"\\StringFileInfo\\041504B0\\" + key;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) {
        // A missing or empty value becomes a readable marker, so the comparison shows what is
        // absent.
        return L"(missing)";
    }
    return static_cast<const wchar_t*>(value);
}

// Widens byte by byte, so each byte becomes one wide character; this holds only for ASCII text
// such as the version string.
std::wstring Widen(const std::string& text) {
    return {text.begin(), text.end()};
}

// The opening tag of the manifest's element that contains the marker, or nothing.
std::string ElementAround(const std::string& text, const std::string& marker) {
    // Only the first occurrence of the marker counts; the tag runs from the nearest '<' before it
    // to the first '>' after it.
    const std::size_t at = text.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    const std::size_t start = text.rfind('<', at);
    const std::size_t end = text.find('>', at);
    return start == std::string::npos || end == std::string::npos ? std::string{}
                                                                  : text.substr(start, end - start + 1);
}

// The test is built for the same processor as the program it reads.
constexpr bool Is64Bit = sizeof(void*) == 8;

std::string ManifestText() {
    ModuleHandle module = LoadProgramAsData();
    if (!module) {
        return {};
    }
    return ResourceBytes(module.get(), MAKEINTRESOURCEW(1), ManifestType);
}

} // namespace

// Reads icon group 1's directory to find the picture sizes it lists, then loads the icon at each
// size and checks the bitmap it yields.
TEST(ProgramResources, IconOneHoldsEverySizeAndLoadsAtEachOfThem) {
    ModuleHandle module = LoadProgramAsData();
    ASSERT_NE(module, nullptr);
    // The group directory: a 6-byte header, then 14 bytes for each picture.
    const std::string group = ResourceBytes(module.get(), MAKEINTRESOURCEW(1), GroupIconType);
    ASSERT_GE(group.size(), 6u) << "no icon group 1";
    // The picture count is the low byte of the header's count field at offset 4.
    const auto count = static_cast<std::size_t>(static_cast<unsigned char>(group[4]));
    // Six pictures make a directory of exactly 6 + 14 × 6 = 90 bytes.
    ASSERT_EQ(group.size(), 6 + 14 * count);
    std::vector<int> sides;
    for (std::size_t index = 0; index < count; ++index) {
        const int width = static_cast<unsigned char>(group[6 + 14 * index]);
        // The directory stores a width of 256 as 0.
        sides.push_back(width == 0 ? 256 : width);
    }
    EXPECT_EQ(sides, (std::vector<int>{16, 24, 32, 48, 64, 256}));

    for (const int side : sides) {
        SCOPED_TRACE(side);
        // No scaling allowed: LR_DEFAULTSIZE is off and the size is asked for exactly, so the loader
        // must find a picture of that size.
        IconHandle icon(static_cast<HICON>(
            LoadImageW(module.get(), MAKEINTRESOURCEW(1), IMAGE_ICON, side, side, LR_DEFAULTCOLOR)));
        ASSERT_NE(icon, nullptr) << "error " << GetLastError();
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon.get(), &info));
        // GetIconInfo creates both bitmaps for the caller, so wrapping them frees them on every
        // path out of the loop.
        BitmapHandle colour(info.hbmColor);
        BitmapHandle mask(info.hbmMask);
        BITMAP bitmap{};
        ASSERT_NE(colour, nullptr) << "a colour icon";
        ASSERT_NE(GetObjectW(colour.get(), sizeof bitmap, &bitmap), 0);
        EXPECT_EQ(bitmap.bmWidth, side);
        EXPECT_EQ(bitmap.bmHeight, side);
    }
}

TEST(ProgramResources, VersionIsTheProjectsInPolish) {
    std::vector<char> block = VersionBlock();
    ASSERT_FALSE(block.empty());
    void* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &value, &length));
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(value);
    EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
    // The high word holds the major version and the low word the minor; the patch sits in the high
    // word of the second half, with zero below it, so 1.2.3 gives 0x00010002 and 0x00030000.
    const DWORD high = (TIKMER_VERSION_MAJOR << 16) | TIKMER_VERSION_MINOR;
    const DWORD low = TIKMER_VERSION_PATCH << 16;
    EXPECT_EQ(fixed->dwFileVersionMS, high);
    EXPECT_EQ(fixed->dwFileVersionLS, low);
    EXPECT_EQ(fixed->dwProductVersionMS, high);
    EXPECT_EQ(fixed->dwProductVersionLS, low);
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));

    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &value, &length));
    // One translation entry, a language WORD and a code-page WORD, takes 4 bytes.
    ASSERT_EQ(length, 4u);
    const auto* translation = static_cast<const WORD*>(value);
    EXPECT_EQ(translation[0], 0x0415) << "Polish";
    EXPECT_EQ(translation[1], 1200) << "Unicode";

    const std::wstring version = Widen(TIKMER_VERSION);
    const struct {
        const wchar_t* key;
        std::wstring expected;
    } strings[] = {
        {L"CompanyName", L"Tikmer"},
        // Read from a UTF-8 script: the dash must arrive as U+2014, not as three code page characters.
        {L"FileDescription", L"Tikmer \u2014 stoper"},
        {L"FileVersion", version},
        {L"ProductName", L"Tikmer"},
        {L"ProductVersion", version},
        {L"OriginalFilename", L"tikmer.exe"},
    };
    for (const auto& string : strings) {
        EXPECT_EQ(VersionString(block, string.key), string.expected)
            << std::string(string.key, string.key + wcslen(string.key));
    }
}

TEST(ProgramResources, ManifestAsksForCommonControlsSixAndSystemResolution) {
    const std::string manifest = ManifestText();
    ASSERT_FALSE(manifest.empty()) << "no manifest resource 1";
    const std::string controls = ElementAround(manifest, "Microsoft.Windows.Common-Controls");
    EXPECT_NE(controls.find("version=\"6.0.0.0\""), std::string::npos) << controls;
    EXPECT_NE(controls.find("publicKeyToken=\"6595b64144ccf1df\""), std::string::npos) << controls;
    // A plain substring search, so the dpiAware element passes whatever namespace prefix or
    // attributes it carries.
    EXPECT_NE(manifest.find(">true</dpiAware>"), std::string::npos);
    EXPECT_NE(ElementAround(manifest, "requestedExecutionLevel").find("level=\"asInvoker\""),
              std::string::npos);
    // The program converts its UTF-8 itself; a UTF-8 active code page would change what the ANSI
    // functions it does not use would do, and hide a missing conversion.
    EXPECT_EQ(manifest.find("activeCodePage"), std::string::npos);
    // Every one of the four identifiers must appear somewhere in the manifest text.
    for (const char* system :
         {"{35138b9a-5d96-4fbd-8e2d-a2440225f93a}", "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
          "{1f676c76-80e1-4239-95bb-83d0f6d0da78}", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(manifest.find(system), std::string::npos) << "supportedOS " << system;
    }
}

TEST(ProgramResources, ManifestNamesTheProgramsProcessor) {
    // The identity tag is found by the program's assembly name, and its processor must match the
    // bitness this test was built for.
    const std::string identity = ElementAround(ManifestText(), "Tikmer.Tikmer");
    ASSERT_FALSE(identity.empty()) << "the manifest has no identity of the program";
    const std::string expected =
        Is64Bit ? "processorArchitecture=\"amd64\"" : "processorArchitecture=\"x86\"";
    EXPECT_NE(identity.find(expected), std::string::npos) << identity;
}

TEST(ProgramResources, ProgramIsAWindowsGuiProgramForItsProcessor) {
    std::ifstream file(ProgramPath().c_str(), std::ios::binary);
    ASSERT_TRUE(file) << "cannot read the program";
    // The whole file is read into memory before any header offset is followed.
    const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 0x40u);
    // Assembles length bytes least significant first; bytes.at throws if an offset runs past the
    // file.
    const auto little = [&](std::size_t at, int length) {
        std::uint32_t value = 0;
        for (int i = length - 1; i >= 0; --i) {
            value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
        }
        return value;
    };
    // The 4-byte value at 0x3C gives the offset of the PE signature.
    const std::size_t header = little(0x3C, 4);
    // Ensures the two-byte subsystem field at header + 24 + 68 lies inside the file before it is
    // read.
    ASSERT_LT(header + 24 + 70, bytes.size());
    ASSERT_EQ(little(header, 4), 0x4550u) << "PE signature";
    // The machine field follows the 4-byte signature.
    EXPECT_EQ(little(header + 4, 2),
              static_cast<std::uint32_t>(Is64Bit ? IMAGE_FILE_MACHINE_AMD64 : IMAGE_FILE_MACHINE_I386));
    // The optional header's subsystem: a GUI program opens no console when started.
    EXPECT_EQ(little(header + 24 + 68, 2), static_cast<std::uint32_t>(IMAGE_SUBSYSTEM_WINDOWS_GUI));
}
