/*
 * Runs a drag as a loop of prompt answers: every move or answer is stored as a status and a point,
 * the jig's sampler picks them up through an acquire function, and update() then reshapes the
 * entity. The acquire functions also note the base and the kind of value wanted, which decide how
 * the next typed number is read. Numbers tabbed into dimensions are locked and put back after
 * every update. Running drags form a chain through a static pointer, so that RefreshDrag reaches
 * the innermost one.
 */
#include "host/editor/jig.h"

#include <map>

#include "host/editor/front_end.h"
#include "host/editor/prompts.h"
#include "host/editor/reader.h"
#include "host/editor/sysvars.h"

namespace {

int g_runningDrags = 0;

}  // namespace

// One run of AcEdJig::drag.
class AcEdJig::Drag {
public:
    enum class Wanted { Point, Distance, Angle };

    // The acquire functions work only while jig_.drag_ points here. The callbacks capture this, so
    // the object must stay where it was built while the reader can call them.
    explicit Drag(AcEdJig& jig) : jig_(jig), reader_(NextRequest(jig.prompt_, Overlay::Cursor::Crosshair)) {
        jig_.drag_ = this;
        ++g_runningDrags;
        outer_ = std::exchange(g_innermost, this);
        reader_.request.onMove = [this](const AcGePoint3d& point) { Follow(point); };
        reader_.request.onKey = [this](int key) { OnKey(key); };
    }
    ~Drag() {
        jig_.drag_ = nullptr;
        --g_runningDrags;
        g_innermost = outer_;
    }

    // Something that the dragged entity reads has changed: it is rebuilt where the pointer is.
    void Refresh() {
        // The update is forced because the pointer has not moved, and a sampler may answer
        // kNoChange for that.
        Sample(kNormal, reader_.overlay.point, true);
        Show();
    }

    static Drag* Innermost() { return g_innermost; }

    // The first sample comes before the first read, so the entity and the base are in place before
    // the pointer moves. Esc returns without another sample; an answer that Take refuses keeps the
    // loop going.
    DragStatus Run() {
        reader_.TrackPointer();
        Follow(reader_.overlay.point);
        while (true) {
            const Answer answer = reader_.Read();
            if (answer.kind == Answer::Kind::Cancel) return kCancel;
            if (const auto status = Take(answer)) return *status;
        }
    }

    // Notes what the sampler asks for, and gives it the event at hand.
    DragStatus Acquire(Wanted wanted, std::optional<AcGePoint3d> base, AcGePoint3d& point) {
        wanted_ = wanted;
        reader_.request.base = base;
        point = point_;
        return status_;
    }

    // Set just before the final sample of a distance or angle drag, so it is empty during pointer
    // moves and the value then comes from the point.
    std::optional<double> TypedNumber() const { return number_; }
    void ShowSnap(const SnapPoint& snap) { reader_.overlay.snap = snap; }

private:
    std::optional<DragStatus> Take(const Answer& answer) {
        const AcGePoint3d pointer = reader_.overlay.point;
        if (answer.kind == Answer::Kind::Point) return Finish(kNormal, answer.point);
        if (answer.kind == Answer::Kind::Keyword) return Finish(DragStatus(answer.keyword), pointer);
        // Tested before the null response: once a dimension is locked, Enter accepts the shape
        // even if the jig also allows an empty answer.
        if (answer.kind == Answer::Kind::Enter && !locked_.empty()) return Finish(kNormal, pointer);
        if (answer.kind == Answer::Kind::Enter && (jig_.controls_ & kNullResponseAccepted))
            return Finish(kNull, pointer);
        if (const auto number = ParseNumber(answer.text)) return TakeNumber(*number);
        if (answer.kind == Answer::Kind::Text && (jig_.controls_ & kAcceptOtherInputString)) {
            RememberInput(answer.text);
            return Finish(kOther, pointer);
        }
        reader_.Refuse(wanted_ == Wanted::Point ? L"需要点或选项关键字。" : L"需要数值、点或选项关键字。");
        return std::nullopt;
    }

    // A number is a distance or angle for the jig, a length from the base, or the value of the
    // focused dimension, depending on what the last sample asked for and on the focus. An empty
    // result means it was refused and the prompt goes on.
    std::optional<DragStatus> TakeNumber(double number) {
        const bool intoAngle = !dimensions_.empty() && dimensions_[focus_].kind == DynamicDimension::Kind::Angle;
        if (!Admits(number)) return std::nullopt;
        if (wanted_ != Wanted::Point) {
            number_ = number;
            return Finish(kNormal, reader_.overlay.point);
        }
        // A dimension needs a shape to act on, even when the pointer has not left the base.
        const bool fromBase = reader_.request.base && !intoAngle && (dimensions_.empty() || MeasuresFromBase());
        const std::optional<AcGePoint3d> reached =
            fromBase || dimensions_.empty() ? reader_.PointAtDistance(number) : reader_.overlay.point;
        if (!reached) {
            reader_.Refuse(L"需要点或选项关键字。");
            return std::nullopt;
        }
        const AcGePoint3d point = *reached;
        // The shape must reach the new point before the dimension is set. This also rebuilds
        // dimensions_, which is why the next line tests again whether it is empty.
        if (fromBase) Follow(point);
        if (!dimensions_.empty() && !Lock(number)) return std::nullopt;
        LastPoint() = point;
        return Finish(kNormal, point);
    }

