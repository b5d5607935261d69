/*
 * Turns a block insert into a line of cell text and back, and draws it fitted into a cell.
 * OutputDesc and Parse must agree on the order of the parts and on the separators, so a change to
 * one needs the same change in the other. Draw measures the block together with its attribute
 * texts, then places both with one matrix.
 */
#include "package/entities/annotation/cell_block.h"

#include <algorithm>

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/draw.h"
#include "host/db/text.h"

namespace {

// "\B11;1,1,1;2;" then each attribute as "x,y,height,rotation,text" ended by a record separator, then ";NAME": a mark
// that no typed text begins with, the type, the scales, the attributes, and the block's name last, since a name may
// hold ";".
constexpr wchar_t kMark[] = L"\\B";
constexpr wchar_t kAttributeEnd = L'\x1e';
constexpr double kFill = 0.8;  // of the cell that the picture takes

// Only the first four commas separate values; whatever follows is the text, commas included.
// "10,20,3.5,0,A,B" gives the text "A,B".
std::optional<TAttribValue> ParseAttribute(const CString& record) {
    int at = 0;
    double values[4] = {};
    for (double& value : values) {
        const int comma = record.Find(L',', at);
        if (comma < 0) return std::nullopt;
        value = record.Mid(at, comma - at).ToDouble();
        at = comma + 1;
    }
    return TAttribValue{record.Mid(at), {values[0], values[1], 0}, values[2], values[3]};
}

AcDbText TextOf(const TAttribValue& attribute) {
    return AcDbText(attribute.position, attribute.text, attribute.height, attribute.rotation);
}

}  // namespace

CString TCellBlockInsert::OutputDesc() const {
    CString desc = Format(L"%s%d;%g,%g,%g;%d;", kMark, type, scales.x, scales.y, scales.z, int(attributes.size()));
    for (const TAttribValue& attribute : attributes)
        desc += Format(L"%g,%g,%g,%g,%s", attribute.position.x, attribute.position.y, attribute.height,
                       attribute.rotation, attribute.text) +
                CString(kAttributeEnd);
    // This separator comes after the attributes even when there are none, so a block NAME without
    // attributes ends in "0;;NAME".
    return desc + L";" + blockName;
}

std::optional<TCellBlockInsert> TCellBlockInsert::Parse(const CString& text) {
    if (!text.StartsWith(kMark)) return std::nullopt;
    const CString rest = text.Mid(CString(kMark).GetLength());
    const int first = rest.Find(L';');
    const int second = first < 0 ? -1 : rest.Find(L';', first + 1);
    const int third = second < 0 ? -1 : rest.Find(L';', second + 1);
    if (third < 0) return std::nullopt;
    const std::vector<CString> factors = rest.Mid(first + 1, second - first - 1).Split(L',');
    if (factors.size() != 3) return std::nullopt;
    TCellBlockInsert record;
    record.type = rest.Left(first).ToInt();
    record.scales = {factors[0].ToDouble(), factors[1].ToDouble(), factors[2].ToDouble()};
    int at = third + 1;
    // The count, not a search for ";", tells where the attributes end, because their texts may
    // hold semicolons too.
    for (int count = rest.Mid(second + 1, third - second - 1).ToInt(); count > 0; --count) {
        const int end = rest.Find(kAttributeEnd, at);
        if (end < 0) return std::nullopt;
        const auto attribute = ParseAttribute(rest.Mid(at, end - at));
        if (!attribute) return std::nullopt;
        record.attributes.push_back(*attribute);
        at = end + 1;
    }
    // Anything but the separator here means that the count and the attributes disagree, and the
    // text is refused. All that follows is the name, which must not be empty.
    if (rest.Mid(at, 1) != L";") return std::nullopt;
    record.blockName = rest.Mid(at + 1);
    if (record.blockName.IsEmpty()) return std::nullopt;
    return record;
}

void TCellBlockInsert::Draw(DrawSink& sink, const AcDbDatabase& drawing, const AcDbExtents& cell) const {
    const AcDbObjectId block = drawing.blockId(blockName);
    if (block.isNull()) return;
    const AcGeMatrix3d scaled = AcGeMatrix3d::scaling(scales.x, scales.y, scales.z);
    AcDbBlockReference picture({}, block);
    picture.scaleFactors = scales;
    // The reference carries the scales, so this box is already scaled; the texts are scaled too
    // before they join it.
    AcDbExtents box = picture.geomExtents();
    for (const TAttribValue& attribute : attributes) {
        AcDbText text = TextOf(attribute);
        text.transformBy(scaled);
        if (const AcDbExtents extents = text.geomExtents(); !extents.IsEmpty()) box.addExt(extents);
    }
    if (box.IsEmpty()) return;
    // A picture such as a single horizontal line has no height. The floor avoids a division by
    // zero and leaves the other side to decide the fit.
    const double width = std::max(box.Width(), 1e-9);
    const double height = std::max(box.Height(), 1e-9);
    // A box of 200 by 200 in a cell of 1000 by 500 gives 0.8 * min(5, 2.5) = 2.
    const double fit = kFill * std::min(cell.Width() / width, cell.Height() / height);
    // Read from the right: scale the block, bring the middle of the box to the origin, fit it,
    // then move it to the middle of the cell. The box was measured after scaling, so its centre
    // can only be taken off after that step.
    const AcGeMatrix3d placed = AcGeMatrix3d::translation(cell.Center() - AcGePoint3d::kOrigin) *
                                AcGeMatrix3d::scaling(fit) *
                                AcGeMatrix3d::translation(AcGePoint3d::kOrigin - box.Center()) * scaled;
    // The block takes the matrix as an argument and so is drawn before the sink is transformed;
    // afterwards it would be placed twice. The texts go in unscaled, since the matrix holds the
    // scales.
    sink.Block(block, placed);
    const DrawScope scope(sink);
    sink.Transform(placed);
    for (const TAttribValue& attribute : attributes)
        sink.Member(TextOf(attribute));
}
