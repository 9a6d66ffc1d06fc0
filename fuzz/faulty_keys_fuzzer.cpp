// The whole program on a stream of keys while one file operation fails, chosen by the first
// byte: whatever the keys were doing then (saving, opening, writing the setup, printing, reading
// the setup at start), the failure is met inside the program and every rule still holds. The
// first byte also chooses how LIST1.QLM stands in its folder, so that saves take each way of
// writing: a file of its own (0-39), a file with a second hard link (40-79), or a symbolic link
// to the file, with LPT1.PRN a link too (80-255). Afterwards every list file in the folder is
// whole, the old list or one that Save wrote, the links are as they were, and no new file or
// copy of old contents is left.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "fuzz_keys.h"
#include "support/fixtures.h"

namespace {

namespace fs = std::filesystem;

enum class Shape { Alone, HardLinked, BehindALink };

const std::string kOther = "OTHER.NAM";  // the second name, or what the links lead to
const std::string kPrintout = "PRINTOUT.NAM";

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// 99 records of a double quote, 70 bytes, a double quote and 13 10: what Save writes from
// lines of 70 characters, which are all this run can hold.
bool IsWholeList(const std::string& bytes) {
    constexpr std::size_t kRecord = 74;
    if (bytes.size() != 99 * kRecord) return false;
    for (std::size_t at = 0; at < bytes.size(); at += kRecord) {
        if (bytes[at] != '"' || bytes[at + 71] != '"' || bytes.compare(at + 72, 2, "\r\n") != 0)
            return false;
    }
    return true;
}

void Arrange(const fs::path& folder, Shape shape) {
    if (shape == Shape::HardLinked) fs::create_hard_link(folder / "LIST1.QLM", folder / kOther);
    if (shape == Shape::BehindALink) {
        fs::rename(folder / "LIST1.QLM", folder / kOther);
        fs::create_symlink(kOther, folder / "LIST1.QLM");
        std::ofstream(folder / kPrintout, std::ios::binary);
        fs::create_symlink(kPrintout, folder / "LPT1.PRN");
    }
}

[[noreturn]] void Broken(const std::string& what) {
    throw std::logic_error("after the run: " + what);
}

bool EndsWith(const std::string& name, const std::string& end) {
    return name.size() >= end.size() &&
           name.compare(name.size() - end.size(), end.size(), end) == 0;
}

// A new file not yet renamed (".LIST1.QLM.x7Gq2A") or a copy of old contents ("LIST1.QLM~",
// "LIST1.QLM~2"); the keys may well name a list ".A" or "LIST1~".
bool IsLeftOver(const std::string& name) {
    if (name.front() == '.' && !EndsWith(name, ".QLM")) return true;
    const std::size_t tilde = name.rfind('~');
    return tilde != std::string::npos &&
           name.find_first_not_of("0123456789", tilde + 1) == std::string::npos;
}

void CheckWhatIsLeft(const fs::path& folder, Shape shape) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (IsLeftOver(name)) Broken(name + " was left behind");
        const bool listFile = EndsWith(name, ".QLM");
        if ((listFile || name == kOther) && !IsWholeList(ReadFile(entry.path())))
            Broken(name + " is not a whole list");
    }
    if (shape == Shape::HardLinked && !(fs::hard_link_count(folder / "LIST1.QLM") == 2 &&
                                        fs::equivalent(folder / "LIST1.QLM", folder / kOther)))
        Broken("LIST1.QLM lost its second name");
    if (shape == Shape::BehindALink && !(fs::is_symlink(fs::symlink_status(folder / "LIST1.QLM")) &&
                                         fs::is_symlink(fs::symlink_status(folder / "LPT1.PRN"))))
        Broken("a link was replaced");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const std::string kList = [] {
        quilm::ListStore lines;
        for (int k = 1; k <= quilm::kListLines; ++k) lines[k] = std::string(70, 'a' + k % 26);
        return quilm::test::ListFileBytes(lines);
    }();
    const long failOperation = data[0] % 40;  // 0: none
    const Shape shape = data[0] < 40   ? Shape::Alone
                        : data[0] < 80 ? Shape::HardLinked
                                       : Shape::BehindALink;
    quilm::fuzz::RunProgramOnKeys(
        quilm::fuzz::KeysFromBytes(data + 1, size - 1), {{"LIST1.QLM", kList}}, failOperation,
        [shape](const fs::path& folder) { Arrange(folder, shape); },
        [shape](const fs::path& folder) { CheckWhatIsLeft(folder, shape); });
    return 0;
}
