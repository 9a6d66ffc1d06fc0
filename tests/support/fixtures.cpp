// Shared test fixtures.
#include "support/fixtures.h"

#include "console/keys.h"

namespace quilm::test {

// Builds the lists, file bytes and key runs that suites feed in or compare with. Lines made from a
// prefix or handed to ListOf pass through FitTo at 70, whereas Record wraps its line as given.
// NumberedRecords, ListFileBytes and RepeatedListBytes all build on Record, so the quotes and CR
// LF of the expected bytes are set in one place. WriteListRecords and StepsFailedInTurn catch
// FileFailure and hand back its text, so a test can compare it.
void SetDistinctColours(Configuration& config) {
    config.MainTextFg = 10;
    config.MainTextBg = 4;
    config.TitleTextFg = 14;
    config.MenuTextFg = 3;
    config.TitleMenuBg = 1;
    config.CursorFg = 13;
    config.CursorBg = 6;
    config.BorderFg = 12;
    config.BorderBg = 2;
    config.WarningTextFg = 11;
    config.WarningBg = 5;
    config.InfoTextFg = 9;
    config.InfoBg = 3;
    config.MainTextFgLow = 2;
}

std::string Times(int count, const std::string& piece) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

ListStore NumberedList(const std::string& prefix) {
    ListStore lines;
    for (int k = 1; k <= kListLines; ++k) lines[k] = FitTo(prefix + std::to_string(k), 70);
    return lines;
}

Text NumberedRecords(int count, const std::string& prefix) {
    Text bytes;
    for (int k = 1; k <= count; ++k) bytes += Record(FitTo(prefix + std::to_string(k), 70));
    return bytes;
}

Text Record(const Text& line) {
    return "\"" + line + "\"\r\n";
}

ListStore ListOf(const std::vector<Text>& lines) {
    ListStore list;
    // The vector counts from 0 and the list from 1, so lines[0] goes to list[1].
    for (std::size_t i = 0; i < lines.size(); ++i)
        list[static_cast<int>(i) + 1] = FitTo(lines[i], 70);
    return list;
}

Text ListFileBytes(const ListStore& lines) {
    Text bytes;
    for (int k = 1; k <= kListLines; ++k) bytes += Record(lines[k]);
    return bytes;
}

std::vector<std::string> SetupPassThenSave() {
    std::vector<std::string> keys{"t"};
    keys.insert(keys.end(), 17, key::Enter);
    keys.push_back("y");
    return keys;
}

std::string RepeatedListBytes(const Text& line) {
    return Times(kListLines, Record(line));
}

std::string WriteListRecords(RecordFile& file, const std::filesystem::path& name,
                             const Text& line) {
    try {
        file.OpenOutput(name);
        // This count has to agree with kListLines, from which RepeatedListBytes makes the bytes to
        // compare with.
        for (int n = 0; n < 99; ++n) {
            file.WriteString(line);
            file.EndRecord();
        }
        file.CloseFile();
        return "";
    } catch (const FileFailure& failure) {
        return failure.what();
    }
}

std::vector<std::string> StepsFailedInTurn(const std::function<void(long failing)>& save) {
    std::vector<std::string> steps;
    // The first save without a FileFailure ends the loop; 99 failures in a row end it too. Other
    // exceptions go on to the caller.
    for (long n = 1; n < 100; ++n) {
        try {
            save(n);
            break;
        } catch (const FileFailure& failure) {
            const std::string what = failure.what();
            // Keeps what stands before the first colon; a message without one is kept whole, as
            // find then gives npos.
            steps.push_back(what.substr(0, what.find(':')));
        }
    }
    return steps;
}

}  // namespace quilm::test
