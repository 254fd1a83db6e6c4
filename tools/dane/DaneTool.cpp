/*
 * Implements the dane command-line tool: RunDaneTool picks a command from the first argument and
 * hands the whole argument list to Pack, List or Extract, which each check their own argument
 * count. Pack parses each NAME=FILE[:LEVEL] with ParseEntry, loads the file into a new item of a
 * TDane store and writes the store as an asset container. List and Extract read such a container
 * back. Every failure is thrown as an exception and turned into a message on err with status 1 at
 * a single catch.
 */
#include "tools/dane/DaneTool.h"

#include "Dane/AssetContainer.h"
#include "Dane/Dane.h"
#include "platform/core/Exception.h"
#include "platform/core/FileStream.h"
#include "platform/core/MemoryStream.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iomanip>
#include <iostream>

namespace {

const char* const Usage = "usage:\n"
                          "  dane pack OUT NAME=FILE[:LEVEL] ...   (LEVEL: none, fastest, default, max)\n"
                          "  dane list FILE\n"
                          "  dane extract FILE NAME [OUT]\n"
                          "  dane --help | --version\n";

struct PackEntry {
    std::string name;
    std::string path;
    TCompressionLevel level = TCompressionLevel::clDefault;
};

// The colon of a Windows drive ("C:\\art\\a.png") is part of the path, not the start of a level.
bool IsDriveColon(const std::string& path, std::size_t colon) {
    return colon == 1 && std::isalpha(static_cast<unsigned char>(path[0])) && path.size() > 2 &&
           (path[2] == '\\' || path[2] == '/');
}

// Splits at the first '=', so NAME cannot contain '=' but FILE can; both must be non-empty. A
// level is taken from the last colon unless that colon is a drive colon. For example,
// "logo=C:\\art\\a.png:max" gives path "C:\\art\\a.png" and level max, while "logo=C:\\art\\a.png"
// keeps the default level.
PackEntry ParseEntry(const std::string& argument) {
    const auto equals = argument.find('=');
    if (equals == std::string::npos || equals == 0 || equals + 1 == argument.size())
        throw Exception("expected NAME=FILE[:LEVEL], got \"" + argument + "\"");
    PackEntry entry;
    entry.name = argument.substr(0, equals);
    entry.path = argument.substr(equals + 1);
    const auto colon = entry.path.rfind(':');
    if (colon != std::string::npos && !IsDriveColon(entry.path, colon)) {
        const std::string level = entry.path.substr(colon + 1);
        const std::pair<const char*, TCompressionLevel> levels[] = {{"none", TCompressionLevel::clNone},
                                                                    {"fastest", TCompressionLevel::clFastest},
                                                                    {"default", TCompressionLevel::clDefault},
                                                                    {"max", TCompressionLevel::clMax}};
        bool known = false;
        for (const auto& [word, value] : levels) {
            if (level == word) {
                entry.level = value;
                known = true;
            }
        }
        // Any other colon suffix is rejected rather than kept in the path, so a FILE containing a
        // colon needs an explicit level after it, as in "a=dir:x:default".
        if (!known)
            throw Exception("unknown compression level \"" + level + "\" (none, fastest, default, max)");
        entry.path.resize(colon);
    }
    return entry;
}

// The file's name without its folders, by the system's rules: Windows separates folders with '\\' too.
std::string BaseName(const std::string& path) {
    // Goes through u8string so the bytes reach the path unchanged; filename() is empty when the
    // path ends in a separator.
    const std::u8string name =
        std::filesystem::path(std::u8string(path.begin(), path.end())).filename().u8string();
    return std::string(name.begin(), name.end());
}

// arguments[1] is OUT and entries start at arguments[2]; with no entries an empty store is still
// written. Items are added in argument order, and a bad entry throws before OUT is written.
void Pack(const std::vector<std::string>& arguments) {
    if (arguments.size() < 2)
        throw Exception(Usage);
    TDane store(nullptr);
    store.SetName("Grafika");
    for (std::size_t i = 2; i < arguments.size(); ++i) {
        const PackEntry entry = ParseEntry(arguments[i]);
        TMemoryStream bytes;
        bytes.LoadFromFile(entry.path);
        auto* item = static_cast<TDaneItem*>(store.StoredItems().Add());
        item->SetName(entry.name);
        // Loading compressed first records the file's length in FileSize for every level.
        item->SetCompression(TCompressionLevel::clDefault);
        item->LoadContent(&bytes);
        item->SetCompression(entry.level);
        store.BeginLoading();
        item->SetFileName(BaseName(entry.path));
        store.Loaded();
    }
    TMemoryStream container;
    WriteAssetContainer(store, container);
    container.SaveToFile(arguments[1]);
}

void List(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 2)
        throw Exception(Usage);
    TDane store(nullptr);
    ReadAssetContainerFile(arguments[1], store);
    // Widths are minimums, so a longer name widens its row instead of being cut.
    out << std::left << std::setw(6) << "index" << std::setw(16) << "Name" << std::setw(16) << "FileName"
        << std::setw(12) << "Compression" << std::right << std::setw(10) << "FileSize" << std::setw(10)
        << "Size" << std::setw(10) << "Ratio" << '\n';
    for (int i = 0; i < store.StoredItems().Count(); ++i) {
        const TDaneItem* item = store.StoredItems().Items(i);
        out << std::left << std::setw(6) << i << std::setw(16) << item->Name() << std::setw(16)
            << item->FileName() << std::setw(12) << CompressionLevelName(item->Compression()) << std::right
            << std::setw(10) << item->FileSize() << std::setw(10) << item->Size() << std::setw(10)
            << item->Ratio() << '\n';
    }
    // The summary uses the store's own totals, not sums computed here.
    out << store.StoredItems().Count() << " items; OriginalSize " << store.OriginalSize() << ", Size "
        << store.Size() << ", Ratio " << store.Ratio() << '\n';
}

