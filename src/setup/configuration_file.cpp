// Reading and writing the one line of "QUILM.CFG".
#include "setup/configuration_file.h"

#include <array>
#include <system_error>

#include "console/path_text.h"
#include "console/record_file.h"
#include "shell/program.h"

namespace quilm {
namespace {

// One entry ties a member of Configuration to its limit. ReadValues and WriteValues walk the same
// table, so the order in the file cannot differ between reading and writing.
struct ColourSlot {
    Colour Configuration::*value;
    int bound;  // the applied colour must lie below it
};

// The 14 numbers in file order.
constexpr std::array<ColourSlot, 14> kColourSlots = {{
    {&Configuration::MainTextFg, kForegroundColours},
    {&Configuration::MainTextBg, kBackgroundColours},
    {&Configuration::TitleTextFg, kForegroundColours},
    {&Configuration::MenuTextFg, kForegroundColours},
    {&Configuration::TitleMenuBg, kBackgroundColours},
    {&Configuration::CursorFg, kForegroundColours},
    {&Configuration::CursorBg, kBackgroundColours},
    {&Configuration::WarningTextFg, kForegroundColours},
    {&Configuration::WarningBg, kBackgroundColours},
    {&Configuration::InfoTextFg, kForegroundColours},
    {&Configuration::InfoBg, kBackgroundColours},
    {&Configuration::BorderFg, kForegroundColours},
    {&Configuration::BorderBg, kBackgroundColours},
    {&Configuration::MainTextFgLow, kForegroundColours},
}};

// The 4 texts in file order.
constexpr std::array<Text Configuration::*, 4> kTextSlots = {
    &Configuration::DataPath,
    &Configuration::DefaultName,
    &Configuration::DoubleSpacing,
    &Configuration::DateTimeHeading,
};

// Every screen draws with these colours, so one that cannot be shown makes the file unusable.
bool IsShowable(const NumberField& field, int bound) {
    // The range test comes first: a huge number has no whole colour to convert to.
    if (!field.isNumeral || !(field.value > -1 && field.value < bound)) return false;
    // The value is tested again after rounding. With a bound of 16, 15.4 becomes 15 and passes,
    // while 15.5 becomes 16 and fails. Below zero, -0.5 goes to the even 0 and passes, but -0.6
    // becomes -1 and fails.
    const int applied = Colour(field.value);
    return applied >= 0 && applied < bound;
}

// Fills a local Configuration, so an exception halfway through discards the values read so far and
// no caller sees a mixture.
Configuration ReadValues(RecordFile& file) {
    Configuration values;
    for (const ColourSlot& slot : kColourSlots) {
        const NumberField field = file.ReadNumberField();
        if (!IsShowable(field, slot.bound)) {
            throw FileFailure("QUILM.CFG: a colour that no screen can show");
        }
        // The number is kept as read, not rounded: 7.4 stays 7.4 and is written back that way by
        // WriteValues.
        values.*slot.value = field.value;
    }
    for (Text Configuration::*slot : kTextSlots) values.*slot = file.ReadStringField();
    return values;
}

// A separator follows each of the 14 numbers and stands before each text but the first, which
// gives 17 separators between 18 values and none at the end of the record.
void WriteValues(RecordFile& file, const Configuration& values) {
    for (const ColourSlot& slot : kColourSlots) {
        file.WriteNumber((values.*slot.value).Value());
        file.WriteSeparator();
    }
    for (std::size_t i = 0; i < kTextSlots.size(); ++i) {
        if (i > 0) file.WriteSeparator();
        file.WriteString(values.*kTextSlots[i]);
    }
    file.EndRecord();
}

}  // namespace

std::filesystem::path UserConfigurationFile(std::string_view xdgConfigHome,
                                            const std::filesystem::path& home) {
    const std::filesystem::path configHome = PathOfUtf8(xdgConfigHome);
    // An empty path is not absolute, so an unset variable falls through to `home` just as a
    // relative one does.
    if (configHome.is_absolute()) return configHome / "quilm" / kConfigurationFileName;
    if (home.empty()) return {};
    return home / ".config" / "quilm" / kConfigurationFileName;
}

std::filesystem::path ChooseConfigurationFile(const FileServices& files,
                                              const std::filesystem::path& userFile) {
    const auto isThere = [&](const std::filesystem::path& name) {
        std::error_code error;
        // symlink_status looks at the link itself, so a link whose target is gone still counts as
        // there. The error code keeps a failed lookup from throwing.
        return std::filesystem::exists(std::filesystem::symlink_status(files.Resolve(name), error));
    };
    // The user's file is chosen only when it already exists. With no file in either place the
    // plain name is returned, and a later save creates that one.
    if (isThere(kConfigurationFileName) || userFile.empty() || !isThere(userFile)) {
        return kConfigurationFileName;
    }
    return userFile;
}

std::optional<Configuration> ReadConfigurationValues(FileServices& files,
                                                     const std::filesystem::path& name,
                                                     const std::function<void()>& opened) {
    // A failure anywhere closes the file: every RecordFile call that fails abandons it, and
    // so does ~RecordFile.
    RecordFile file(files);
    // A missing file returns before `opened` runs and is not an error; failures after this point
    // throw.
    if (!file.OpenInputIfThere(name)) return std::nullopt;
    if (opened) opened();
    const Configuration values = ReadValues(file);
    // The values are handed out only once the close has succeeded; a failure here throws like a
    // failed read.
    file.CloseFile();
    return values;
}

Configuration ReadConfigurationOrDefaults(FileServices& files,
                                          const std::filesystem::path& userFile) {
    // Prepared before the try because two paths need them: value_or for a missing file and the
    // handler for an unreadable one.
    Configuration defaults;
    SetConfigurationDefaults(defaults);
    try {
        return ReadConfigurationValues(files, ChooseConfigurationFile(files, userFile))
            .value_or(defaults);
    } catch (const FileFailure&) {
        return defaults;
    }
}

bool ReadConfigurationFile(Program& program, const std::function<void()>& opened) {
    const std::optional<Configuration> values =
        ReadConfigurationValues(program.console.files, program.state.ConfigurationFile, opened);
    // Reached only after a complete read, since an exception leaves the function above. The
    // configuration is therefore replaced as a whole or not at all.
    if (values) program.config() = *values;
    return values.has_value();
}

// The values are a parameter rather than program.config() because the setup screen saves a
// configuration that also takes in its session.
void WriteConfigurationFile(Program& program, const Configuration& values,
                            const std::function<void()>& opened) {
    // As for reading: a failure leaves the old file whole and no temporary file behind.
    RecordFile file(program.console.files);
    file.OpenOutput(program.state.ConfigurationFile);
    if (opened) opened();
    WriteValues(file, values);
    // An exception from `opened` or from a write skips this close, and the destructor then
    // abandons the output.
    file.CloseFile();
}

}  // namespace quilm
