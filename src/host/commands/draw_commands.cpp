// LINE, PLINE, ARC, CIRCLE, TEXT, INSERT and -HATCH. Entities are shaped in the UCS and then taken to the world.
#include "host/base/path.h"
#include "host/commands/asking.h"
#include "host/commands/host_commands.h"
#include "host/db/block_reference.h"
#include "host/db/deep_copy.h"
#include "host/db/surfaces.h"
#include "host/dxf/dxf_file.h"
#include "host/editor/commands.h"
#include "host/editor/front_end.h"
#include "host/editor/jig.h"
#include "host/editor/paper_space.h"
#include "host/editor/sysvars.h"
#include "host/editor/view.h"
#include "host/geometry/poly2d.h"

namespace {

using Entity = std::unique_ptr<AcDbEntity>;

// Line distance as a multiple of the text height. The 5.0 matters, since 5 / 3 in integers would
// be 1.
constexpr double kTextLineSpacing = 5.0 / 3;
constexpr int kPositive = RSG_NOZERO | RSG_NONEG;

// Takes an entity in UCS coordinates and must run once per entity, or the transform is applied
// twice. Null passes through, so a shaper may return it to show nothing.
Entity InWorld(Entity entity) {
    if (!entity) return nullptr;
    entity->setDatabaseDefaults();
    if (!IsWorldUcs()) entity->transformBy(CurrentUcs());
    return entity;
}

// Expects an entity still in UCS coordinates and not null. Entities already in world coordinates,
// such as the hatch, are appended directly.
AcDbObjectId Add(Entity entity) {
    return acdbCurDwg()->append(InWorld(std::move(entity)), CurrentSpaceId());
}

// Asks for a UCS point while showing the entity that it would give.
class ShapeJig : public AcEdJig {
public:
    using Shaper = std::function<Entity(const AcGePoint3d&)>;

    ShapeJig(const AcGePoint3d* base, Shaper shaper) : shaper_(std::move(shaper)) {
        // The jig works in world coordinates, and Point turns its result back. The base is copied,
        // so the pointer need not outlive the constructor.
        if (base) base_ = CurrentUcs() * *base;
        setUserInputControls(kNullResponseAccepted);
    }

    int Ask(const CString& prompt, const CString& keywords = {}) {
        setDispPrompt(prompt);
        setKeywordList(keywords);
        // Gives the same kind of code as acedGetPoint, so callers test for RTNORM and RTKWORD;
        // after RTNORM, Point holds the answer.
        return ResultCode(drag());
    }

    AcGePoint3d Point() const { return acedTrans(world_, CoordSystem::World, CoordSystem::User); }

    DragStatus sampler() override { return base_ ? acquirePoint(world_, *base_) : acquirePoint(world_); }
    AcDbEntity* entity() const override { return shown_.get(); }
    bool update() override {
        // Uses the same step as Add, so the preview lies where the finished entity will.
        shown_ = InWorld(shaper_(Point()));
        return true;
    }

private:
    Shaper shaper_;
    std::optional<AcGePoint3d> base_;
    AcGePoint3d world_;
    Entity shown_;
};

void DrawLines() {
    const auto first = AskPoint(L"\n指定第一点: ");
    if (!first) return;
    std::vector<AcGePoint3d> points{*first};
    AcDbObjectIdArray lines;
    while (true) {
        // One line cannot be closed; a closing line needs two before it.
        const bool mayClose = lines.size() >= 2;
        acedInitGet(0, mayClose ? L"Close Undo" : L"Undo");
        // Close supplies no point of its own, so next already holds the first one and the closing
        // line is drawn by the ordinary path below.
        AcGePoint3d next = *first;
        const int status = acedGetPoint(
            &points.back(), mayClose ? L"\n指定下一点或 [闭合(C)/放弃(U)]: " : L"\n指定下一点或 [放弃(U)]: ", next);
        if (status == RTKWORD && acedGetInput() == L"Undo") {
            if (lines.empty()) continue;
            // points holds one entry more than lines, so both are shortened together. The start
            // point stays.
            acdbEntDel(lines.back());
            lines.pop_back();
            points.pop_back();
            continue;
        }
        // Enter and Esc both end the command, and the lines drawn so far stay.
        if (status != RTNORM && status != RTKWORD) return;
        if (next == points.back()) {
            acutPrintf(L"\n两点重合。");
        } else {
            lines.push_back(Add(std::make_unique<AcDbLine>(points.back(), next)));
            points.push_back(next);
        }
        // Undo has been dealt with above, so a keyword here means Close.
        if (status == RTKWORD) return;
    }
}

// A polyline being drawn.
struct PolylineRun {
    // Must hold the start point before anything else is called, because Last and GoTo read a node.
    // TakeBack leaves that first node in place.
    TGGePoly2D path;
    bool arcs = false;
    double width = SysVarReal(L"PLINEWID");

