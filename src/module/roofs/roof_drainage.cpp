// TRoofOutLet: outlet drainage marks along a watershed line and rows of slope arrows, beside the drainage dialog.
#include <cmath>
#include <memory>
#include <vector>

#include "host/db/curves.h"
#include "host/db/database.h"
#include "host/editor/graphics.h"
#include "host/editor/jig.h"
#include "host/editor/prompts.h"
#include "module/app/coordinates.h"
#include "module/roofs/commands.h"
#include "module/roofs/roof_drain_dlg.h"
#include "package/entities/annotation/symb_arrow.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"

namespace {

// Kept while the module is loaded: which side of the line the apex and the slope arrows lie on.
bool g_bOutletFlipped = false;
// Separate from the outlet flag, so that flipping one kind of mark leaves the other as it was.
bool g_bSlopeArrowsFlipped = false;

// What a mark is drawn with, read from the dialog at each sample.
struct MarkSettings {
    // Slope height and spacing are in drawing units; arrow length and text height are in paper
    // millimetres and are multiplied by the paper scale where positions are computed.
    double slopeHeight = 1000;
    double angle = 0;  // radians; 0 when the slope height is given
    double spacing = 8000;
    double arrowLength = 10;
    double arrowSize = 3;
    bool fullArrow = true;
    bool textShown = true;
    CString text = L"2%";
    double textHeight = 3.5;
    int alignCode = 2;
    AcDbObjectId textStyle;
};

// Called at each update of a drag and once more before a commit, so edits in the dialog show at
// the next sample.
MarkSettings ReadSettings(CRoofFoutletDlg& dialog) {
    MarkSettings s;
    // Must stay ahead of the const getters: GetArrowSpacing runs UpdateData, and they only return
    // what the settings hold at that moment.
    s.spacing = dialog.GetArrowSpacing();
    s.slopeHeight = dialog.GetSlopeHeight();
    s.angle = dialog.UsesAngle() ? dialog.GetAngle() : 0;
    s.arrowLength = dialog.GetArrowLength();
    s.arrowSize = dialog.GetArrowSize();
    s.fullArrow = dialog.IsFullArrow();
    s.textShown = dialog.IsSlopeTextShown();
    // With the text switched off these fields keep their defaults, and AddArrow does not read
    // them.
    if (s.textShown) {
        s.text = dialog.GetSlopeText() + L"%";
        s.textHeight = dialog.GetTextHeight();
        s.alignCode = dialog.GetAlignCode();
        if (AcDbDatabase* database = acdbCurDwg()) s.textStyle = database->textStyleId(dialog.GetTextStyleName());
    }
    return s;
}

// The pieces of one mark while it is dragged; never in a database. Committed pieces are copies.
class CRoofFoutLetEntity : public AcDbClass<CRoofFoutLetEntity, TDbEntity> {
public:
    static constexpr const wchar_t* kDxfName = L"KYV_ROOFDRAIN_PREVIEW";

    CRoofFoutLetEntity() = default;
    CRoofFoutLetEntity(const AcGePoint3d& start, RoofDrainKind kind) : start_(start), end_(start), kind_(kind) {}

    void Draw(DrawSink& sink) const override {
        for (const AcDbLine& line : lines_)
            sink.Entity(line);
        for (const TDbSymbArrow& arrow : arrows_)
            sink.Entity(arrow);
    }

    void transformBy(const AcGeMatrix3d& matrix) override {
        start_.transformBy(matrix);
        end_.transformBy(matrix);
        for (AcDbLine& line : lines_)
            line.transformBy(matrix);
        for (TDbSymbArrow& arrow : arrows_)
            arrow.transformBy(matrix);
    }

    void SetStart(const AcGePoint3d& start) { start_ = start; }
    const AcGePoint3d& Start() const { return start_; }
    // There is no way back to a full mark; the half form lasts as long as this object.
    void MakeHalf() { full_ = false; }
    bool IsFull() const { return full_; }

