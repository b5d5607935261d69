// Layouts and their viewports. Both records hold far more than we model, so they are written by changing the
// modelled groups of the record as it was read, or of a plain one, in place.
#include <algorithm>
#include <deque>

#include "host/db/layout.h"
#include "host/dxf/codec.h"
#include "host/dxf/saving.h"

namespace dxf {
namespace {

enum ViewportFlag { kZoomLocked = 16384, kViewportOff = 131072 };
// The status bits that the view itself has, as VIEWMODE numbers them: perspective, front and back clip, front clip away
// from the eye.
constexpr int kViewModeFlags = 1 | 2 | 4 | 16;
constexpr int kFrozenLayer = 331;

// The groups of a record that a new object starts from. The text must outlive the groups.
Groups Plain(std::string_view type, std::string_view listed) {
    static std::deque<std::pair<std::string, std::vector<Group>>> made;
    for (const auto& [text, groups] : made)
        if (text.starts_with(type)) return groups;
    GroupWriter out;
    out.Raw(kType, type);
    out.Listed(listed);
    auto& [text, groups] = made.emplace_back(std::string(type) + "\n" + out.text, std::vector<Group>());
    const std::vector<Record> records = ParseRecords(std::string_view(text).substr(type.size() + 1));
    groups.assign(records.front().groups.begin() + 1, records.front().groups.end());
    return groups;
}

bool HasSubclass(Groups body, std::string_view subclass) {
    return std::ranges::any_of(body,
                               [&](const Group& group) { return group.code == kSubclass && group.Word() == subclass; });
}

// ---- Viewport

constexpr std::string_view kPlainViewport =
    "100|AcDbViewport|10|0|20|0|30|0|40|1|41|1|68|1|69|2|12|0|22|0|13|0|23|0|14|10|24|10|15|10|25|10|16|0|26|0|"
    "36|1|17|0|27|0|37|0|42|50|43|0|44|0|45|1|50|0|51|0|72|1000|90|32864|281|0|71|1|74|0|110|0|120|0|130|0|111|1|"
    "121|0|131|0|112|0|122|1|132|0|79|0|146|0|170|0";

void ReadViewport(AcDbViewport& viewport, const Source& in) {
    viewport.center = in.Point(10);
    viewport.paperWidth = in.Real(40);
    viewport.paperHeight = in.Real(41);
    viewport.id = in.Int(69, 2);
    const AcGePoint3d viewCenter = in.Point(12);
    viewport.viewCenterX = viewCenter.x;
    viewport.viewCenterY = viewCenter.y;
    // A view needs a height, a direction and a lens.
    viewport.modelHeight = in.Real(45, viewport.paperHeight);
    if (!(viewport.modelHeight > 0)) {
        if (in.Find(45)) in.Reset(45);
        viewport.modelHeight = 1;
    }
    viewport.viewDirection = in.Vector(16, {0, 0, 1});
    if (viewport.viewDirection.isZeroLength()) {
        in.Reset(16);
        viewport.viewDirection = AcGeVector3d::kZAxis;
    }
    viewport.viewTarget = in.Point(17);
    viewport.lensLength = in.Real(42, kDefaultLens);
    if (!(viewport.lensLength > 0)) {
        in.Reset(42);
        viewport.lensLength = kDefaultLens;
    }
    viewport.frontClip = in.Real(43);
    viewport.backClip = in.Real(44);
    viewport.twist = in.Real(51) * kPi / 180;
    viewport.renderMode = in.Int(281, kRender2dWireframe);
    const int flags = in.Int(90);
    viewport.viewMode = flags & kViewModeFlags;
    viewport.on = in.Int(68, 1) != 0 && !(flags & kViewportOff);
    viewport.locked = flags & kZoomLocked;
    for (const Group& group : in)
        if (group.code == kFrozenLayer)
            if (const AcDbObjectId layer = in.names.database.getAcDbObjectId(group.AsHandle()))
                viewport.frozenLayers.push_back(layer);
}

void WriteViewport(const AcDbViewport& viewport, Target& to) {
    const Groups base = HasSubclass(to.kept, "AcDbViewport") ? to.kept : Plain("VIEWPORT", kPlainViewport);
    GroupWriter& out = to.out;
    bool wroteFrozen = false;
    const auto writeFrozen = [&] {
        if (std::exchange(wroteFrozen, true)) return;
        for (const AcDbObjectId layer : viewport.frozenLayers)
            if (layer.isValid()) out.Pointer(kFrozenLayer, layer.handle());
    };
    for (const Group& group : base) {
        switch (group.code) {
            case 10:
                out.Point(10, viewport.center);
                break;
            case 12:
                out.Point2d(12, viewport.viewCenterX, viewport.viewCenterY);
                break;
            case 16:
                out.Vector(16, viewport.viewDirection);
                break;
            case 17:
                out.Point(17, viewport.viewTarget);
                break;
            case 20:
            case 30:
            case 22:
            case 26:
            case 36:
            case 27:
            case 37:
                break;
            case 42:
                out.Real(42, viewport.lensLength);
                break;
            case 43:
                out.Real(43, viewport.frontClip);
                break;
            case 44:
                out.Real(44, viewport.backClip);
                break;
            case 51:
                out.Real(51, viewport.twist * 180 / kPi);
                break;
            case 281:
                out.Int(281, viewport.renderMode);
                break;
            case 40:
                out.Real(40, viewport.paperWidth);
                break;
            case 41:
                out.Real(41, viewport.paperHeight);
                break;
            case 45:
                out.Real(45, viewport.modelHeight);
                break;
            case 68:
                out.Int(68, viewport.on ? std::max(1, group.Int()) : 0);
                break;
            case 69:
                out.Int(69, viewport.id);
                break;
            case kFrozenLayer:
                writeFrozen();
                break;
            case 90: {
                writeFrozen();
                const int others = group.Int() & ~(kZoomLocked | kViewportOff | kViewModeFlags);
                out.Int(90, others | (viewport.viewMode & kViewModeFlags) | (viewport.locked ? kZoomLocked : 0) |
                                (viewport.on ? 0 : kViewportOff));
                break;
            }
            default:
                out.Raw(group);
        }
    }
    writeFrozen();
}

// ---- Layout

constexpr int kMediaName = 4;
constexpr int kStyleSheet = 7;
// The plot style of a layout that plots in black, as the style sheet's name.
constexpr const wchar_t* kMonochromeSheet = L"单色";

// An A3 sheet in millimetres, printed at 1:1.
constexpr std::string_view kPlainLayout =
    "100|AcDbPlotSettings|1||2|none_device|4||6||40|0|41|0|42|0|43|0|44|420|45|297|46|0|47|0|48|0|49|0|140|0|141|0|"
    "142|1|143|1|70|0|72|1|73|0|74|5|7||75|16|147|1|148|0|149|0|100|AcDbLayout|1|Layout1|70|1|71|1|10|0|20|0|11|"
    "420|21|297|12|0|22|0|32|0|14|1e20|24|1e20|34|1e20|15|-1e20|25|-1e20|35|-1e20|146|0|13|0|23|0|33|0|16|1|26|0|"
    "36|0|17|0|27|1|37|0|76|0|330|0";

void ReadLayout(AcDbLayout& layout, const Source& in) {
    const auto marker = std::ranges::find_if(
        in, [](const Group& group) { return group.code == kSubclass && group.Word() == "AcDbLayout"; });
    const Groups settings(in.begin(), marker);
    const Groups body(marker, in.end());
    layout.paperWidth = settings.Real(44, layout.paperWidth);
    layout.paperHeight = settings.Real(45, layout.paperHeight);
    layout.monochrome = settings.Text(kStyleSheet) == kMonochromeSheet;
    layout.name = body.Text(1);
    layout.tabOrder = body.Int(71, layout.tabOrder);  // a layout cut short is no model
    layout.block = in.names.database.idForHandle(body.HandleAt(kOwner));
}

// The name by which other programs know the paper: "ISO_A2_(594.00_x_420.00_MM)" for a sheet of A2, lying or upright.
CString MediaName(const AcDbLayout& layout) {
    const PaperSize* paper = StandardPaper(layout.paperWidth, layout.paperHeight);
    if (!paper) return Format(L"USER_(%.2f_x_%.2f_MM)", layout.paperWidth, layout.paperHeight);
    return Format(L"ISO_%s_(%.2f_x_%.2f_MM)", paper->name, layout.paperWidth, layout.paperHeight);
}

void WriteLayout(const AcDbLayout& layout, Target& to) {
    const Groups base = HasSubclass(to.kept, "AcDbLayout") ? to.kept : Plain("LAYOUT", kPlainLayout);
    GroupWriter& out = to.out;
    // A damaged file may have lost the marker of the plot settings; other readers refuse the layout without it.
    if (base.empty() || base.front().code != kSubclass) out.Raw(kSubclass, "AcDbPlotSettings");
    bool inLayout = false;
    bool hasBlock = false;
    for (std::size_t i = 0; i < base.size(); ++i) {
        const Group& group = base[i];
        if (group.code == kSubclass) inLayout = group.Word() == "AcDbLayout";
        if (!inLayout && group.code == kMediaName) {
            out.Text(kMediaName, MediaName(layout));
        } else if (!inLayout && group.code == 44) {
            out.Real(44, layout.paperWidth);
        } else if (!inLayout && group.code == 45) {
            out.Real(45, layout.paperHeight);
        } else if (!inLayout && group.code == kStyleSheet && (layout.monochrome || group.Text() == kMonochromeSheet)) {
            out.Text(kStyleSheet, layout.monochrome ? kMonochromeSheet : L"");
        } else if (inLayout && group.code == 1) {
            out.Text(1, layout.name);
        } else if (inLayout && group.code == 71) {
            out.Int(71, layout.tabOrder);
        } else if (inLayout && group.code == 11) {
            out.Point2d(11, layout.paperWidth, layout.paperHeight);
        } else if (inLayout && group.code == 21) {
        } else if (inLayout && group.code == kOwner) {
            out.Pointer(kOwner, layout.block.isValid() ? layout.block.handle() : group.AsHandle());
            hasBlock = true;
        } else if (!IsPartOfBrokenPoint(base, i)) {
            out.Raw(group);
        }
        // A layout that lost its name to a damaged file has that of its entry, or a new one.
        if (group.code == kSubclass && inLayout && !Groups(base.subspan(i + 1)).Find(1)) out.Text(1, layout.name);
    }
    // Other readers refuse a file with a layout that does not name its block, as a damaged file's may not.
    if (!hasBlock && inLayout && layout.block.isValid()) out.Pointer(kOwner, layout.block.handle());
}

}  // namespace

std::vector<Codec> LayoutCodecs() {
    return {
        MakeCodec("VIEWPORT", ReadViewport, WriteViewport, {}),
        MakeCodec("LAYOUT", ReadLayout, WriteLayout, {}),
    };
}

}  // namespace dxf
