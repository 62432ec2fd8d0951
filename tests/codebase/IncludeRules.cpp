/*
 * Reads a table of include rules and checks the #include lines of a source tree against it. Load
 * hands the file's text to Parse, which keeps the rules in table order. Check walks the given
 * folders, resolves each include to a path relative to the root and asks Broken for the first rule
 * it breaks; only then does it look for an allowance. Paths are compared as plain text with
 * forward slashes, so the table, the including file and the header must all be written relative to
 * the same root.
 */
#include "IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>

namespace Brenso::Testing {

namespace fs = std::filesystem;

namespace {

// True when `path` is `folder` itself or lies below it (never a mere name prefix: "src/game/modelx"
// is not under "src/game/model").
bool Under(const std::string& path, const std::string& folder)
{
    // The empty string stands for the root, which holds every path; Parent and OwnerOfFolder both
    // return it in that sense.
    if (folder.empty())
        return true;
    // The length test comes before the index, so path[folder.size()] is always a character of the
    // path.
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 && path[folder.size()] == '/');
}

std::string Parent(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The folder that holds the first folder called `name` on the header's path ("" for the root),
// or nothing when no folder of the header is called so.
std::optional<std::string> OwnerOfFolder(const std::string& header, const std::string& name)
{
    std::string owner;
    // The file name is dropped first, so only folders can match. For
    // src/platform/physics/detail/Solver.h and "detail" the loop joins src, platform and physics,
    // then returns src/platform/physics.
    const fs::path folders = fs::path(header).parent_path();
    for (const fs::path& part : folders) {
        if (part == name)
            return owner;
        owner += (owner.empty() ? "" : "/") + part.string();
    }
    return std::nullopt;
}

bool IsSource(const fs::path& path)
{
    // The comparison is case-sensitive, and files with other endings are not read at all.
    static const std::set<std::string> endings = {".h", ".hpp", ".hh", ".inl", ".c", ".cc", ".cpp"};
    return endings.count(path.extension().string()) != 0;
}

// The tree-relative path of an include, or empty when it names no file of the tree.
std::string Resolve(const fs::path& root, const fs::path& includer, const std::string& written)
{
    // The first base that has the file wins, so a header beside the includer hides one of the same
    // name under src.
    for (const fs::path& base : {includer.parent_path(), root / "src", root}) {
        // Normalizing folds the dots away: ../level/LevelBase.h written in src/game/model becomes
        // src/game/level/LevelBase.h, the form the rules are compared with.
        const fs::path candidate = (base / written).lexically_normal();
        if (!fs::is_regular_file(candidate))
            continue;
        const fs::path relative = candidate.lexically_relative(root);
        // A file found above the root counts as outside the tree, and the remaining bases are not
        // tried.
        if (relative.empty() || *relative.begin() == "..")
            return {};
        return relative.generic_string();
    }
    return {};
}

} // namespace

IncludeRules IncludeRules::Parse(const std::string& text)
{
    // Maps each word to its kind and the number of paths that must follow it.
    static const std::map<std::string, std::pair<Rule::Kind, int>> words = {
        {"forbid", {Rule::Kind::Forbid, 2}},
        {"private", {Rule::Kind::Private, 1}},
        {"private-folder", {Rule::Kind::PrivateFolder, 1}},
        {"allow", {Rule::Kind::Allow, 2}},
    };
    IncludeRules rules;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // With no '#', find gives npos and substr keeps the whole line. Blank and comment lines
        // are skipped below but still counted, so error messages give the line number in the file.
        const std::string content = line.substr(0, line.find('#'));
        std::istringstream fields(content);
        std::vector<std::string> parts;
        for (std::string part; fields >> part;)
            parts.push_back(part);
        if (parts.empty())
            continue;
        const auto word = words.find(parts[0]);
        if (word == words.end())
            throw std::runtime_error("include rules line " + std::to_string(number) + ": unknown word '" + parts[0] +
                                     "'");
        if (static_cast<int>(parts.size()) - 1 != word->second.second)
            throw std::runtime_error("include rules line " + std::to_string(number) + ": '" + parts[0] + "' takes " +
                                     std::to_string(word->second.second) + " path(s)");
        // Rebuilds the line with single spaces and without its comment; this is the text that
        // reports show.
        std::string joined = parts[0];
        for (std::size_t i = 1; i < parts.size(); ++i)
            joined += " " + parts[i];
        // Every word takes at least one path, so parts[1] exists here; second stays empty for the
        // one-path kinds.
        rules.rules_.push_back({word->second.first, parts[1], parts.size() > 2 ? parts[2] : "", joined});
    }
    return rules;
}

