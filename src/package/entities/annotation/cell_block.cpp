#include "package/entities/annotation/cell_block.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/draw.h"

namespace {

// "\B11;1,1,1;NAME": a mark that no typed text begins with, the type, the scales and the block's name last, since a
// name may hold ";".
constexpr wchar_t kMark[] = L"\\B";
constexpr double kFill = 0.8;  // of the cell that the picture takes

}  // namespace

CString TCellBlockInsert::OutputDesc() const {
    return Format(L"%s%d;%g,%g,%g;%s", kMark, type, scales.x, scales.y, scales.z, blockName);
}

std::optional<TCellBlockInsert> TCellBlockInsert::Parse(const CString& text) {
    if (!text.StartsWith(kMark)) return std::nullopt;
    const CString rest = text.Mid(CString(kMark).GetLength());
    const int first = rest.Find(L';');
    const int second = first < 0 ? -1 : rest.Find(L';', first + 1);
    if (second < 0) return std::nullopt;
    const std::vector<CString> factors = rest.Mid(first + 1, second - first - 1).Split(L',');
    if (factors.size() != 3) return std::nullopt;
    TCellBlockInsert record;
    record.type = rest.Left(first).ToInt();
    record.scales = {factors[0].ToDouble(), factors[1].ToDouble(), factors[2].ToDouble()};
    record.blockName = rest.Mid(second + 1);
    if (record.blockName.IsEmpty()) return std::nullopt;
    return record;
}

void TCellBlockInsert::Draw(DrawSink& sink, const AcDbDatabase& drawing, const AcDbExtents& cell) const {
    const AcDbObjectId block = drawing.blockId(blockName);
    if (block.isNull()) return;
    AcDbBlockReference picture({}, block);
    picture.scaleFactors = scales;
    const AcDbExtents box = picture.geomExtents();
    if (box.IsEmpty()) return;
    const double width = std::max(box.Width(), 1e-9);
    const double height = std::max(box.Height(), 1e-9);
    const double fit = kFill * std::min(cell.Width() / width, cell.Height() / height);
    sink.Block(block, AcGeMatrix3d::translation(cell.Center() - AcGePoint3d::kOrigin) * AcGeMatrix3d::scaling(fit) *
                          AcGeMatrix3d::translation(AcGePoint3d::kOrigin - box.Center()) *
                          AcGeMatrix3d::scaling(scales.x, scales.y, scales.z));
}
