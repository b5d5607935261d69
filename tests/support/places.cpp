/*
 * Reads and writes whole files, keeps scratch folders, and runs other programs through the shell
 * under a time limit. RunProcess sends both output streams to files in a TempDir of its own and
 * reads them back before that folder goes. RunPython builds on it.
 */
#include "support/places.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// A quote inside the word closes the string, comes escaped, and opens it again: it's becomes
// 'it'\''s'.
std::string Quoted(const std::string& word) {
    std::string quoted = "'";
    for (char c : word)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::string ProgramPath() {
    return VARNEL_PROGRAM;
}

std::string SourcePath(const std::string& relative) {
    return VARNEL_SOURCE "/" + relative;
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path) {
    std::ostringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    // Made absolute first, since a bare name such as a.txt has an empty parent path.
    std::filesystem::create_directories(std::filesystem::absolute(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

TempDir::TempDir() : path_(std::filesystem::temp_directory_path() / "varnel-test-XXXXXX") {
    // mkdtemp puts the final name over the X's in path_ itself.
    if (!mkdtemp(path_.data())) throw std::runtime_error("cannot make " + path_);
}

TempDir::~TempDir() {
    if (std::getenv("VARNEL_KEEP")) {
        std::cout << "kept " << path_ << '\n';
        return;
    }
    // Taking the error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& folder) {
    constexpr int kKilledBase = 128;
    const TempDir streams;
    // After 120 seconds timeout ends the program, and kills it 5 seconds later if it still runs.
    std::string command = "cd " + Quoted(folder) + " && exec timeout -k 5 120";
    for (const std::string& argument : arguments)
        command += " " + Quoted(argument);
    command += " </dev/null >" + Quoted(streams / "out") + " 2>" + Quoted(streams / "err");

    const int status = std::system(command.c_str());
    ProcessResult result{WIFEXITED(status) ? WEXITSTATUS(status) : kKilledBase + WTERMSIG(status),
                         ReadFile(streams / "out"), ReadFile(streams / "err")};
    return result;
}

std::string RunPython(const std::string& code, const std::string& folder) {
    const ProcessResult result = RunProcess({VARNEL_PYTHON, "-B", "-X", "utf8", "-c", code}, folder);
    // A failure is recorded but does not stop the test here, so the output still goes back.
    EXPECT_EQ(result.status, 0) << result.output << result.errors;
    return result.output;
}
