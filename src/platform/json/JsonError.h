// The one error every strict JSON read throws: it names the file (when known) and the key path
// inside it, so a designer can find the broken value without a debugger.
#pragma once

#include <stdexcept>
#include <string>

namespace Brenso::Json {

class JsonError : public std::runtime_error {
public:
    // file may be empty (text that did not come from a file); path is like "object[3].type".
    JsonError(std::string file, std::string path, const std::string& problem);

    const std::string& File() const { return file_; }
    const std::string& Path() const { return path_; }

private:
    std::string file_;
    std::string path_;
};

} // namespace Brenso::Json
