// Where the program and the sources lie, scratch folders, and running other programs.
#pragma once

#include <string>
#include <vector>

std::string ProgramPath();
std::string SourcePath(const std::string& relative);

std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& bytes);  // makes missing folders

// A folder of one test's own, removed with the object. With VARNEL_KEEP set, it stays and its path is printed.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

struct ProcessResult {
    int status = 0;  // 128 + the signal when it was killed; 124 when it ran out of time
    std::string output;
    std::string errors;
};

ProcessResult RunProcess(const std::vector<std::string>& arguments, const std::string& folder = ".");

// Runs Python code that can import ezdxf, dbfread and dbf, and returns what it printed. Fails the test when it fails.
std::string RunPython(const std::string& code, const std::string& folder = ".");