    // Whether the typed number may go where it is typed: the refusal is shown otherwise. A number tabbed into a
    // dimension keeps to the bound alone, as 0 there keeps the dimension's length.
    bool Admits(double number, bool tabbed = false) {
        const bool intoAngle = !dimensions_.empty() && dimensions_[focus_].kind == DynamicDimension::Kind::Angle;
        const int limits = (jig_.controls_ & kNoZeroResponseAccepted ? RSG_NOZERO : 0) |
                           (jig_.controls_ & kNoNegativeResponseAccepted ? RSG_NONEG : 0);
        const CString fault = NumberFault(number, intoAngle || tabbed ? 0 : limits);
        if (!fault.IsEmpty()) reader_.Refuse(fault);
        return fault.IsEmpty();
    }

    // Needs a base and at least one dimension; TakeNumber checks both first. While the pointer is
    // still on the base, any dimension counts, since there is no shape to measure yet.
    bool MeasuresFromBase() const {
        const DynamicDimension& dimension = dimensions_[focus_];
        const AcGePoint3d& base = *reader_.request.base;
        const bool touches = dimension.from.IsEqual2d(base) || dimension.to.IsEqual2d(base);
        return reader_.overlay.point.IsEqual2d(base) || (dimension.kind == DynamicDimension::Kind::Length && touches);
    }

    bool Lock(double typed) {
        const double value = dimensions_[focus_].kind == DynamicDimension::Kind::Angle ? ToRadians(typed) : typed;
        if (!jig_.setDimValue(focus_, value)) {
            reader_.Refuse(L"无效的值。");
            return false;
        }
        // Stored only after the jig has accepted it, and in radians for an angle: a typed 90 is
        // kept as about 1.571.
        locked_[focus_] = value;
        jig_.update();
        return true;
    }

    void OnKey(int key) {
        if (key == kKeyTab && !dimensions_.empty()) {
            // The text is read before it is cleared. Without a number Tab just moves on, and a
            // refused number keeps the focus. With two dimensions the focus goes 0, 1, 0.
            const auto number = ParseNumber(TypedText());
            SetTypedText({});
            if (!number || (Admits(*number, true) && Lock(*number)))
                focus_ = (focus_ + 1) % static_cast<int>(dimensions_.size());
        }
        // Filters turn these keys into switches that change the dragged entity.
        if (key == kKeyShift || key == kKeyControl) Sample(kNormal, reader_.overlay.point, true);
        Show();
    }

    void Follow(const AcGePoint3d& point) {
        Sample(kNormal, point, false);
        Show();
    }

    // The answer's own status wins over the sampler's, so a kNoChange at an unmoved pointer does
    // not become the result. Only kCancel from the sampler overrides it.
    DragStatus Finish(DragStatus status, const AcGePoint3d& point) {
        const DragStatus sampled = Sample(status, point, true);
        return sampled == kCancel ? kCancel : status;
    }

    DragStatus Sample(DragStatus status, const AcGePoint3d& point, bool alwaysUpdate) {
        // Both fields must be set before sampler() runs, because Acquire hands them out.
        status_ = status;
        point_ = point;
        const DragStatus sampled = jig_.sampler();
        if (sampled != kNormal && !alwaysUpdate) return sampled;
        jig_.update();
        // update() may have shaped the entity from the pointer again, so the locked values go back
        // on top, in index order, each accepted one with its own update.
        for (const auto& [index, value] : locked_)
            if (jig_.setDimValue(index, value)) jig_.update();
        return sampled;
    }

    // Brings the request and the overlay into line with what the jig now says.
    void Show() {
        Request& request = reader_.request;
        request.prompt = jig_.prompt_;
        request.ortho = jig_.cursorType_ != kRectCursor;
        // With no keywords of the jig's own, those already in the request stay.
        if (!jig_.keywords_.IsEmpty()) request.keywords = jig_.keywords_.Tokens();

        Overlay& overlay = reader_.overlay;
        overlay.entity = jig_.entity();
        overlay.vectors.clear();
        if (request.base && jig_.cursorType_ == kRubberBand) overlay.vectors = {{*request.base, point_}};
        if (request.base && jig_.cursorType_ == kRectCursor) overlay.vectors = RectangleBand(*request.base, point_);
        ShowDimensions();
        CurrentFrontEnd().Invalidate(Repaint::Overlay);
    }

