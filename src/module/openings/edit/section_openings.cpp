/*
 * Places openings in walls drawn in section as pairs of parallel lines, and later changes their
 * sills, heights, styles and lintels. TSectWin is the prompt loop: picking a wall line leads to
 * InsertSectionOpenings, which scales a block between the two lines and cuts them, while the
 * keywords edit blocks already placed. Edits start from SelectSectionOpenings, which works out
 * each block's corner and sides, and StretchSectionLines pulls the adjoining lines along. The
 * sizes last entered are kept in millimetres and multiplied by DocGetUnitFactor for use in the
 * drawing. The chosen style, g_sSectWinBlock, is shared by the panel, insertion and replacement.
 */
#include "module/openings/edit/section_openings.h"

#include "host/base/home.h"
#include "host/db/block_reference.h"
#include "host/db/surfaces.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/module_settings.h"
#include "module/openings/edit/commands.h"
#include "module/openings/insert/style_libraries.h"
#include "package/entities/entity_base.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr double kSearchReaches[] = {500, 1500};  // for the other line of a wall
// Compared with the cross product of two unit vectors, which is the sine of the angle between
// them.
constexpr double kParallel = 1e-6;

// In millimetres, so that a metre drawing is offered the same; the prompts take drawing units.
double g_sillDistance = 900;
double g_openingHeight = 1500;
double g_lintelHeight = 120;

// Takes lines on the section line layer, where cut pieces are put, and on the prefixed wall
// layers. If no prefix could be read, the plain wall layer names are used.
TRBList SectionWallLines() {
    const CString prefix = GetSectionLayerPrefix();
    CString layers = LAY_S_LINE;
    for (const StandardLayer& wall : {LAY_WALL, LAY_WALL_ROCKET, LAY_WALL_BRICK, LAY_WALL_FILL, LAY_WALL_CONCRETE})
        layers += L"," + prefix + wall.Name();
    return TRBList::Type(L"LINE") && TRBList::Layer(layers);
}

// What is left of one line of the wall, from below upwards.
struct WallLine {
    AcDbObjectId id;
    AcGePoint3d from;
    AcGePoint3d to;

    // Needs two distinct ends, as do Foot and Along, which are built on it.
    AcGeVector3d Direction() const { return (to - from).normal(); }
    AcGePoint3d Foot(const AcGePoint3d& point) const { return from + Direction() * Along(point); }
    // Signed, and negative below the start. On a line from (0,0) to (0,3000), the point (200,900)
    // gives 900 and its foot is (0,900).
    double Along(const AcGePoint3d& point) const { return (point - from).dotProduct(Direction()); }
};

// Returns the farthest parallel line within the smallest reach that holds one. With lines at 0,
// 120 and 240 from the point, the one at 240 is taken, so lines between the two faces are passed
// over.
std::optional<WallLine> FindOtherSectionWallLine(const WallLine& line, const AcGePoint3d& at, const TRBList& filter) {
    for (const double reach : kSearchReaches) {
        const AcGeVector3d half = AcGeVector3d(reach, reach, 0) * DocGetUnitFactor();
        std::optional<WallLine> farthest;
        // Starting at g_distZero rules out the picked line itself and lines that coincide with it.
        double thickness = KyvGeLib::g_distZero;
        for (const AcDbLine* other :
             EntitiesOf<AcDbLine>(SelectInBox(AreaMode::Crossing, at - half, at + half, filter).Ids())) {
            WallLine facing{other->objectId(), other->start, other->end};
            if (other->length() < KyvGeLib::g_distZero) continue;
            if (facing.Direction().crossProduct(line.Direction()).length() > kParallel) continue;
            if (facing.Foot(at).Distance2d(at) <= thickness) continue;
            thickness = facing.Foot(at).Distance2d(at);
            // Turned to run the same way as the picked line, so that from is the lower end of
            // both.
            if (facing.Direction().dotProduct(line.Direction()) < 0) std::swap(facing.from, facing.to);
            farthest = facing;
        }
        // The wider box is tried only if the first finds nothing, since it may also reach the
        // lines of another wall.
        if (farthest) return farthest;
    }
    return std::nullopt;
}

