/*
 * Reads the title frames of a drawing file into lists, one for model space and one for paper
 * space, and sorts such lists by sheet number. LoadFileSheets has ReadDrawingSheets load the file
 * into a database of its own, and CollectFrameSheets then keeps the block references on the frame
 * layer that ReadTitleBlockAttributes accepts. Sorting is a separate step: OrderSheets compares
 * through UCmpLabel. Sheets are appended to the caller's lists, and no state is kept between
 * calls.
 */
#include "module/blocks/sheet_records.h"

#include <algorithm>
#include <limits>

#include "host/db/database.h"
#include "host/dxf/dxf_file.h"
#include "module/blocks/frame_geometry.h"
#include "package/services/layers.h"

namespace {

constexpr wchar_t kNumberTag[] = L"图号";
constexpr wchar_t kNameTag[] = L"图名";

// The digits of a tag read as one number: 图名2 is 2, 图名10 is 10. Too many digits read as the largest number.
long long NameOrder(const CString& tag) {
    constexpr long long kLargest = std::numeric_limits<long long>::max();
    long long order = 0;
    for (int i = 0; i < tag.GetLength(); ++i)
        if (iswdigit(tag[i])) {
            const int digit = tag[i] - L'0';
            // Tested before the multiplication, since signed overflow is undefined. At
            // 922337203685477580 a digit 7 still fits and gives the largest value; an 8 does not
            // fit and is capped there. Once capped, the order stays capped.
            order = order > (kLargest - digit) / 10 ? kLargest : order * 10 + digit;
        }
    // A tag without digits has order 0 and so sorts before 图名1.
    return order;
}

bool IsNamePart(const CString& tag) {
    return tag.Contains(L"图") && tag.Contains(L"名");
}

}  // namespace

std::optional<TDrawing> ReadTitleBlockAttributes(const AcDbBlockReference& reference) {
    // Optional, so that a number attribute with empty text still counts as a sheet and only a
    // missing one does not.
    std::optional<CString> number;
    CString lead;
    std::vector<std::pair<long long, CString>> parts;
    for (const AcDbAttribute& attribute : reference.attributes) {
        // The exact tags are tested first because 图名 would pass IsNamePart too. If a tag occurs
        // twice, the last text wins.
        if (attribute.tag == kNumberTag)
            number = attribute.textString;
        else if (attribute.tag == kNameTag)
            lead = attribute.textString;
        else if (IsNamePart(attribute.tag))
            parts.emplace_back(NameOrder(attribute.tag), attribute.textString);
    }
    if (!number) return std::nullopt;
    // Parts of equal order keep the order of their attributes.
    std::ranges::stable_sort(parts, {}, &std::pair<long long, CString>::first);
    // The text of 图名 leads, whatever its place among the attributes. With 图名 "A", 图名3 "C" and an
    // empty 图名2, the name is "A;C".
    CString name = lead;
    for (const auto& [order, text] : parts) {
        if (name.IsEmpty())
            name = text;
        else if (!text.IsEmpty())
            name += L";" + text;
    }
    return TDrawing{*number, name, {}};
}

void CollectFrameSheets(AcDbObjectId space, SheetRecords& sheets) {
    const AcDbDatabase& database = *space.database();
    const CString frameLayer = LAY_BORDER.Name();
    for (const AcDbObjectId id : database.entitiesOfClass(AcDbBlockReference::desc(), space)) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(id);
        // The null test must come first, as the layer is read through the reference.
        if (!reference || SymbolName(reference->layerId()).CompareNoCase(frameLayer) != 0) continue;
        if (auto sheet = ReadTitleBlockAttributes(*reference)) {
            sheet->size = GetTitleFrameSizeName(*reference);
            sheets.push_back(std::move(*sheet));
        }
    }
}

void ReadDrawingSheets(const CString& path, SheetRecords& model, SheetRecords& paper) {
    // Lives only for this call, so the sheets have to hold texts and no object ids.
    AcDbDatabase drawing;
    if (ReadDxfFile(drawing, path)) return;
    for (const AcDbObjectId block : drawing.records(SymbolTable::Block)) {
        // Upper case, because the comparisons below are exact. Paper space is matched by part of
        // the name, which also finds numbered blocks such as *Paper_Space0.
        const CString name = SymbolName(block).MakeUpper();
        if (name == L"*MODEL_SPACE")
            CollectFrameSheets(block, model);
        else if (name.Contains(L"*PAPER_SPACE"))
            CollectFrameSheets(block, paper);
    }
}

std::unique_ptr<TRowXData> LoadFileSheets(const CString& path) {
    auto row = std::make_unique<TRowXData>();
    ReadDrawingSheets(path, row->modelSheets, row->paperSheets);
    row->path = path;
    // The counts are copies of the list sizes and do not follow later changes to the lists.
    row->modelCount = static_cast<int>(row->modelSheets.size());
    row->paperCount = static_cast<int>(row->paperSheets.size());
    return row;
}

// Walks both texts with an index each, since runs such as "007" and "7" are equal but differ in
// length. "A-02" and "A-2" therefore compare as 0.
int KyvExport::UCmpLabel(const CString& first, const CString& second) {
    int i = 0;
    int j = 0;
    while (i < first.GetLength() && j < second.GetLength()) {
        if (iswdigit(first[i]) && iswdigit(second[j])) {
            int endI = i;
            int endJ = j;
            while (endI < first.GetLength() && iswdigit(first[endI]))
                ++endI;
            while (endJ < second.GetLength() && iswdigit(second[endJ]))
                ++endJ;
            // Without leading zeros, a longer run is the greater number.
            CString a = first.Mid(i, endI - i);
            CString b = second.Mid(j, endJ - j);
            // A run of zeros becomes empty and so is less than any other number. Comparing lengths
            // and then characters avoids converting to an integer, so long runs cannot overflow.
            a.TrimLeft(L"0");
            b.TrimLeft(L"0");
            if (a.GetLength() != b.GetLength()) return a.GetLength() < b.GetLength() ? -1 : 1;
            if (const int order = a.Compare(b); order != 0) return order;
            i = endI;
            j = endJ;
            continue;
        }
        if (first[i] != second[j]) return first[i] < second[j] ? -1 : 1;
        ++i;
        ++j;
    }
    // One text has run out: the one with less left comes first, so "A-1" precedes "A-1a".
    const int restI = first.GetLength() - i;
    const int restJ = second.GetLength() - j;
    return restI == restJ ? 0 : (restI < restJ ? -1 : 1);
}

int CompareSheetNumbers(const TDrawing& first, const TDrawing& second) {
    return KyvExport::UCmpLabel(first.number, second.number);
}

SheetRecords OrderSheets(SheetRecords sheets) {
    // Stable, so sheets whose numbers compare equal keep the order in which they were read.
    std::ranges::stable_sort(sheets,
                             [](const TDrawing& a, const TDrawing& b) { return CompareSheetNumbers(a, b) < 0; });
    return sheets;
}
