// File paths and simple operations on files and folders. Every call of this folder that takes a path accepts both '/'
// and '\' as separators and finds existing files in any letter case. Paths that come back use '/'.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/base/wide_string.h"

// The path as it is on disk: each name that exists gets its real letter case (an exact match wins), the rest is kept.
CString ResolvePath(const CString& path);

// ResolvePath as bytes, for system calls and libraries.
std::string NativePath(const CString& path);

// These work on the text alone. For "a/b/plan.dxf": "a/b/", "plan.dxf", "plan" and ".dxf"; empty where there is none.
CString PathFolder(const CString& path);
CString PathFileName(const CString& path);
CString PathTitle(const CString& path);
CString PathExtension(const CString& path);

// `extension` includes its dot. HasExtension ignores letter case.
CString ReplaceExtension(const CString& path, const CString& extension);
bool HasExtension(const CString& path, const CString& extension);

// `name` below `folder`; an absolute `name` is returned alone.
CString JoinPath(const CString& folder, const CString& name);

// Resolved, based on the working folder, and without "." and "..".
CString AbsolutePath(const CString& path);

// The way from `folder` to `path`, with ".." where needed.
CString RelativePath(const CString& path, const CString& folder);

// Whether both name one file, existing or not.
bool IsSamePath(const CString& first, const CString& second);

// Whether a file name that the user typed without an extension gets the default one. Not for a path that ends in a
// separator or names a device or another special file: written to, such a path is refused under its own name.
bool TakesDefaultExtension(const CString& path);

bool FileExists(const CString& path);  // false for a folder
// For a symbolic link whose file is gone, the path of that file, so that a write creates it through the link (a write
// to the link itself is refused). Nothing for any other path.
std::optional<CString> MissingLinkedFile(const CString& path);
bool FolderExists(const CString& path);
bool IsWritable(const CString& path);  // an existing file or folder that this user may change

// Makes the folder and its parents; true when it exists afterwards.
bool MakeFolders(const CString& path);
bool RemoveFile(const CString& path);

// Sorted full paths of the files directly in `folder`; only those with `extension` (".dxf") when one is given.
std::vector<CString> ListFiles(const CString& folder, const CString& extension = CString());

// Both end with '/'.
CString TempFolder();
CString ProgramDir();

// The extension of drawing files, with its dot.
CString DrawingExtension();
