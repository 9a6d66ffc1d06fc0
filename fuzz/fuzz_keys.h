// What the fuzz targets share: fuzz bytes as key presses, the whole program run headless on
// them, and the check that ends a run when a property fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quilm::fuzz {

// When `holds` is false: says "<target>: <what>" on stderr and aborts, which libFuzzer and the
// replay of the corpus both report as a crash with its input.
void Check(bool holds, const char* target, const std::string& what);

// Each byte is one key; a 0 byte and the byte after it make one extended key (0, scan code),
// as the keyboard reports them, except that 0, 0, n and the n bytes after them are a paste.
// A 0 at the very end is dropped.
std::vector<std::string> KeysFromBytes(const std::uint8_t* data, std::size_t size);

// The whole program, from the title screen on, in a fresh directory holding `files` (name,
// bytes), fed `keys` until they run out or Quit ends it, its state checked at every key.
// A broken rule (StateFault) or a failure that escapes a command goes on to the caller.
// With `failOperation` above 0, that file operation (counted from the start) fails.
// `arrange` is given the directory once the files are in it, and `afterwards` once the program
// has ended, to look at what it left there.
using DirectoryStep = std::function<void(const std::filesystem::path&)>;
void RunProgramOnKeys(const std::vector<std::string>& keys,
                      const std::vector<std::pair<std::string, std::string>>& files = {},
                      long failOperation = 0, const DirectoryStep& arrange = {},
                      const DirectoryStep& afterwards = {});

}  // namespace quilm::fuzz