    // Rebuilds all pieces from the start, the new end and the settings, so repeated calls do not
    // pile up lines. An outlet mark is a flat triangle on the watershed line with an arrow on each
    // side of its middle, or half of that triangle with one arrow.
    void Recompute(const AcGePoint3d& end, const MarkSettings& s) {
        end_ = end;
        lines_.clear();
        arrows_.clear();
        AcGeVector3d along = end_ - start_;
        // Lengths and directions are measured in plan.
        along.z = 0;
        // An end on the start gives no direction.
        if (along.length() <= KyvGeLib::_DIST_SNAP) return;
        const double paper = DocGetPScale();
        if (kind_ == kSlopeDrain) return RecomputeSlope(along, s, paper);
        double height = s.slopeHeight;
        // In a full mark the apex stands over the middle, so the angle acts over half the length:
        // 10000 at 12 degrees gives about 1063, and a half mark of the same length gives about
        // 2126.
        if (s.angle > 0) height = along.length() * std::tan(s.angle) * (full_ ? 0.5 : 1);
        const AcGeVector3d n = along.normal().Left() * (g_bOutletFlipped ? -1 : 1);
        // The foot is the point under the apex: the middle of a full mark, the end of a half one.
        const AcGePoint3d foot = full_ ? start_ + (end_ - start_) * 0.5 : end_;
        // The arrows sit at a quarter of the height, where the sloping line is three quarters of
        // the way from foot to start, so this vector is the room inside the triangle.
        const AcGeVector3d toStart = (start_ - foot) * 0.75;
        const AcGeVector3d d = toStart.normal();
        const bool textBeyond = s.textShown && s.alignCode == TDbSymbArrow::kBeyondTail;
        // Text beyond the tail needs its own height in addition to the arrow.
        const double length = paper * s.arrowLength + (textBeyond ? paper * s.textHeight : 0);
        const AcGeVector3d arrowRun = d * length;
        const bool fits = arrowRun.length() <= toStart.length();
        // Centres the run in that room. With the start 5000 from the foot the room is 3750, and an
        // arrow of 1000 has its head p1 at 2375 and its tail p2 at 1375 from the foot.
        const AcGePoint3d p1 = foot + (arrowRun + toStart) * 0.5 + n * (height * 0.25);
        AcGePoint3d p2 = p1 - arrowRun;
        // Pulls the tail back towards the head by the text height, so the drawn arrow keeps its
        // set length and the gap is left for the text.
        if (textBeyond) p2 = p2 + d * (paper * s.textHeight);
        const AcGePoint3d apex = foot + n * height;
        AddLine(start_, apex);
        if (full_) AddLine(foot, apex);
        // In a half mark the foot is the end point, so this line is the upright under the apex.
        AddLine(apex, end_);
        // A triangle too narrow for the arrow keeps its lines and gets no arrows.
        if (!fits) return;
        AddArrow(p2, p1, s);
        if (!full_) return;
        // Both ends lie level with q, so reflecting them through q mirrors the arrow to the other
        // side, with its head still pointing away from the middle.
        const AcGePoint3d q = foot + n * (height * 0.25);
        AddArrow(q + (q - p2), q + (q - p1), s);
    }

    // Hands copies of the pieces to the current space.
    void Commit() const {
        // The pieces themselves stay with the mark, which goes on being dragged after a full
        // segment.
        for (const AcDbLine& line : lines_)
            KyvExport::AddToCurrentSpace(std::make_unique<AcDbLine>(line));
        for (const TDbSymbArrow& arrow : arrows_)
            KyvExport::AddToCurrentSpace(arrow.clone());
    }

private:
    void RecomputeSlope(const AcGeVector3d& along, const MarkSettings& s, double paper) {
        if (s.spacing <= KyvGeLib::_DIST_SNAP) return;
        // A direction typed far away must not make millions of arrows.
        constexpr double kMostArrows = 10000;
        // The one added is the arrow at the start itself: a length of 20000 at a spacing of 8000
        // gives 3 arrows, at 0, 8000 and 16000.
        const double arrows = std::floor(along.length() / s.spacing) + 1;
        // Checked while still a double, because converting a value beyond the range of int is
        // undefined.
        if (arrows > kMostArrows) return;
        const int count = static_cast<int>(arrows);
        const AcGeVector3d step = along.normal() * s.spacing;
        // Arrows stand square to the row, on its left unless flipped.
        const AcGeVector3d run = along.normal().Left() * (g_bSlopeArrowsFlipped ? -1 : 1) * (paper * s.arrowLength);
        for (int i = 0; i < count; ++i)
            AddArrow(start_ + step * i, start_ + step * i + run, s);
    }

