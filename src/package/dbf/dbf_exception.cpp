#include "package/dbf/dbf_exception.h"

namespace {

CString MessageOf(unsigned code) {
    return Format(L"Error number 0x%08X.", code);
}

}  // namespace

CDBFException::CDBFException(unsigned code, const CString& cause)
    : std::runtime_error((cause + L' ' + MessageOf(code)).Trimmed().Utf8()), code_(code), cause_(cause) {}

CString CDBFException::GetErrorMessage() const {
    return MessageOf(code_);
}

void AfxThrowDBFException(unsigned code, const CString& cause) {
    throw CDBFException(code, cause);
}
