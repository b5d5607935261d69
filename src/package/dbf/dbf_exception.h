// The error that the table engine throws when a file fails it.
#pragma once

#include <stdexcept>

#include "host/base/wide_string.h"

enum DbfError : unsigned {
    kDbfHeaderError = 3005,
    kDbfDescriptorError = 3009,
    kDbfMemoReadError = 3013,
    kDbfRecordPastEnd = 3017,
    kDbfRecordReadError = 3018,
    kDbfRecordWriteError = 3019,
};

class CDBFException : public std::runtime_error {
public:
    // `cause`, the system's account of a file error, goes before the numbered message in what().
    explicit CDBFException(unsigned code, const CString& cause = CString());

    unsigned Code() const { return code_; }
    const CString& Cause() const { return cause_; }
    CString GetErrorMessage() const;

private:
    unsigned code_;
    CString cause_;
};

[[noreturn]] void AfxThrowDBFException(unsigned code, const CString& cause = CString());