// Enter keeps the value; false when the user cancels.
bool AskLength(const wchar_t* format, const AcGePoint3d& from, double& millimetres) {
    const AcGePoint3d base = WcsToUcs(from);
    double value = millimetres * DocGetUnitFactor();
    const int answer = GetDistWithin(&base, Format(format, FormatNumberByLuprec(value)), value, RSG_2D);
    millimetres = std::abs(value) / DocGetUnitFactor();
    return answer == RTNORM || answer == RTNONE;
}

AcGePoint3d SillOf(const WallLine& line) {
    return line.from + line.Direction() * (g_sillDistance * DocGetUnitFactor());
}

bool AskSectionOpeningSize(const WallLine& line) {
    if (!AskLength(L"\n门窗下口到墙下端距离<%s>:", line.from, g_sillDistance)) return false;
    for (;;) {
        // A copy, so that a zero or cancelled height leaves the stored one alone. The sill
        // distance is stored as soon as it is answered, even if the height is then cancelled.
        double height = g_openingHeight;
        if (!AskLength(L"\n门窗的高度<%s>:", SillOf(line), height)) return false;
        if (height >= KyvGeLib::g_fZero) {
            g_openingHeight = height;
            acutPrintf(L"%.0f", height);
            return true;
        }
        acutPrintf(L"\n门窗高度不能为0");
    }
}

bool OpeningFitsSectionWall(const WallLine& line, const AcGePoint3d& head) {
    // The tolerance admits an opening that reaches exactly to the end of the line.
    return line.Along(head) <= line.Along(line.to) + KyvGeLib::g_distZero;
}

bool InsertSectionOpeningBlock(const WallLine& picked, const WallLine& facing, const AcGePoint3d& sill) {
    const AcDbObjectId block = LoadDwbBlock(g_sSectWinBlock);
    const std::optional<AcGePoint3d> size = GetBlcCtrlPoint(block);
    if (!size) return false;
    const AcGeVector3d up = picked.Direction();
    const AcGePoint3d opposite = facing.Foot(sill);
    const bool facingIsLeft = up.crossProduct(opposite - sill).z > 0;
    auto opening = std::make_unique<AcDbBlockReference>(facingIsLeft ? opposite : sill, block);
    // The angle that turns the block's y axis into up: (0,1) gives 0 and (1,0) gives a quarter
    // turn clockwise.
    opening->rotation = std::atan2(-up.x, up.y);
    // The block's own size is divided out. In a millimetre drawing, a block of 120 by 1000 in a
    // wall of 240 with a height of 1500 gets the factors 2 and 1.5.
    opening->scaleFactors = {opposite.Distance2d(sill) / size->x, g_openingHeight * DocGetUnitFactor() / size->y, 1};
    opening->setLayer(InitLayer(LAY_S_WIN));
    return static_cast<bool>(KyvExport::AddToModelSpace(std::move(opening)));
}

AcDbObjectId AddSectionLine(const AcGePoint3d& from, const AcGePoint3d& to) {
    // The null id tells callers that nothing is left of a line, which ends the loop in
    // InsertSectionOpenings.
    if (from.Distance2d(to) < KyvGeLib::g_distZero) return {};
    auto line = std::make_unique<AcDbLine>(from, to);
    line->setLayer(InitLayer(LAY_S_LINE));
    return KyvExport::AddToModelSpace(std::move(line));
}

// Each line is left as its piece beyond the opening.
void CutSectionWallLines(WallLine& picked, WallLine& facing, const AcGePoint3d& sill, const AcGePoint3d& head) {
    // The lines across sill and head come first, while both wall lines still have their full
    // length; Foot has no direction to use once a line has shrunk to a point.
    AddSectionLine(sill, facing.Foot(sill));
    AddSectionLine(head, facing.Foot(head));
    for (WallLine* line : {&picked, &facing}) {
        TAcDbObjectPtr<AcDbEntity>(line->id, AcDb::kForWriteOnLockedLayer)->erase();
        // A sill at the very start leaves no lower piece.
        if (line->Along(sill) > 0) AddSectionLine(line->from, line->Foot(sill));
        // The upper piece becomes the line for the next opening. With a line from 0 to 3000, a
        // sill at 900 and a head at 2400, the piece from 0 to 900 stays behind and the next sill
        // is measured from 2400.
        line->from = line->Foot(head);
        line->id = AddSectionLine(line->from, line->to);
    }
}

