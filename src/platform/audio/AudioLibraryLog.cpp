/*
 * Registers a handler with ALSA, once per process, that formats each library report and writes it
 * to the engine log; in builds without BRENSO_HAVE_ALSA the call has no effect.
 */
#include "platform/audio/AudioLibraryLog.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/engine/Log.h"

#ifdef BRENSO_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

namespace Brenso::Audio {

namespace {
#ifdef BRENSO_HAVE_ALSA
void OnLibraryReport(const char* file, int line, const char* function, int error, const char* format, ...)
{
    (void)file;
    (void)line;
    (void)error;
    // vsnprintf cuts a longer message to 511 characters and still terminates it, so the size of a
    // report does not matter.
    char text[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    Engine::Log::Info(std::string("audio: ") + (function ? function : "") + ": " + text);
}
#endif
} // namespace

void AudioLibraryLog::Route()
{
    static std::once_flag once;
    std::call_once(once, [] {
#ifdef BRENSO_HAVE_ALSA
        snd_lib_error_set_handler(&OnLibraryReport);
#endif
    });
}

} // namespace Brenso::Audio
