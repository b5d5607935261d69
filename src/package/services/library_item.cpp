/*
 * Converts a library entry between its item string, its block name and the pair of library and
 * key. Both readers end in the same check, so an entry they return has two non-empty parts without
 * slashes, brackets or the block separator. The two writers join the parts as they stand and check
 * nothing.
 */
#include "package/services/library_item.h"

#include "host/base/home.h"
#include "host/db/tables.h"

namespace {

constexpr wchar_t kBlockNameSeparator = L'$';

bool IsPlainName(const CString& name) {
    return !name.IsEmpty() && name.FindOneOf(L"/\\()$") < 0;
}

std::optional<LibraryItem> Checked(const LibraryItem& item) {
    if (!IsPlainName(item.library) || !IsPlainName(item.key)) return std::nullopt;
    return item;
}

}  // namespace

std::optional<LibraryItem> LibraryItem::Parse(const CString& text) {
    const CString folder = LibraryDir();
    const CString name = text.StartsWith(folder) ? text.Mid(folder.GetLength()) : text;
    const int bracket = name.Find(L'(');
    if (bracket < 0 || !name.EndsWith(L")")) return std::nullopt;
    // In "DorLib2D(00000001)" the bracket is at 8 and the length is 18, so the key is the 18 - 8 -
    // 2 = 8 characters from 9 on.
    return Checked({name.Left(bracket), name.Mid(bracket + 1, name.GetLength() - bracket - 2)});
}

std::optional<LibraryItem> LibraryItem::OfBlock(AcDbObjectId block) {
    const std::vector<CString> pieces = SymbolName(block).Split(kBlockNameSeparator);
    // The leading separator makes the first of the three pieces empty: "$DorLib2D$00000001" gives
    // "", "DorLib2D" and "00000001".
    if (pieces.size() != 3 || !pieces[0].IsEmpty()) return std::nullopt;
    return Checked({pieces[1], pieces[2]});
}

CString LibraryItem::Text() const {
    return Format(L"%s(%s)", library, key);
}

CString LibraryItem::BlockName() const {
    return CString(kBlockNameSeparator) + library + kBlockNameSeparator + key;
}