void InsertSectionOpenings(const PickedEntity& pick) {
    const TRBList wallLines = SectionWallLines();
    if (!wallLines.Matches(pick.id)) return acutPrintf(L"\n选中实体不是剖面墙线！");
    // A copy, so that the line is not held open when CutSectionWallLines erases it.
    const AcDbLine line = *TAcDbObjectPtr<AcDbLine>(pick.id);
    WallLine picked{pick.id, line.start, line.end};
    const AcGePoint3d at = UcsToWcs(pick.point);
    // The end nearer to the pick counts as the lower one, whichever way the line was drawn.
    if (at.Distance2d(picked.to) < at.Distance2d(picked.from)) std::swap(picked.from, picked.to);
    std::optional<WallLine> facing = FindOtherSectionWallLine(picked, picked.Foot(at), wallLines);
    if (!facing) return acutPrintf(L"\n找不到另一条剖面墙线！");

    // Goes on up the wall until the user cancels or either line is used up.
    while (picked.id && facing->id && AskSectionOpeningSize(picked)) {
        const AcGePoint3d sill = SillOf(picked);
        const AcGePoint3d head = sill + picked.Direction() * (g_openingHeight * DocGetUnitFactor());
        if (!OpeningFitsSectionWall(picked, head) || !OpeningFitsSectionWall(*facing, head))
            return acutPrintf(L"\n指定的门窗洞口超出墙体范围！");
        // The block is placed before the cut, so a failure leaves the wall lines whole.
        if (!InsertSectionOpeningBlock(picked, *facing, sill)) return acutPrintf(L"\n插入图块失败！");
        CutSectionWallLines(picked, *facing, sill, head);
    }
}

// A placed opening: its lower left corner, and its sides from there.
struct SectionOpening {
    AcDbObjectId id;
    AcGePoint3d corner;
    AcGeVector3d across;
    AcGeVector3d up;

    TAcDbObjectPtr<AcDbBlockReference> ForWrite() const {
        return TAcDbObjectPtr<AcDbBlockReference>(id, AcDb::kForWrite);
    }
};

std::vector<SectionOpening> SelectSectionOpenings(const CString& prompt) {
    TPickEntSet picked;
    std::vector<SectionOpening> openings;
    const TRBList filter = TRBList::Type(L"INSERT,KYV_BLOCK_INSERT") && TRBList::Layer(LAY_S_WIN);
    if (SelectEntities(prompt, picked, filter) != RTNORM) return openings;
    for (const AcDbBlockReference* block : EntitiesOf<AcDbBlockReference>(picked.Ids())) {
        // A block without a size is left out, so the others may rely on GetBlcCtrlPoint for the
        // blocks they get.
        const std::optional<AcGePoint3d> size = GetBlcCtrlPoint(block->blockTableRecord);
        if (!size) continue;
        // Vectors take the block's scale and rotation but not its position. A block height of 1000
        // with a factor of 1.5 gives an up of length 1500.
        const AcGeMatrix3d placement = block->blockTransform();
        openings.push_back({block->objectId(), block->position, placement * AcGeVector3d(size->x, 0, 0),
                            placement * AcGeVector3d(0, size->y, 0)});
    }
    return openings;
}