IncludeRules IncludeRules::Load(const fs::path& file)
{
    std::ifstream in(file);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str());
}

const IncludeRules::Rule* IncludeRules::Broken(const std::string& file, const std::string& header) const
{
    // Rules are tried in table order, so when an include breaks several, the earliest line is the
    // one reported.
    for (const Rule& rule : rules_) {
        switch (rule.kind) {
        case Rule::Kind::Forbid:
            if (Under(file, rule.first) && Under(header, rule.second))
                return &rule;
            break;
        case Rule::Kind::Private:
            // The header must match exactly, while the includer may lie anywhere below the
            // header's folder.
            if (header == rule.first && !Under(file, Parent(header)))
                return &rule;
            break;
        case Rule::Kind::PrivateFolder: {
            const std::optional<std::string> owner = OwnerOfFolder(header, rule.first);
            // This tests whether an owner was found, not whether its text is empty. A matching
            // folder directly under the root has the owner "", which admits every file.
            if (owner && !Under(file, *owner))
                return &rule;
            break;
        }
        case Rule::Kind::Allow:
            break;
        }
    }
    return nullptr;
}

IncludeReport IncludeRules::Check(const fs::path& root, const std::vector<std::string>& folders) const
{
    // Only white space may stand before the '#', so an include behind // does not match.
    static const std::regex include(R"(^\s*#\s*include\s*["<]([^">]+)[">])");
    IncludeReport report;
    // Holds pointers into rules_, which stay valid because this const method does not change the
    // vector.
    std::set<const Rule*> usedAllowances;
    for (const std::string& folder : folders) {
        if (!fs::is_directory(root / folder))
            continue;
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder))
            if (entry.is_regular_file() && IsSource(entry.path()))
                files.push_back(entry.path());
        // Directory iteration has no fixed order; sorting keeps the report the same from run to
        // run.
        std::sort(files.begin(), files.end());
        for (const fs::path& path : files) {
            const std::string file = path.lexically_relative(root).generic_string();
            std::ifstream in(path);
            std::string line;
            for (int number = 1; std::getline(in, line); ++number) {
                std::smatch match;
                if (!std::regex_search(line, match, include))
                    continue;
                const std::string header = Resolve(root, path, match[1].str());
                if (header.empty())
                    continue;
                const Rule* broken = Broken(file, header);
                if (!broken)
                    continue;
                // Both paths must match exactly, and the search runs only for a broken rule. An
                // allowance for an include that breaks nothing is therefore reported as unused,
                // and so is the second of two identical ones.
                const auto allowed = std::find_if(rules_.begin(), rules_.end(), [&](const Rule& r) {
                    return r.kind == Rule::Kind::Allow && r.first == file && r.second == header;
                });
                if (allowed != rules_.end())
                    usedAllowances.insert(&*allowed);
                else
                    report.violations.push_back({file, number, header, broken->text});
            }
        }
    }
    for (const Rule& rule : rules_)
        if (rule.kind == Rule::Kind::Allow && usedAllowances.count(&rule) == 0)
            report.unusedAllowances.push_back(rule.text);
    return report;
}

} // namespace Brenso::Testing