    const AcGePoint3d& Last() const { return path[path.Length() - 1]; }

    // An arc goes on in the direction in which the last segment ended.
    double BulgeTo(const AcGePoint3d& point) const {
        if (!arcs) return 0;
        // With no segment yet, an arc sets out along the x axis.
        const double heading = path.Length() < 2 ? 0 : path.Nth(path.TotalSegments() - 1).Direction(Last());
        const double turn = std::remainder(acutAngle(Last(), point) - heading, kTwoPi);
        const bool straight = std::abs(std::sin(turn)) < KyvGeLib::_angSnap;
        // The angle between tangent and chord is half the angle an arc sweeps, so the value is the
        // sweep in radians. With heading 0 and a point straight above, turn is 90 degrees and the
        // arc a half circle. A point straight ahead or straight behind gets a straight segment, as
        // no arc fits.
        return straight ? 0 : 2 * turn;
    }

    void GoTo(const AcGePoint3d& point) {
        if (point.IsEqual2d(Last())) return;
        // The bulge belongs to the node at which the segment starts, and BulgeTo reads Last, so
        // this comes before the new node is appended.
        path.SetBulge(path.Length() - 1, BulgeTo(point));
        path.AppendNode(point.WithZ(path[0].z));
    }

    void TakeBack() {
        if (path.Length() > 1) path.Nodes().pop_back();
    }

    void Close() {
        // Going to the start stores the bulge of the closing segment on the last node; the doubled
        // start node is then removed. A, B, C becomes A, B, C, A and then A, B, C again. If the
        // last point already lies on the start, GoTo does nothing and that point is removed. A
        // lone start point stays open.
        GoTo(path[0]);
        TakeBack();
        path.SetClosed(path.Length() > 1);
    }