// Moves the ends of the section lines that meet the corners. False when there are none.
bool StretchSectionLines(const std::vector<AcGePoint3d>& corners, const AcGeVector3d& move) {
    const auto meets = [&](const AcGePoint3d& end) {
        return std::ranges::any_of(corners, [&](const auto& at) { return at.Distance2d(end) <= KyvGeLib::_DIST_SNAP; });
    };
    // One box covers all the corners, so it can also catch lines that merely pass by; meets then
    // decides for each end.
    AcDbExtents box;
    const AcGeVector3d reach(KyvGeLib::_DIST_SNAP, KyvGeLib::_DIST_SNAP, 0);
    for (const AcGePoint3d& corner : corners) {
        box.addPoint(corner - reach);
        box.addPoint(corner + reach);
    }
    const TPickEntSet lines = KyvExport::GetSafeSelection(box, TRBList::Type(L"LINE") && TRBList::Layer(LAY_S_LINE));
    for (const AcDbObjectId id : lines) {
        const TAcDbObjectPtr<AcDbLine> line(id, AcDb::kForWrite);
        if (!line) continue;
        // Ends are tested singly: a line across the opening has both ends at corners and moves
        // whole, while a wall piece with one end there is lengthened or shortened.
        for (AcGePoint3d* end : {&line->start, &line->end})
            if (meets(*end)) *end = *end + move;
    }
    return !lines.empty();
}

std::optional<double> AskSillChange(const AcGePoint3d& reference) {
    double change = 0;
    const int answer = AskWithinLargest(change, [&] {
        KyvExport::InitGetBegin(0, L"S");
        return acedGetReal(L"\n请输入窗台相对高度或 [点取窗台位置(S)]<退出>:", change);
    });
    if (answer == RTNORM) return change;
    AcGePoint3d sill;
    if (answer != RTKWORD || acedGetPoint(&reference, L"\n请点取窗台位置<退出>:", sill) != RTNORM) return std::nullopt;
    // A picked point counts by its distance, negative when it lies below the reference. From a
    // sill at y 900, a point straight above at 1050 gives 150 and one at 800 gives -100.
    return std::copysign(sill.Distance2d(reference), sill.y - reference.y);
}

void ChangeSills() {
    const auto openings = SelectSectionOpenings(L"\n请选择剖面门窗<退出>:");
    // The first opening serves as the reference for the prompt, but the change applies to each one
    // along its own up.
    const auto change = openings.empty() ? std::nullopt : AskSillChange(WcsToUcs(openings.front().corner));
    if (!change) return;
    for (const SectionOpening& opening : openings) {
        const auto block = opening.ForWrite();
        if (!block) continue;
        const AcGeVector3d move = opening.up.normal() * *change;
        const AcGePoint3d head = opening.corner + opening.up;
        // Uses the corners as selected and comes before the block is moved; without lines to
        // stretch, this block and the rest stay put.
        if (!StretchSectionLines({opening.corner, opening.corner + opening.across, head, head + opening.across}, move))
            return;
        block->position = block->position + move;
    }
}

void ChangeHeights() {
    const auto openings = SelectSectionOpenings(L"\n请选择剖面门窗<退出>:");
    if (openings.empty()) return;
    const AcGePoint3d base = WcsToUcs(openings.front().corner);
    double height = 0;
    if (GetDistWithin(&base, L"\n请指定门窗高度<退出>:", height, RSG_2D | RSG_NOZERO) != RTNORM) return;
    for (const SectionOpening& opening : openings) {
        const auto block = opening.ForWrite();
        if (!block) continue;
        // From 1500 to 1800 the factor is 1.2, so the head moves by 0.2 of up, which is 300, and
        // the y scale grows by the same factor. The sill stays where it is.
        const double factor = std::abs(height) / opening.up.length();
        const AcGePoint3d head = opening.corner + opening.up;
        if (!StretchSectionLines({head, head + opening.across}, opening.up * (factor - 1))) return;
        block->scaleFactors.y *= factor;
    }
}

void ReplaceStyles() {
    for (const SectionOpening& opening : SelectSectionOpenings(L"\n请选择所需替换的剖面门窗<退出>:")) {
        const AcDbObjectId style = LoadDwbBlock(g_sSectWinBlock);
        const std::optional<AcGePoint3d> size = GetBlcCtrlPoint(style);
        if (!size) return acutPrintf(L"\n插入图块失败！");
        const auto block = opening.ForWrite();
        if (!block) continue;
        // Read before the block is given its new style, as the old size is needed to keep the
        // opening's dimensions. An old width of 120 at factor 2 becomes 2.4 for a new width of
        // 100, still 240.
        const AcGePoint3d oldSize = *GetBlcCtrlPoint(block->blockTableRecord);
        block->scaleFactors.x *= oldSize.x / size->x;
        block->scaleFactors.y *= oldSize.y / size->y;
        block->blockTableRecord = style;
    }
}