    void AddLine(const AcGePoint3d& from, const AcGePoint3d& to) {
        AcDbLine line(from, to);
        line.setLayer(InitLayer(LAY_ARCH_STRM));
        lines_.push_back(line);
    }

    void AddArrow(const AcGePoint3d& tail, const AcGePoint3d& head, const MarkSettings& s) {
        TDbSymbArrow arrow;
        arrow.setLayer(InitLayer(LAY_ARROW_DIM));
        arrow.SetLayoutRotation(UcsAngleToWcs(0));
        arrow.SetArrowSize(s.arrowSize);
        arrow.SetFullArrow(s.fullArrow);
        if (s.textShown) {
            arrow.SetText(s.text);
            arrow.SetTextHeight(s.textHeight);
            arrow.SetTextAlign(static_cast<TDbSymbArrow::TArTextAlign>(s.alignCode));
            arrow.SetTextStyleId(s.textStyle);
        }
        // Tail first, since the order of the two points sets where the arrow points.
        arrow.SetPoly2D(TGGePoly2D({tail, head}, false));
        arrows_.push_back(arrow);
    }

    AcGePoint3d start_, end_;
    RoofDrainKind kind_ = kOutletDrain;
    bool full_ = true;
    std::vector<AcDbLine> lines_;
    std::vector<TDbSymbArrow> arrows_;
};

// The last point that any drag sampled.
AcGePoint3d g_lastSample;

// Links the drag to the mark: sampler takes the cursor point, update rebuilds the mark from it and
// the dialog's current values, and entity hands over the mark to be drawn.
class CRoofFoutletJig : public AcEdJig {
public:
    CRoofFoutletJig(CRoofFoutletDlg& dialog, CRoofFoutLetEntity& mark) : dialog_(dialog), mark_(mark) {}

    DragStatus sampler() override {
        setUserInputControls(kAccept3dCoordinates | kNullResponseAccepted);
        AcGePoint3d point;
        const DragStatus status = acquirePoint(point, mark_.Start());
        if (status != kNormal) return status;
        // A cursor that has not moved reports no change, so the mark is not rebuilt for it.
        if (point.isEqualTo(g_lastSample, 1e-9)) return kNoChange;
        g_lastSample = point;
        current_ = point;
        return status;
    }

    bool update() override {
        mark_.Recompute(current_, ReadSettings(dialog_));
        return true;
    }

    AcDbEntity* entity() const override { return &mark_; }

    // RTNORM with the point, RTNONE, RTCAN, or RTKWORD with the keyword's position from 0.
    int DoDrag(const CString& prompt, const CString& keywords, int* keyword) {
        // The focus may still be in the dialog, and typed answers have to reach the prompt.
        FocusDrawingView();
        setDispPrompt(prompt);
        setKeywordList(keywords);
        // Typed in full, so that a dialog's queued letter and blank make one answer.
        acedInitGet(0, keywords);
        // An exception during the drag counts as a cancel, so the caller ends the command in the
        // ordinary way.
        DragStatus status = kCancel;
        try {
            status = drag();
        } catch (const std::exception&) {
            status = kCancel;
        }
        if (status >= kKW1 && keyword) *keyword = status - kKW1;
        return ResultCode(status);
    }

