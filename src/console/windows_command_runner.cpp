// Running a print command on Windows: cmd.exe /c in a job object of its own, so that on a
// time-out or a stop the command and everything it started are killed as a whole. The input
// goes through a pipe from a thread of its own, since a Windows pipe cannot be written to
// without blocking; the program's thread waits in short slices meanwhile.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <thread>

#include "console/command_runner.h"
#include "console/windows_utf16.h"

namespace quilm {
namespace {

using SteadyClock = std::chrono::steady_clock;

// No wait lasts longer, so that `betweenWaits` is called often enough to notice a stop.
constexpr DWORD kLongestWaitMs = 50;

class Handle {
  public:
    Handle() = default;
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    HANDLE Get() const { return handle_; }
    HANDLE* Out() { return &handle_; }
    bool Valid() const { return handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE; }
    void Close() noexcept {
        if (Valid()) ::CloseHandle(handle_);
        handle_ = nullptr;
    }

  private:
    HANDLE handle_ = nullptr;
};

// The command as cmd.exe /c takes it: /s keeps the quotes around it as they are.
std::wstring ShellCommandLine(const std::string& command) {
    const wchar_t* comspec = ::_wgetenv(L"ComSpec");
    const std::wstring shell = comspec != nullptr && *comspec != L'\0' ? comspec : L"cmd.exe";
    return L"\"" + shell + L"\" /d /s /c \"" + WideOf(command) + L"\"";
}

// A job whose processes all die when it is closed, which every way out of a run does.
HANDLE KillingJob() {
    const HANDLE job = ::CreateJobObjectW(nullptr, nullptr);
    if (job == nullptr) return nullptr;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    ::SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    return job;
}

// Writes all of the input, then closes the pipe: the command sees the end of its input.
class InputWriter {
  public:
    InputWriter(HANDLE pipe, std::string_view input)
        : pipe_(pipe), thread_([this, input] { Run(input); }) {}
    ~InputWriter() { thread_.join(); }
    InputWriter(const InputWriter&) = delete;
    InputWriter& operator=(const InputWriter&) = delete;

    bool Finished() const { return finished_; }
    bool AllTaken() const { return allTaken_; }

  private:
    void Run(std::string_view input) {
        while (!input.empty()) {
            const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(input.size(), 65536));
            DWORD written = 0;
            if (::WriteFile(pipe_.Get(), input.data(), chunk, &written, nullptr) == 0) break;
            input.remove_prefix(written);
        }
        allTaken_ = input.empty();
        pipe_.Close();
        finished_ = true;
    }

    Handle pipe_;
    std::atomic<bool> finished_{false};
    std::atomic<bool> allTaken_{false};
    std::thread thread_;
};

// The command's standard error, read by a thread of its own until every writer has closed it;
// its first line, up to 200 bytes, is the reason a failed run gives.
class ErrorReader {
  public:
    explicit ErrorReader(HANDLE pipe) : pipe_(pipe), thread_([this] { Run(); }) {}
    ~ErrorReader() {
        if (thread_.joinable()) thread_.join();
    }
    ErrorReader(const ErrorReader&) = delete;
    ErrorReader& operator=(const ErrorReader&) = delete;

    // Waits for the last writer to close the pipe, which the job's end makes sure of.
    std::string Line() {
        if (thread_.joinable()) thread_.join();
        std::string line = said_.substr(0, said_.find_first_of("\r\n"));
        while (!line.empty() && line.back() == ' ') line.pop_back();
        return line;
    }

  private:
    static constexpr std::size_t kLongest = 200;

    void Run() {
        char buffer[512];
        DWORD got = 0;
        while (::ReadFile(pipe_.Get(), buffer, sizeof buffer, &got, nullptr) != 0 && got > 0) {
            said_.append(buffer,
                         std::min<std::size_t>(got, kLongest - std::min(kLongest, said_.size())));
        }
    }

