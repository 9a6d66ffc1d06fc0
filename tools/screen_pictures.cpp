// Writes SVG pictures of the program's own screens (title, main, help, setup) into a folder,
// by running the whole program on the virtual screen with a scripted keyboard.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/cp437.h"
#include "console/keys.h"
#include "loop/startup.h"
#include "shell/program.h"
#include "svg_screen.h"

namespace quilm::pictures {
namespace {

namespace fs = std::filesystem;

bool IsMainScreen(const Screen& screen) {
    return screen.RowText(23).starts_with("  New  Open");
}

bool ShowsText(const Screen& screen, const std::string& text) {
    for (int row = 1; row <= kScreenRows; ++row) {
        if (screen.RowText(row).find(text) != std::string::npos) return true;
    }
    return false;
}

// A picture to take when the program next waits for a key, if the screen is the one expected:
// a screen not built yet is skipped, so the pictures show only what the program has.
struct Picture {
    std::string name;
    std::string title;
    std::function<bool(const Screen&)> expected;
};

using Step = std::variant<Picture, std::string>;  // a picture or a key

std::vector<std::string> TypedKeys(const std::string& text) {
    std::vector<std::string> keys;
    for (const char c : text) keys.emplace_back(1, c);
    return keys;
}

// Sample lines, typed through the Edit command as a user would.
const std::vector<std::string> kSampleLines = {
    "Buy milk, eggs and flour",
    "Call the plumber about the kitchen tap",
    "Return the library books (due Friday)",
    "Renew the car insurance before the 31st",
    "",
    "Garden:",
    "  - tomatoes along the south fence",
    "  - a bench under the apple tree",
};

std::vector<Step> Script() {
    std::vector<Step> steps;
    steps.emplace_back(
        Picture{"title", "Title screen", [](const Screen& s) { return !IsMainScreen(s); }});
    steps.emplace_back(key::Enter);
    for (const std::string& line : kSampleLines) {
        if (!line.empty()) {
            steps.emplace_back("e");
            for (const std::string& k : TypedKeys(line)) steps.emplace_back(k);
            steps.emplace_back(key::Enter);
        }
        steps.emplace_back(key::Down);
    }
    for (int i = 0; i < 5; ++i) steps.emplace_back(key::Up);
    steps.emplace_back(Picture{"main", "Main screen", IsMainScreen});
    steps.emplace_back(key::F1);
    steps.emplace_back(Picture{"help", "Help screen", [](const Screen& s) {
                                   return ShowsText(s, " HELP ") && !IsMainScreen(s);
                               }});
    steps.emplace_back(key::Esc);
    steps.emplace_back("t");
    steps.emplace_back(Picture{"setup", "Setup screen",
                               [](const Screen& s) { return ShowsText(s, "SYSTEM SETUP"); }});
    return steps;
}

// Plays the script: takes each picture when the program waits, then hands it the next key.
class ScriptKeyboard final : public Keyboard {
  public:
    ScriptKeyboard(const Screen& screen, fs::path folder)
        : screen_(screen), folder_(std::move(folder)) {}

    std::string PollKey() override {
        while (next_ < steps_.size()) {
            const Step& step = steps_[next_++];
            if (const auto* key = std::get_if<std::string>(&step)) return *key;
            Take(std::get<Picture>(step));
        }
        throw InputEnded();
    }

    int Written() const { return written_; }

  private:
    void Take(const Picture& picture) {
        if (!picture.expected(screen_)) {
            std::cout << "skipped " << picture.name << ": that screen is not built yet\n";
            return;
        }
        const fs::path file = folder_ / (picture.name + ".svg");
        std::ofstream(file, std::ios::binary) << ScreenToSvg(screen_, picture.title);
        std::cout << "wrote " << file.string() << "\n";
        ++written_;
    }

    const Screen& screen_;
    fs::path folder_;
    std::vector<Step> steps_ = Script();
    std::size_t next_ = 0;
    int written_ = 0;
};

// The program reads and writes its files in a folder of its own, never the caller's.
fs::path FreshWorkingDirectory() {
    fs::path directory =
        fs::temp_directory_path() / ("quilm-pictures-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    return directory;
}

}  // namespace
}  // namespace quilm::pictures

int main(int argc, char** argv) {
    using namespace quilm;
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::cerr << "usage: quilm_pictures OUTPUT-FOLDER\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[1]);
    fs::create_directories(folder);
    const fs::path work = pictures::FreshWorkingDirectory();

    Screen screen;
    pictures::ScriptKeyboard keyboard(screen, folder);
    SystemClock clock;
    FileServices files(work);
    PrinterPort printer(files);
    Program program{Console{screen, keyboard, clock, files, printer}, ProgramState{}};
    try {
        RunProgram(program);
    } catch (const InputEnded&) {
    }
    fs::remove_all(work);
    return keyboard.Written() > 0 ? 0 : 1;
}