    void ShowDimensions() {
        dimensions_ = SysVarInt(L"DYNMODE") != 0 ? jig_.dimData() : std::vector<DynamicDimension>();
        const int count = static_cast<int>(dimensions_.size());
        // The jig may return fewer dimensions than before. Resetting the focus keeps
        // dimensions_[focus_] valid wherever the list is not empty.
        if (focus_ >= count) focus_ = 0;
        reader_.overlay.dimensions.clear();
        for (int i = 0; i < count; ++i) {
            const DynamicDimension& measure = dimensions_[i];
            // A length of 12.345 shows as 12.3, and 123.4 as 123.
            CString text = measure.kind == DynamicDimension::Kind::Angle
                               ? Format(L"%.0f°", ToDegrees(measure.value))
                               : Format(measure.value < kFewUnits ? L"%.3g" : L"%.0f", measure.value);
            // The focused dimension echoes what is being typed as long as it reads as a number.
            if (i == focus_ && ParseNumber(TypedText())) text = TypedText();
            reader_.overlay.dimensions.push_back({measure, text, i == focus_, locked_.contains(i)});
        }
    }

    // Shorter lengths are shown with decimals, as in a drawing in metres.
    static constexpr double kFewUnits = 100;

    static inline Drag* g_innermost = nullptr;
    Drag* outer_ = nullptr;
    AcEdJig& jig_;
    Reader reader_;
    Wanted wanted_ = Wanted::Point;
    DragStatus status_ = kNormal;
    AcGePoint3d point_;
    std::optional<double> number_;
    std::vector<DynamicDimension> dimensions_;
    // Keyed by the index in dimData().
    std::map<int, double> locked_;
    int focus_ = 0;
};

AcEdJig::AcEdJig() = default;
AcEdJig::~AcEdJig() = default;

AcEdJig::DragStatus AcEdJig::drag() {
    // The temporary lives until Run has returned; its destructor then unhooks the jig and makes
    // the outer drag the innermost again.
    return Drag(*this).Run();
}

bool IsDragging() {
    return g_runningDrags > 0;
}

void RefreshDrag() {
    static bool refreshing = false;
    AcEdJig::Drag* drag = AcEdJig::Drag::Innermost();
    // The flag stops a sampler or update() that calls RefreshDrag itself from recursing. The null
    // test comes first, so a call without a drag leaves the flag alone.
    if (!drag || std::exchange(refreshing, true)) return;
    drag->Refresh();
    refreshing = false;
}

// kOther and kNoChange come out as RTNORM too, so a caller that accepts other text must look at
// the status itself.
int AcEdJig::ResultCode(DragStatus status) {
    if (status == kCancel) return RTCAN;
    if (status == kNull) return RTNONE;
    return status >= kKW1 ? RTKWORD : RTNORM;
}

void AcEdJig::setDispPrompt(const CString& prompt) {
    prompt_ = prompt;
}

// Show reads this after each sample, so a sampler may change the list in mid-drag; an empty list
// leaves the previous keywords in force.
void AcEdJig::setKeywordList(const CString& keywords) {
    keywords_ = keywords;
}

void AcEdJig::setUserInputControls(int controls) {
    controls_ = controls;
}

void AcEdJig::setSpecialCursorType(CursorType type) {
    cursorType_ = type;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point) {
    // Passing no base also clears one left by an earlier sample. Outside a drag the result is
    // kCancel and the point is untouched.
    return drag_ ? drag_->Acquire(Drag::Wanted::Point, std::nullopt, point) : kCancel;
}

AcEdJig::DragStatus AcEdJig::acquirePoint(AcGePoint3d& point, const AcGePoint3d& base) {
    return drag_ ? drag_->Acquire(Drag::Wanted::Point, base, point) : kCancel;
}

AcEdJig::DragStatus AcEdJig::acquireDist(double& distance, const AcGePoint3d& base) {
    if (!drag_) return kCancel;
    AcGePoint3d point;
    const DragStatus status = drag_->Acquire(Drag::Wanted::Distance, base, point);
    // The distance is written for kNormal alone. From base (0,0) a pointer at (3,4) gives 5, while
    // a typed 7 gives 7 wherever the pointer is.
    if (status == kNormal) distance = drag_->TypedNumber().value_or(base.distanceTo(point));
    return status;
}

AcEdJig::DragStatus AcEdJig::acquireAngle(double& angle, const AcGePoint3d& base) {
    if (!drag_) return kCancel;
    AcGePoint3d point;
    const DragStatus status = drag_->Acquire(Drag::Wanted::Angle, base, point);
    const auto degrees = drag_->TypedNumber();
    // A typed number is in degrees and the result in radians; without one the angle is taken from
    // the base to the point.
    if (status == kNormal) angle = degrees ? WrapAngle(ToRadians(*degrees)) : UcsAngle(base, point);
    return status;
}

void AcEdJig::showSnapMarker(const AcGePoint3d& point, int glyph) {
    if (drag_ && glyph != 0) drag_->ShowSnap({point, glyph});
}
