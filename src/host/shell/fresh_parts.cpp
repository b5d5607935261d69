#include "host/shell/fresh_parts.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "host/base/home.h"
#include "host/base/path.h"
#include "host/ui/template.h"

namespace fs = std::filesystem;

namespace {

constexpr int kKilledBase = 128;  // as a shell reports a process that a signal ended

// As the player reads a directive: its name in any case, blanks after it.
bool IsFreshLine(std::string line) {
    if (line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!line.empty() && blank(line.back()))
        line.pop_back();
    for (char& c : line)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return line == ":fresh";
}

// The home as the program left it once it had started, put back before each later part: what a part saves at its end,
// such as the settings, a new start would not find.
class HomeAsStarted {
public:
    explicit HomeAsStarted(const fs::path& home) : home_(home) {
        std::error_code error;
        for (fs::recursive_directory_iterator entry(home_, error), end; entry != end; entry.increment(error)) {
            const fs::file_status status = entry->symlink_status(error);
            if (fs::is_directory(status)) {
                folders_.push_back(entry->path());
            } else if (fs::is_regular_file(status)) {
                std::ostringstream bytes;
                bytes << std::ifstream(entry->path(), std::ios::binary).rdbuf();
                files_[entry->path()] = {bytes.str(), StampOf(entry->path())};
            } else {
                others_.push_back(entry->path());
            }
        }
    }

    void PutBack() {
        std::error_code error;
        std::vector<fs::path> added;
        for (fs::recursive_directory_iterator entry(home_, error), end; entry != end; entry.increment(error)) {
            const fs::path& path = entry->path();
            const bool known = files_.contains(path) || std::ranges::find(folders_, path) != folders_.end() ||
                               std::ranges::find(others_, path) != others_.end();
            if (!known) {
                added.push_back(path);
                if (entry->is_directory(error) && !entry->is_symlink(error)) entry.disable_recursion_pending();
            }
        }
        for (const fs::path& path : added)
            fs::remove_all(path, error);
        for (const fs::path& folder : folders_)
            fs::create_directories(folder, error);
        for (auto& [path, file] : files_) {
            if (StampOf(path) == file.stamp) continue;
            fs::remove(path, error);  // a link put in its place is the part's
            std::ofstream(path, std::ios::binary | std::ios::trunc) << file.bytes;
            file.stamp = StampOf(path);
        }
    }

private:
    struct Stamp {
        bool regular = false;
        off_t size = 0;
        ino_t inode = 0;
        timespec modified{};

        bool operator==(const Stamp& other) const {
            return regular == other.regular && size == other.size && inode == other.inode &&
                   modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
        }
    };

    struct File {
        std::string bytes;
        Stamp stamp;
    };

    static Stamp StampOf(const fs::path& path) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0) return {};
        return {S_ISREG(status.st_mode), status.st_size, status.st_ino, status.st_mtim};
    }

    fs::path home_;
    std::map<fs::path, File> files_;
    std::vector<fs::path> folders_;
    std::vector<fs::path> others_;  // links and the like, which the parts leave alone
};

int StatusOf(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR) return 1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBase + WTERMSIG(status);
}

}  // namespace

std::vector<ScriptPart> SplitAtFresh(const std::string& script) {
    std::vector<ScriptPart> parts(1);
    std::istringstream lines(script);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (IsFreshLine(line)) {
            parts.push_back({{}, number});
        } else {
            parts.back().text += line + '\n';
        }
    }
    return parts;
}

PartsPlayed PlayPartsInCopies(size_t parts, bool putHomeBack) {
    if (parts <= 1) return {0, 0};
    std::optional<HomeAsStarted> home;
    if (putHomeBack) home.emplace(fs::path(NativePath(HomeDir())));
    // Made here once, the dialogs' templates, which are fixed, are not made again by each part that opens a dialog.
    ui::AllTemplates();
    int status = 0;
    for (size_t part = 0; part < parts && status == 0; ++part) {
        if (part > 0 && home) home->PutBack();
        if (part > 0) std::cout << "[fresh]\n";
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) return {part, 0};
        if (child < 0) {
            std::cerr << "varnel: cannot play a fresh part: " << std::strerror(errno) << '\n';
            return {std::nullopt, 1};
        }
        status = StatusOf(child);
    }
    return {std::nullopt, status};
}
