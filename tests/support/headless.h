// Runs the program headless: the same code on the virtual screen, keys given by the test,
// files in a fresh directory. Two ways in:
//  - TestProgram: the state and console for calling one routine directly with scripted keys;
//  - Headless: the whole program on its own thread; Press() hands it keys and returns once it
//    waits for the next one, so a test reads the screen at every step.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "console/console.h"
#include "loop/startup.h"
#include "shell/program.h"
#include "support/printers.h"
#include "support/scripted_keyboard.h"
#include "support/temp_directory.h"

namespace quilm::test {

// The characters of a screen row as UTF-8, for readable comparisons.
std::string RowUtf8(const Screen& screen, int row);
// Columns first..last (from 1) of a row as UTF-8.
std::string CellsUtf8(const Screen& screen, int row, int first, int last);

class TestProgram {
  public:
    // `printerFile` is the printer port's device file in `directory`.
    explicit TestProgram(const std::filesystem::path& printerFile = "LPT1.PRN");

    TempDirectory directory;
    Screen screen;
    ScriptedKeyboard keyboard;
    FixedClock clock;
    FileServices files;
    PrinterPort printer;
    Program program;

    ProgramState& state() { return program.state; }
    void Keys(const std::vector<std::string>& keys) { keyboard.Add(keys); }
};

enum class StartAt {
    MainScreen,   // straight into the main loop with the built-in defaults
    TitleScreen,  // the whole start-up
};

class Headless {
  public:
    explicit Headless(StartAt start = StartAt::MainScreen, StartRequest request = {},
                      const std::filesystem::path& printerFile = "LPT1.PRN");
    ~Headless();
    Headless(const Headless&) = delete;
    Headless& operator=(const Headless&) = delete;

    // Starts the program if it has not started, gives it the keys and waits until it has used
    // them all and waits for another, or has ended. Rethrows what the program threw.
    void Press(const std::vector<std::string>& keys);
    void Press(const std::string& key) { Press(std::vector<std::string>{key}); }
    // Starts the program and waits for its first wait for a key.
    void Begin() { Press(std::vector<std::string>{}); }
    void Type(const std::string& text) { Press(Typed(text)); }

    bool Ended();  // Quit was answered with yes
    const Screen& screen() const { return screen_; }
    ProgramState& state() { return program_.state; }
    Program& program() { return program_; }
    TempDirectory& directory() { return directory_; }
    // What start-up is asked; it may change until the program starts.
    StartRequest& request() { return request_; }
    FileServices& files() { return files_; }
    FixedClock& clock() { return clock_; }
    std::string Row(int row) const { return RowUtf8(screen_, row); }
    const Cell& At(int row, int column) const { return screen_.At(row, column); }

  private:
    class HandOverKeyboard;
    void Start();

    StartAt start_;
    StartRequest request_;
    TempDirectory directory_;
    Screen screen_;
    FixedClock clock_;
    FileServices files_;
    PrinterPort printer_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> keys_;
    bool waiting_ = false;
    bool finished_ = false;
    bool closing_ = false;
    std::exception_ptr failure_;
    std::unique_ptr<Keyboard> keyboard_;
    Program program_;
    std::thread thread_;
};

}  // namespace quilm::test
