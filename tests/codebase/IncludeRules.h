// Which folders may include which: a small table read from a text file, checked against the
// #include lines of a source tree. Lines of the table, one rule each ('#' starts a comment):
//   forbid FROM TO       no file under folder FROM includes a file under folder TO
//   private HEADER       only files under the header's own folder include it
//   private-folder NAME  a folder called NAME is private to the folder that holds it
//   allow FILE HEADER    a known offender that passes until its fix lands; an allowance that no
//                        longer matches an include is reported, so the list only shrinks
// Paths are relative to the tree's root. An include is looked up beside the including file, then
// under src/, then under the root; one found nowhere is an outside header and never checked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Brenso::Testing {

struct IncludeViolation {
    std::string file;   // the including file, relative to the root
    int line = 0;       // of the #include
    std::string header; // the included file, relative to the root
    std::string rule;   // the table line it breaks, as written
};

struct IncludeReport {
    std::vector<IncludeViolation> violations;
    std::vector<std::string> unusedAllowances; // "allow" lines that matched no include
};

class IncludeRules {
public:
    // Throws std::runtime_error naming the line for an unknown word or a wrong number of paths.
    static IncludeRules Parse(const std::string& text);
    static IncludeRules Load(const std::filesystem::path& file);

    // Reads every C and C++ source and header under the given folders of `root`.
    IncludeReport Check(const std::filesystem::path& root, const std::vector<std::string>& folders) const;

private:
    struct Rule {
        enum class Kind { Forbid, Private, PrivateFolder, Allow } kind;
        std::string first, second; // the paths or name of the line
        std::string text;          // the line as written
    };

    // The rule an include from `file` to `header` breaks, or nullptr.
    const Rule* Broken(const std::string& file, const std::string& header) const;

    std::vector<Rule> rules_;
};

} // namespace Brenso::Testing