    const AcGePoint3d& Current() const { return current_; }

private:
    CRoofFoutletDlg& dialog_;
    CRoofFoutLetEntity& mark_;
    AcGePoint3d current_;
};

// Again returns to the loop in DrawRoofDrainage, which reads the kind afresh; End leaves the
// command.
enum class Next { Again, End };

// The first point of a mark; RTKWORD after a pick or a change of kind.
int AskStart(CRoofFoutletDlg& dialog, const CString& prompt, AcGePoint3d& start) {
    while (true) {
        // The keywords hold for the next input call only, so they are set again in each round.
        acedInitGet(0, L"` T");
        const int status = acedGetPoint(nullptr, prompt, start);
        if (status != RTKWORD) return status;
        // A pending pick is served here and the same prompt is repeated; any other keyword goes
        // back to the caller.
        if (dialog.pickPending) {
            dialog.DoPick();
            continue;
        }
        return RTKWORD;
    }
}

// Draws a chain of segments, each starting where the last one ended, until a half mark, a change
// of kind or an end of input.
Next OutletMarks(CRoofFoutletDlg& dialog) {
    AcGePoint3d start;
    const int status = AskStart(dialog, L"\n请点取分水线的起始点<退出>:", start);
    if (status == RTKWORD) return Next::Again;
    if (status != RTNORM) return Next::End;
    // The prompt answers in user coordinates, while the mark and its drag work in world
    // coordinates.
    CRoofFoutLetEntity mark(UcsToWcs(start), kOutletDrain);
    CRoofFoutletJig jig(dialog, mark);
    CString prompt = L"\n请点取分水线的下一点或[翻转到另一侧(F)/中间结束(J)]<退出>:";
    CString keywords = L"` F J T";
    while (true) {
        int keyword = -1;
        const int result = jig.DoDrag(prompt, keywords, &keyword);
        if (result == RTNORM) {
            // A point on the start is no segment.
            if (jig.Current().Distance2d(mark.Start()) <= KyvGeLib::_DIST_SNAP) continue;
            // Recomputed at the accepted point, so that the committed pieces use the dialog's
            // values of this moment and not those of the last sample.
            mark.Recompute(jig.Current(), ReadSettings(dialog));
            mark.Commit();
            // A half mark closes the chain, and the command asks for a new starting point.
            if (!mark.IsFull()) return Next::Again;
            mark.SetStart(jig.Current());
            continue;
        }
        if (result != RTKWORD) return Next::End;
        const CString word = acedGetInput();
        if (word == L"`") {
            dialog.DoPick();
        } else if (word == L"F") {
            // The mark itself turns over at the next Recompute, which reads this flag.
            g_bOutletFlipped = !g_bOutletFlipped;
        } else if (word == L"J") {
            mark.MakeHalf();
            // From here on J is no longer offered, as the mark is already half.
            prompt = L"\n请点取分水线的结束点或[翻转到另一侧(F)]<退出>：";
            keywords = L"` F T";
        } else {
            // What remains is T, posted by the dialog after a change of kind.
            return Next::Again;
        }
    }
}

// Unlike the outlet chain, one accepted direction finishes the row, and the next round asks for a
// new first arrow.
Next SlopeMarks(CRoofFoutletDlg& dialog) {
    AcGePoint3d start;
    const int status = AskStart(dialog, L"\n请点取第一个坡度箭头的位置<退出>:", start);
    if (status == RTKWORD) return Next::Again;
    if (status != RTNORM) return Next::End;
    CRoofFoutLetEntity mark(UcsToWcs(start), kSlopeDrain);
    CRoofFoutletJig jig(dialog, mark);
    while (true) {
        int keyword = -1;
        const int result = jig.DoDrag(L"\n请点取布置方向或[翻转到另一侧(F)]<退出>:", L"` F T", &keyword);
        if (result == RTNORM) {
            if (jig.Current().Distance2d(mark.Start()) <= KyvGeLib::_DIST_SNAP) continue;
            mark.Recompute(jig.Current(), ReadSettings(dialog));
            mark.Commit();
            return Next::Again;
        }
        if (result != RTKWORD) return Next::End;
        const CString word = acedGetInput();
        if (word == L"`") {
            dialog.DoPick();
        } else if (word == L"F") {
            g_bSlopeArrowsFlipped = !g_bSlopeArrowsFlipped;
        } else {
            return Next::Again;
        }
    }
}

}  // namespace

void DrawRoofDrainage() {
    CRoofFoutletDlg dialog;
    // Without a window there are no values to draw with, so the command stops before any prompt.
    if (!dialog.Create()) return;
    FocusDrawingView();
    Next next = Next::Again;
    while (next == Next::Again)
        next = dialog.Kind() == kSlopeDrain ? SlopeMarks(dialog) : OutletMarks(dialog);
}