    Entity Make() const {
        if (path.Length() < 2) return nullptr;
        auto polyline = std::make_unique<AcDbPolyline>(path, path.IsClosed(), path[0].z);
        polyline->setConstantWidth(width);
        return polyline;
    }
};

void DrawPolyline() {
    const auto first = AskPoint(L"\n指定起点: ");
    if (!first) return;
    PolylineRun run;
    run.path.AppendNode(*first);
    while (!run.path.IsClosed()) {
        // Each round needs a new jig because the base moves. The shaper extends a copy, so moving
        // the pointer does not change the run itself.
        ShapeJig jig(&run.Last(), [&](const AcGePoint3d& point) {
            PolylineRun longer = run;
            longer.GoTo(point);
            return longer.Make();
        });
        const int status = jig.Ask(run.arcs ? L"\n指定圆弧的端点或 [直线(L)/闭合(C)/放弃(U)/宽度(W)]: "
                                            : L"\n指定下一点或 [圆弧(A)/闭合(C)/放弃(U)/宽度(W)]: ",
                                   L"Arc Line Close Undo Width");
        // Enter and Esc alike leave the loop, and the polyline so far is still added below.
        if (status != RTNORM && status != RTKWORD) break;
        const CString keyword = status == RTKWORD ? acedGetInput() : CString();
        if (status == RTNORM) run.GoTo(jig.Point());
        if (keyword == L"Arc" || keyword == L"Line") run.arcs = keyword == L"Arc";
        if (keyword == L"Close") run.Close();
        if (keyword == L"Undo") run.TakeBack();
        if (keyword == L"Width") {
            // A prompt that gives no value keeps the present width. The width is saved, so the
            // next polyline begins with it.
            run.width = AskDistance(L"\n指定宽度", run.width, RSG_NONEG).value_or(run.width);
            acedSetVar(L"PLINEWID", run.width);
        }
    }
    if (Entity polyline = run.Make()) Add(std::move(polyline));
}

// Asks for the last point of a curve until it gives one.
void FinishCurve(const AcGePoint3d& base, const CString& prompt, const ShapeJig::Shaper& shaper) {
    ShapeJig jig(&base, shaper);
    while (jig.Ask(prompt) == RTNORM) {
        // The curve is made afresh rather than taken from the jig, whose entity is already in
        // world coordinates and would be transformed again by Add. Null means that the point gives
        // no curve, and the user is asked again.
        if (Entity curve = shaper(jig.Point())) {
            Add(std::move(curve));
            return;
        }
        acutPrintf(L"\n*无效的点*");
    }
}

Entity ArcEntity(const TGGeCurveSegment& curve) {
    // Anything that is not an arc, or is too short, becomes null, which makes FinishCurve ask for
    // another point.
    return curve.IsArc() && curve.GetLength() > KyvGeLib::_DIST_SNAP ? MakeCurveEntity(curve) : nullptr;
}

void DrawArcAboutCenter() {
    const auto center = AskPoint(L"\n指定圆弧的圆心: ");
    // If the center prompt gives no point, the second one is skipped and the test below ends the
    // command.
    const auto start = center ? AskPoint(L"\n指定圆弧的起点: ", &*center) : std::nullopt;
    if (!start) return;
    FinishCurve(*center, L"\n指定圆弧的端点: ", [&](const AcGePoint3d& end) {
        return ArcEntity(
            TGGeArc(*center, center->Distance2d(*start), acutAngle(*center, *start), acutAngle(*center, end)));
    });
}

void DrawArc() {
    AcGePoint3d start;
    acedInitGet(0, L"Center");
    const int status = acedGetPoint(nullptr, L"\n指定圆弧的起点或 [圆心(C)]: ", start);
    if (status == RTKWORD) return DrawArcAboutCenter();
    const auto through = status == RTNORM ? AskPoint(L"\n指定圆弧的第二个点: ", &start) : std::nullopt;
    if (!through) return;
    FinishCurve(*through, L"\n指定圆弧的端点: ",
                [&](const AcGePoint3d& end) { return ArcEntity(TGGeArc(start, *through, end)); });
}

void DrawCircle() {
    const auto center = AskPoint(L"\n指定圆的圆心: ");
    if (!center) return;
    FinishCurve(*center, L"\n指定圆的半径: ", [&](const AcGePoint3d& point) -> Entity {
        // A point on the center would give a radius of zero.
        if (point.IsEqual2d(*center)) return nullptr;
        return std::make_unique<AcDbCircle>(*center, center->Distance2d(point));
    });
}

void DrawText() {
    auto position = AskPoint(L"\n指定文字的起点: ");
    if (!position || !AskDistanceVariable(L"\n指定高度", L"TEXTSIZE", kPositive)) return;
    const auto rotation = AskAngle(L"\n指定文字的旋转角度", 0, &*position);
    if (!rotation) return;
    const double height = SysVarReal(L"TEXTSIZE");
    CString line;
    // Each entry becomes a text of its own, and an empty one ends the command.
    while (acedGetString(true, L"\n输入文字: ", line) == RTNORM && !line.IsEmpty()) {
        auto text = std::make_unique<AcDbText>(*position, line, height, *rotation);
        text->textStyle = acdbCurDwg()->textstyle();
        Add(std::move(text));
        // Steps down at a right angle to the writing direction. With height 3 and no rotation, the
        // next line starts 5 below.
        position = position->Polar(*rotation - kHalfPi, height * kTextLineSpacing);
    }
}

// A block of the drawing, or one made of the drawing file of that name in this drawing's unit.
AcDbObjectId FindBlock(const CString& name) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> known(acdbCurDwg()->blockId(name));
    // Layouts are block records too, but their names do not count as blocks here. A block in the
    // drawing goes before a file of the same name.
    if (known && !known->isLayout()) return known->objectId();
    // The name is tried as typed first, then with the drawing extension added.
    const CString path = FileExists(name) ? name : name + DrawingExtension();
    if (!FileExists(path)) {
        acutPrintf(L"\n找不到块或文件“%s”。", name);
        return {};
    }
    AcDbDatabase source;
    if (const auto error = ReadDxfFile(source, path)) {
        ReportFailure(path + L": " + error->Text());
        return {};
    }
    return InsertAsBlock(*acdbCurDwg(), PathTitle(path), source, UnitRatio(source, *acdbCurDwg()));
}

bool AskScale(const CString& axis, double& factor) {
    acedInitGet(RSG_NOZERO);
    // Enter keeps the factor shown; only Esc gives false. Zero is refused, but a negative factor
    // is allowed and mirrors the block.
    return acedGetReal(Format(L"\n输入 %s 比例因子 <%g>: ", axis, factor), factor) != RTCAN;
}

