// Runs a fuzz target once on every file of the directories (or files) it is given, so the seed
// corpora and the inputs of past crashes are run by the ordinary test suite.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void RunOne(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    long inputs = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path where(argv[i]);
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(where)) {
            for (const auto& entry : std::filesystem::directory_iterator(where)) {
                if (entry.is_regular_file() && entry.path().filename() != ".gitkeep") {
                    files.push_back(entry.path());
                }
            }
        } else if (std::filesystem::exists(where)) {
            files.push_back(where);
        }
        for (const auto& file : files) {
            std::cout << file.string() << std::endl;  // names the input if the run dies
            RunOne(file);
            ++inputs;
        }
    }
    std::cout << "replayed " << inputs << " inputs\n";
    return 0;
}