    Handle pipe_;
    std::string said_;
    std::thread thread_;
};

std::string FailureReason(const std::string& errorLine, DWORD status) {
    if (!errorLine.empty()) return errorLine;
    return "exited with status " + std::to_string(status);
}

std::string DurationText(std::chrono::milliseconds time) {
    if (time.count() % 1000 == 0) return std::to_string(time.count() / 1000) + " s";
    return std::to_string(time.count()) + " ms";
}

// One short wait for the process to end; false once the deadline has passed.
bool WaitBriefly(HANDLE process, SteadyClock::time_point deadline,
                 const std::function<void()>& betweenWaits) {
    if (betweenWaits) betweenWaits();
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - SteadyClock::now());
    if (left.count() <= 0) return false;
    ::WaitForSingleObject(process, std::min(static_cast<DWORD>(left.count()), kLongestWaitMs));
    return true;
}

struct JobKill {
    HANDLE job;
    ~JobKill() { ::TerminateJobObject(job, 1); }
};

bool HasEnded(HANDLE process) {
    return ::WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
}

// A pipe whose one end the command inherits and whose other end stays the program's own.
bool MakePipe(Handle& readEnd, Handle& writeEnd, bool commandReads) {
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    if (::CreatePipe(readEnd.Out(), writeEnd.Out(), &inherited, 0) == 0) return false;
    ::SetHandleInformation(commandReads ? writeEnd.Get() : readEnd.Get(), HANDLE_FLAG_INHERIT, 0);
    return true;
}

}  // namespace

CommandResult ShellCommandRunner::RunWithInput(const std::string& command, std::string_view input) {
    const auto deadline = SteadyClock::now() + timeout_;
    const CommandResult timedOut{CommandOutcome::TimedOut,
                                 "timed out after " + DurationText(timeout_)};
    Handle inputRead, inputWrite, errorRead, errorWrite;
    if (!MakePipe(inputRead, inputWrite, true) || !MakePipe(errorRead, errorWrite, false))
        return {CommandOutcome::NotStarted, "no pipe for the command"};
    // What the command writes on its standard output is thrown away.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    Handle discard(::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 &inherited, OPEN_EXISTING, 0, nullptr));
    Handle job(KillingJob());
    if (!job.Valid() || !discard.Valid())
        return {CommandOutcome::NotStarted, "no job object for the command"};

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = inputRead.Get();
    startup.hStdOutput = discard.Get();
    startup.hStdError = errorWrite.Get();
    PROCESS_INFORMATION started{};
    std::wstring commandLine = ShellCommandLine(command);
    // Suspended until it is in the job, so nothing it starts can escape the kill.
    if (::CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, TRUE,
                         CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr, nullptr, &startup,
                         &started) == 0) {
        return {CommandOutcome::NotStarted, "cmd.exe could not be started"};
    }
    const Handle process(started.hProcess);
    const Handle thread(started.hThread);
    inputRead.Close();
    errorWrite.Close();
    if (::AssignProcessToJobObject(job.Get(), process.Get()) == 0) {
        ::TerminateProcess(process.Get(), 1);
        return {CommandOutcome::NotStarted, "the command could not be put in a job"};
    }
    ::ResumeThread(thread.Get());

    ErrorReader errors(*errorRead.Out());
    *errorRead.Out() = nullptr;
    InputWriter writer(*inputWrite.Out(), input);
    *inputWrite.Out() = nullptr;
    // Declared after the threads, so on every way out (a time-out, a throw from `betweenWaits`)
    // the job is killed before they are joined, which ends their last read and write.
    const JobKill kill{job.Get()};
    bool inTime = true;
    while (inTime && !HasEnded(process.Get()))
        inTime = WaitBriefly(process.Get(), deadline, betweenWaits_);
    if (!inTime) return timedOut;
    DWORD status = 1;
    ::GetExitCodeProcess(process.Get(), &status);
    // Anything the command left running goes with it, so neither thread is kept waiting.
    ::TerminateJobObject(job.Get(), 1);
    while (!writer.Finished()) ::Sleep(1);
    if (status != 0) return {CommandOutcome::Failed, FailureReason(errors.Line(), status)};
    if (writer.AllTaken()) return {CommandOutcome::Done, ""};
    const std::string said = errors.Line();
    return {CommandOutcome::InputNotTaken,
            said.empty() ? "ended before it had read all of its input" : said};
}

ShellCommandRunner::ShellCommandRunner(std::chrono::milliseconds timeout,
                                       std::function<void()> betweenWaits)
    : timeout_(timeout), betweenWaits_(std::move(betweenWaits)) {}

}  // namespace quilm
