/*
 * Turns a stored entry into a drawing database or a preview slide. ReadDrawing finds the bytes in
 * the library's archive, and Decode reads them as a sketch or as DXF; a sketch can ask through
 * DefineStyle for other entries, which come in as blocks. A slide is taken from the slide archive,
 * or else drawn from the entry's database.
 */
#include "package/library/entry.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/db/deep_copy.h"
#include "host/dxf/dxf_file.h"
#include "package/library/archive.h"

namespace {

constexpr std::string_view kSketchSignature = "varnel-sketch 1\n";
constexpr AcGeVector3d kFromFrontLeft{-0.5, -1, 0.35};

// A style may not name styles in its turn, so that no entry can include itself.
enum class Role { Entry, Style };

LibraryDrawing ReadDrawing(const LibraryItem& item, Role role);

AcDbObjectId DefineStyle(const CString& text, AcDbDatabase& database) {
    const auto item = LibraryItem::Parse(text);
    if (!item) return {};
    // The block is named after the style's entry, so a style that is used twice is read once.
    if (const AcDbObjectId known = database.blockId(item->BlockName()); !known.isNull()) return known;
    const LibraryDrawing style = ReadDrawing(*item, Role::Style);
    return style.database ? InsertAsBlock(database, item->BlockName(), *style.database) : AcDbObjectId();
}

std::optional<SketchPreview> Decode(const std::string& bytes, AcDbDatabase& database, Role role) {
    if (!bytes.starts_with(kSketchSignature))
        return ReadDxf(database, bytes) ? std::nullopt : std::optional(SketchPreview());
    return DrawSketch(CString::FromUtf8(bytes.substr(kSketchSignature.size())), database, [&](const CString& style) {
        // When entry A names style B, B is read as a Style, and whatever B names in its turn gets
        // a null id. The recursion ends there.
        return role == Role::Entry ? DefineStyle(style, database) : AcDbObjectId();
    });
}

LibraryDrawing ReadDrawing(const LibraryItem& item, Role role) {
    const LibraryArchive archive(LibraryDir() + item.library + L".DWB");
    const std::string* bytes = archive.Find(item.key);
    // The error is empty when the archive was read but lacks the key, so callers test the database
    // and not the error.
    if (!bytes) return {nullptr, {}, archive.State().error};
    auto database = std::make_unique<AcDbDatabase>();
    const auto preview = Decode(*bytes, *database, role);
    if (!preview) return {nullptr, {}, Format(L"图库中的图块 %s 已损坏。", item.Text())};
    return {std::move(database), *preview, {}};
}

Slide SlideOf(const LibraryDrawing& drawing) {
    View view;
    if (drawing.preview.in3d) view.direction = kFromFrontLeft;
    DrawOptions options = OptionsFor(view);
    options.transform = AcGeMatrix3d::scaling(1, drawing.preview.squeeze, 1);
    std::vector<Primitive> primitives;
    DrawEntities(drawing.database->entities(), options,
                 [&](const Primitive& primitive) { primitives.push_back(primitive); });
    return FittedSlide(std::move(primitives), view);
}

}  // namespace

LibraryDrawing ReadLibraryDrawing(const LibraryItem& item) {
    return ReadDrawing(item, Role::Entry);
}

std::optional<Slide> ReadLibrarySlide(const LibraryItem& item) {
    const LibraryArchive slides(LibraryDir() + item.library + L".SLB");
    // A missing slide and one that cannot be parsed both lead to drawing the entry itself. The
    // result is empty only when that drawing cannot be read either.
    if (const std::string* bytes = slides.Find(item.key))
        if (auto slide = ParseSlide(*bytes)) return slide;
    const LibraryDrawing drawing = ReadLibraryDrawing(item);
    return drawing.database ? std::optional(SlideOf(drawing)) : std::nullopt;
}

Slide FittedSlide(std::vector<Primitive> primitives, const View& view) {
    Slide slide{view, {}, std::move(primitives)};
    const AcGeMatrix3d toDisplay = view.WorldToDisplay();
    // The argument has been moved from by now, so the loop takes the slide's own list.
    for (const Primitive& primitive : slide.primitives)
        AddDisplayExtents(primitive, toDisplay, slide.frame);
    // A single straight stroke has no width or no height: show it in a square round its middle.
    const double width = slide.frame.Width(), height = slide.frame.Height(), side = std::max(width, height);
    // A horizontal stroke 100 long has side 100 and height 0, which is within the tolerance of
    // 1e-7, so its frame becomes 100 by 100 round the middle. A lone point has side 0 and keeps
    // its frame.
    if (side > 0 && std::min(width, height) <= side * 1e-9) {
        const AcGeVector3d half(side / 2, side / 2, 0);
        const AcGePoint3d middle = slide.frame.Center();
        slide.frame = AcDbExtents(middle - half, middle + half);
    }
    return slide;
}