CString LintelPattern() {
    const auto config = GetDwgGlobal();
    // Without drawing settings, or with an empty pattern in them, the lintel is filled solid.
    const CString pattern = config ? GetConfigHatchText(*config, kFillConcrete, config->IsDetailScale()) : CString();
    return pattern.IsEmpty() ? CString(L"SOLID") : pattern;
}

}  // namespace

CSectionOpening::CSectionOpening() : CModelessDialog(IDD_SECTION_OPENING) {}

void CSectionOpening::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kPreview, preview_);
}

void CSectionOpening::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    preview_.SetHandCursor();
    preview_.PaintSlide(g_sSectWinBlock);
    OnClick(kPreview, [this] { PickSectionStyle(); });
}

void CSectionOpening::PickSectionStyle() {
    // The pick goes straight into the shared style name, so the next insertion or replacement uses
    // it.
    PickLibraryItem(LibraryDir() + L"EWDLib.MBQ", true, g_sSectWinBlock);
    preview_.PaintSlide(g_sSectWinBlock);
}

// Reads the layer standard at each call. On failure it reports the reason and returns an empty
// prefix, with which callers carry on.
CString GetSectionLayerPrefix() {
    const CString path = SystemDir() + L"layerdef.dat";
    const std::optional<LayerStandard> standard = ReadLayerStandard(path);
    if (!standard) {
        acutPrintf(L"\n打开文件 \"%s\" 失败!", path);
        return {};
    }
    for (const LayerStandardRow& row : standard->rows)
        if (row.key == L"剖面") return row.name;
    acutPrintf(L"\n获取剖面图层名称失败!");
    return {};
}

void TSectWin() {
    CSectionOpening dialog;
    dialog.Create();
    // Object snap is off so that picks are not drawn to nearby points.
    const TPushAcadVar snap(L"OSMODE", 0);
    const TPushAcadVar ortho(L"ORTHOMODE", 1);
    for (;;) {
        PickedEntity pick;
        KyvExport::InitGetBegin(0, L"S R E H");
        const int answer = acedEntSel(
            L"\n请点取剖面墙线下端或 [选择剖面门窗样式(S)/替换剖面门窗(R)/改窗台高(E)/改窗高(H)]<退出>:", pick);
        // Inserting and replacing end the command; choosing a style and changing sills or heights
        // return to the prompt.
        if (answer == RTNORM) return InsertSectionOpenings(pick);
        if (answer != RTKWORD) return;
        const CString keyword = acedGetInput();
        if (keyword == L"R") return ReplaceStyles();
        if (keyword == L"S") dialog.PickSectionStyle();
        if (keyword == L"E") ChangeSills();
        if (keyword == L"H") ChangeHeights();
    }
}

void AddSectionLintels() {
    const auto openings = SelectSectionOpenings(L"\n选择需加过梁的剖面门窗:");
    if (openings.empty()) return;
    double height = g_lintelHeight * DocGetUnitFactor();
    const int answer = GetRealWithin(Format(L"\n输入梁高<%s>:", FormatNumberByLuprec(height)), height, RSG_NOZERO);
    if (answer != RTNORM && answer != RTNONE) return;
    // Stored in millimetres, while height itself stays in drawing units for the geometry below.
    g_lintelHeight = height / DocGetUnitFactor();
    for (const SectionOpening& opening : openings) {
        const AcGePoint3d head = opening.corner + opening.up;
        const AcGePoint3d top = head + opening.up.normal() * height;
        auto hatch = std::make_unique<AcDbHatch>();
        // The rectangle stands on the opening's head: with the head at 2400 and a height of 120 it
        // ends at 2520.
        hatch->loops = {ToPath({head, head + opening.across, top + opening.across, top})};
        hatch->setPattern(LintelPattern(), DocGetPScale());
        hatch->setLayer(InitLayer(LAY_HATCH));
        KyvExport::AddToModelSpace(std::move(hatch));
        // Only the upper edge is drawn, because CutSectionWallLines already put a line across the
        // head.
        AddSectionLine(top, top + opening.across);
    }
}