// arguments[2] is the item name and the optional arguments[3] the output file; without it the raw
// content goes to out, which must accept binary bytes.
void Extract(const std::vector<std::string>& arguments, std::ostream& out) {
    if (arguments.size() != 3 && arguments.size() != 4)
        throw Exception(Usage);
    TDane store(nullptr);
    ReadAssetContainerFile(arguments[1], store);
    TDaneItem* item = store.ItemByName(arguments[2]);
    if (item == nullptr)
        throw Exception("no item named \"" + arguments[2] + "\"");
    TStream& content = item->ExtractStream();
    if (arguments.size() == 4) {
        TMemoryStream copy;
        copy.CopyFrom(content, 0);
        copy.SaveToFile(arguments[3]);
        return;
    }
    auto& bytes = static_cast<TMemoryStream&>(content);
    out.write(reinterpret_cast<const char*>(bytes.Memory()), bytes.Size());
    out.flush();
    // Checked after the flush so a failed write, such as a closed pipe, still gives status 1.
    if (!out)
        throw Exception("cannot write to standard output");
}

} // namespace

// --help and --version count only as the sole argument; anything else unrecognised, including no
// arguments, reports the usage on err with status 1.
int RunDaneTool(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
    try {
        if (arguments.empty())
            throw Exception(Usage);
        const std::string& command = arguments[0];
        if (arguments.size() == 1 && command == "--help") {
            out << Usage;
            return 0;
        }
        if (arguments.size() == 1 && command == "--version") {
            out << "dane " << TIKMER_VERSION << '\n';
            return 0;
        }
        if (command == "pack")
            Pack(arguments);
        else if (command == "list")
            List(arguments, out);
        else if (command == "extract")
            Extract(arguments, out);
        else
            throw Exception(Usage);
        return 0;
    } catch (const std::exception& error) {
        err << "dane: " << error.what() << '\n';
        return 1;
    }
}
