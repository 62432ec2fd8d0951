// The sound library below SDL reports every missing device straight to standard error; this
// hands those reports to the console log, where they are diagnostics like any other line.
#pragma once

namespace Brenso::Audio {

class AudioLibraryLog {
public:
    // Installs the hand-over once; later calls do nothing. Without the library's headers at build
    // time its reports stay on standard error.
    static void Route();
};

} // namespace Brenso::Audio