void InsertBlock() {
    const auto name = AskName(L"\n输入块名或图形文件名: ");
    const AcDbObjectId block = name ? FindBlock(*name) : AcDbObjectId();
    if (!block) return;
    ShapeJig jig(nullptr, [=](const AcGePoint3d& point) { return std::make_unique<AcDbBlockReference>(point, block); });
    if (jig.Ask(L"\n指定插入点: ") != RTNORM) return;
    auto reference = std::make_unique<AcDbBlockReference>(jig.Point(), block);
    AcGeVector3d& scale = reference->scaleFactors;
    if (!AskScale(L"X", scale.x)) return;
    // X is the default for Y. Z takes its size without the sign, so X = -2 proposes -2 for Y and
    // sets Z to 2.
    scale.y = scale.x;
    scale.z = std::abs(scale.x);
    if (!AskScale(L"Y", scale.y)) return;
    const auto rotation = AskAngle(L"\n指定旋转角度", 0, &reference->position);
    if (!rotation) return;
    reference->rotation = *rotation;
    // Comes after position, scale and rotation are set, and before Add takes the reference to the
    // world.
    reference->addAttributesFromBlock();
    Add(std::move(reference));
}

bool AskHatchPattern() {
    CString name;
    if (acedGetString(false, Format(L"\n输入图案名 <%s>: ", SysVarText(L"HPNAME")), name) != RTNORM) return false;
    if (name.IsEmpty()) name = SysVarText(L"HPNAME");
    // A temporary hatch tests the name before it is saved in HPNAME. An unknown name returns true,
    // so the options are asked again; false ends the command.
    if (!AcDbHatch().setPattern(name)) {
        acutPrintf(L"\n未知图案“%s”。", name);
        return true;
    }
    acedSetVar(L"HPNAME", name.Upper());
    // A solid fill has no lines to scale or turn.
    if (name.EqualsNoCase(L"SOLID")) return true;
    if (!AskDistanceVariable(L"\n指定图案缩放比例", L"HPSCALE", kPositive)) return false;
    const auto angle = AskAngle(L"\n指定图案角度", SysVarReal(L"HPANG"));
    return angle && acedSetVar(L"HPANG", *angle) == RTNORM;
}

void AddHatch(const SelectionSet& boundaries) {
    auto hatch = std::make_unique<AcDbHatch>();
    // The hatch does not go through Add: its outlines come from objects of the drawing and are
    // already in world coordinates.
    hatch->setDatabaseDefaults();
    hatch->setPattern(SysVarText(L"HPNAME"), SysVarReal(L"HPSCALE"), SysVarReal(L"HPANG"));
    for (const AcDbObjectId id : boundaries) {
        const TAcDbObjectPtr<AcDbCurve> curve(id);
        const TGGePoly2D outline = curve ? TGGePoly2D::FromSegments(curve->segments()) : TGGePoly2D();
        // Objects that are no curves give an empty outline and are skipped along with open ones.
        if (!outline.IsClosed() || outline.IsEmpty()) continue;
        hatch->appendLoop(outline);
        // With several boundaries, the last one used sets the height.
        hatch->elevation = curve->startPoint().z;
    }
    if (hatch->loops.empty())
        acutPrintf(L"\n没有闭合的填充边界。");
    else
        acdbCurDwg()->append(std::move(hatch), CurrentSpaceId());
}

void DrawHatch() {
    SelectionSet boundaries;
    while (true) {
        CString option;
        acedInitGet(0, L"Properties Select");
        const int status = acedGetKword(L"\n输入选项 [特性(P)/选择对象(S)] <完成>: ", option);
        // Enter is what creates the hatch; Esc at this prompt ends the command without one.
        if (status == RTNONE) return AddHatch(boundaries);
        if (status != RTNORM || (option == L"Properties" && !AskHatchPattern())) return;
        SelectionSet more;
        if (option == L"Select" && acedSSGet({}, {}, more) == RTCAN) return;
        // Selections add up over several rounds, and one that finds nothing leaves the earlier
        // ones in place.
        boundaries.Add(more);
    }
}

}  // namespace

void RegisterDrawCommands() {
    // A new drawing command needs just a row here.
    const std::pair<const wchar_t*, void (*)()> commands[] = {
        {L"LINE", DrawLines}, {L"PLINE", DrawPolyline}, {L"ARC", DrawArc},      {L"CIRCLE", DrawCircle},
        {L"TEXT", DrawText},  {L"INSERT", InsertBlock}, {L"-HATCH", DrawHatch},
    };
    for (const auto& [name, handler] : commands)
        acedRegCmds().addCommand(kHostCommandGroup, name, ACRX_CMD_MODAL, handler);
}
