// One field of a table: its descriptor, and the conversions between its bytes in a record and a value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/base/variant.h"

// Where a memo lies in the memo file; block 0 means no memo. Only .SMT tables keep the length in the record.
struct MemoReference {
    std::uint32_t block = 0;
    std::uint32_t length = 0;
};

// A record passed to a field must hold offset + width bytes.
struct DbfField {
    static constexpr int kDescriptorSize = 32;

    static DbfField FromDescriptor(std::string_view descriptor);
    std::string Descriptor() const;

    bool IsDecimalText() const { return type == 'N' || type == 'F'; }
    bool IsTextMemo() const { return type == 'M'; }
    bool IsBinaryMemo() const;

    // Never fails. A memo field gives its block number.
    Variant Read(std::string_view record) const;
    double ReadDecimalText(std::string_view record) const;
    CString ReadCharacters(std::string_view record) const;
    MemoReference ReadMemoReference(std::string_view record) const;

    // Throws VariantConversionError, with the record unchanged, for a value that the field cannot hold. Memo fields
    // and unknown types are not written.
    void Write(std::string& record, const Variant& value) const;
    void WriteMemoReference(std::string& record, MemoReference reference, bool withLength) const;

    CString name;
    char type = 0;
    std::int64_t offset = 0;  // the deletion flag is at 0
    int width = 0;            // negative in a damaged file
    int decimals = 0;
    int flags = 0;
};
