#include "platform/system/ShortPath.h"

#include <algorithm>
#include <cstring>
#include <dirent.h>
#include <map>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <vector>

// readdir() and stat() with 32-bit fields fail (EOVERFLOW) on an entry whose inode number or
// position in its folder needs more, as ext4's positions do for a 32-bit program under a 64-bit
// kernel; the build asks for the 64-bit ones (_FILE_OFFSET_BITS) on every machine.
static_assert(sizeof(ino_t) == 8 && sizeof(off_t) == 8, "folders must be read with 64-bit fields");

namespace platform {

namespace {

constexpr std::size_t kAliasStemLength = 6;
constexpr std::size_t kAliasExtensionLength = 3;

bool needsAlias(const std::string &name)
{
    return std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= 0x20 || byte >= 0x7f;
    });
}

std::string aliasLetters(const std::string &text, std::size_t length)
{
    std::string letters;
    for (const char c : text) {
        if (letters.size() == length)
            break;
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))
            letters += static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    return letters;
}

std::string aliasFor(const std::string &name, int number)
{
    const auto dot = name.rfind('.');
    const bool hasExtension = dot != std::string::npos && dot > 0;
    std::string stem = aliasLetters(hasExtension ? name.substr(0, dot) : name, kAliasStemLength);
    if (stem.empty())
        stem = "_";
    std::string alias = stem + '~' + std::to_string(number);
    if (hasExtension) {
        const std::string extension = aliasLetters(name.substr(dot + 1), kAliasExtensionLength);
        if (!extension.empty())
            alias += '.' + extension;
    }
    return alias;
}

bool exists(const std::string &path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0;
}

// Alias to name, for the entries of one folder that need one. Numbers go in byte order of the
// names and skip aliases that are real names there, so an alias names one entry only and the
// same folder always gives the same aliases.
std::map<std::string, std::string> aliasesOf(const std::string &folder)
{
    std::vector<std::string> needing;
    std::set<std::string> names;
    if (DIR *dir = ::opendir(folder.c_str())) {
        while (const dirent *entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            names.insert(name);
            if (needsAlias(name))
                needing.push_back(name);
        }
        ::closedir(dir);
    }
    std::sort(needing.begin(), needing.end());
    std::map<std::string, std::string> aliases;
    for (const std::string &name : needing) {
        for (int number = 1;; ++number) {
            std::string alias = aliasFor(name, number);
            if (!names.contains(alias) && !aliases.contains(alias)) {
                aliases.emplace(std::move(alias), name);
                break;
            }
        }
    }
    return aliases;
}

struct Forms
{
    std::string real;
    std::string shortForm;
};

std::string joined(const std::string &folder, const std::string &name)
{
    if (folder.empty())
        return name;
    return folder.back() == '/' ? folder + name : folder + '/' + name;
}

// Walks the path component by component, each given by its real name or by its alias.
std::optional<Forms> resolve(const std::string &path)
{
    if (path.empty())
        return std::nullopt;
    Forms forms;
    if (path.front() == '/')
        forms = {"/", "/"};
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(start, end - start);
        start = end + 1;
        if (component.empty())
            continue;
        const std::string folder = forms.real.empty() ? std::string(".") : forms.real;
        std::string realName;
        std::string shortName;
        if (component == "." || component == "..") {
            realName = shortName = component;
        } else if (exists(joined(forms.real, component))) {
            realName = component;
            shortName = component;
            if (needsAlias(component)) {
                const auto aliases = aliasesOf(folder);
                const auto found = std::find_if(aliases.begin(), aliases.end(),
                                                [&](const auto &pair) { return pair.second == component; });
                if (found == aliases.end())
                    return std::nullopt;
                shortName = found->first;
            }
        } else {
            const auto aliases = aliasesOf(folder);
            const auto found = aliases.find(component);
            if (found == aliases.end())
                return std::nullopt;
            realName = found->second;
            shortName = component;
        }
        forms.real = joined(forms.real, realName);
        forms.shortForm = joined(forms.shortForm, shortName);
    }
    if (forms.real.empty() || !exists(forms.real))
        return std::nullopt;
    return forms;
}

} // namespace

std::uint32_t GetShortPathNameA(const char *longPath, char *buffer, std::uint32_t bufferLength)
{
    if (!longPath)
        return 0;
    const auto forms = resolve(longPath);
    if (!forms)
        return 0;
    const std::string &shortForm = forms->shortForm;
    const auto length = static_cast<std::uint32_t>(shortForm.size());
    if (!buffer || bufferLength < length + 1)
        return length + 1;
    std::memcpy(buffer, shortForm.c_str(), length + 1);
    return length;
}

std::string resolveShortPath(const std::string &path)
{
    const auto forms = resolve(path);
    return forms ? forms->real : std::string();
}

} // namespace platform
