// A print command for the runner's tests, whatever cmd.exe a system has: what it does is the
// first argument.
//   take FILE   reads all of its input into FILE
//   fail N      reads all of its input, then exits with status N
//   complain    says "paper jam" on standard error and exits with status 1
//   early       exits at once, its input unread
//   hang FILE   writes its process id to FILE, then sleeps for a minute
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv) {
    const std::string task = argc > 1 ? argv[1] : "";
    ::_setmode(::_fileno(stdin), _O_BINARY);
    if (task == "early") return 0;
    if (task == "complain") {
        std::fputs("paper jam\r\nand more\r\n", stderr);
        return 1;
    }
    if (task == "hang" && argc > 2) {
        std::ofstream(argv[2]) << ::GetCurrentProcessId();
        ::Sleep(60000);
        return 0;
    }
    const std::string input{std::istreambuf_iterator<char>(std::cin), {}};
    if (task == "take" && argc > 2) {
        std::ofstream(argv[2], std::ios::binary) << input;
        return 0;
    }
    return task == "fail" && argc > 2 ? std::atoi(argv[2]) : 2;
}
