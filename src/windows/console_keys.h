// Key events of the Windows console turned into the key texts of console/keys.h: the same texts
// a Linux terminal gives, with the PC's own forms where the console reports more (Alt+letter).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace quilm {

class ConsoleKeyTranslator {
  public:
    // The key texts of one event: none for a release or a lone Shift, Ctrl or Alt; several for
    // an event that stands for repeated presses.
    std::vector<std::string> KeyTexts(const KEY_EVENT_RECORD& event);

  private:
    std::string KeyText(const KEY_EVENT_RECORD& event);
    std::string CharacterText(char16_t character);

    // The first half of a character beyond the Basic Multilingual Plane, until its second.
    char16_t highSurrogate_ = 0;
};

}  // namespace quilm
