// How each program opens the 99 lines, types at the start of a line, edits a line, saves and
// quits. Keys are what an xterm sends; every program switches the keypad to its
// application mode, so Down is ESC O B for all.
#include "bench_programs.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace quilm::bench {
namespace {

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The list as a list file, with a configuration whose data path is the working directory.
void PrepareQuilm(const std::string& directory, bool firstRun) {
    std::string list;
    for (const std::string& line : BenchmarkLines()) list += "\"" + line + "\"\r\n";
    WriteFile(directory + "/BENCH.QLM", list);
    if (firstRun) return;
    WriteFile(directory + "/QUILM.CFG",
              "15,7,15,7,0,15,0,15,2,15,3,15,7,7,\"\",\"BENCH\",\"Y\",\"Y\"\r\n");
}

// The peers keep no settings that these runs would read.
void PrepareText(const std::string& directory, bool /*firstRun*/) {
    std::string text;
    for (const std::string& line : BenchmarkLines()) text += line + "\n";
    WriteFile(directory + "/list.txt", text);
}

bool Installed(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (::access((folder + "/" + name).c_str(), X_OK) == 0) return true;
    return false;
}

const std::string kEsc = "\x1b";
const std::string kHome = "\x1bOH";

// The terminal's own palette, as the peers use; a key opens the list named in QUILM.CFG.
ProgramScript Quilm(const std::string& binary) {
    ProgramScript s;
    s.name = "quilm";
    s.argv = {binary};
    s.environment = {"QUILM_PALETTE=terminal"};
    s.windowRows = 18;
    s.titleFirst = true;
    s.toFullList = {" ", "o", "\r"};
    s.toEditField = "e";
    s.fromEditField = "\r";
    s.editBox = true;
    s.quit = {"q", "y"};
    s.edit = {"e", "n", "e", "w", "\r"};
    s.saveAndQuit = {"s", "\r", "q", "y"};
    return s;
}

// The peers open the text file with every line at hand and edit it in place.
std::vector<ProgramScript> Peers() {
    return {
        {.name = "nano",
         .argv = {"nano", "--ignorercfiles", "list.txt"},
         .windowRows = 21,
         .quit = {"\x18", "n"},
         .edit = {kHome, "n", "e", "w"},
         .saveAndQuit = {"\x0f", "\r", "\x18"}},
        // Esc is taken at once, as with the usual settings.
        {.name = "vim",
         .argv = {"vim", "-u", "NONE", "-i", "NONE", "-N", "-n", "-c",
                  "set ttimeout ttimeoutlen=20", "list.txt"},
         .windowRows = 24,
         .toEditField = "i",
         .fromEditField = kEsc,
         .quit = {":q!\r"},
         .edit = {"0", "i", "n", "e", "w", kEsc},
         .saveAndQuit = {":w\r", ":q\r"}},
        {.name = "dte",
         .argv = {"dte", "list.txt"},
         .windowRows = 22,
         .quit = {"\x11", "y"},
         .edit = {kHome, "n", "e", "w"},
         .saveAndQuit = {"\x13", "\x11"}},
        {.name = "mg",
         .argv = {"mg", "-n", "list.txt"},
         .windowRows = 23,
         .quit = {"\x18\x03", "n", "yes\r"},
         .edit = {"\x01", "n", "e", "w"},
         .saveAndQuit = {"\x18\x13", "\x18\x03"}},
    };
}

}  // namespace

std::vector<Program> ProgramsToCompare(const std::string& binary,
                                       std::vector<std::string>& missing) {
    std::vector<Program> programs = {{Quilm(binary), PrepareQuilm}};
    for (const ProgramScript& peer : Peers()) {
        if (Installed(peer.argv.front()))
            programs.push_back({peer, PrepareText});
        else
            missing.push_back(peer.name);
    }
    return programs;
}

}  // namespace quilm::bench
