/*
 * Asks for points, distances, angles, numbers, words and drags by judging what a Reader reads.
 * acedInitGet leaves flags and keywords that the next request consumes. Ask then repeats the
 * reading until the judge gives a result code, or a cancel, an Enter or a keyword ends it. Reader,
 * its overlay and LastPoint work in world coordinates while the acedGet functions exchange points
 * in the current UCS, so the conversions sit here. Keywords and other accepted text travel back
 * through one shared last input.
 */
#include "host/editor/prompts.h"

#include <utility>

#include "host/base/number_bound.h"

#include "host/editor/jig.h"
#include "host/editor/reader.h"
#include "host/editor/view.h"

namespace {

using Kind = Answer::Kind;

Request g_nextRequest;
CString g_lastInput;

AcGePoint3d ToUcs(const AcGePoint3d& world) {
    return acedTrans(world, CoordSystem::World, CoordSystem::User);
}

Request PointRequest(const AcGePoint3d* base, const CString& prompt) {
    Request request = NextRequest(prompt, Overlay::Cursor::Crosshair);
    // The base comes in UCS coordinates and is kept in world ones, as the reader compares it with
    // the pointer.
    if (base) request.base = CurrentUcs() * *base;
    request.ortho = true;
    return request;
}

// Calls onMove once straight away, so that the band or the dragged objects show before the pointer
// first moves. The callbacks refer to the caller's reader and locals, which outlive them because
// the prompt blocks in the same function.
void FollowPointer(Reader& reader, std::function<void(const AcGePoint3d&)> onMove) {
    reader.request.onMove = std::move(onMove);
    reader.TrackPointer();
    reader.request.onMove(reader.overlay.point);
}

void ShowRubberBand(Reader& reader) {
    FollowPointer(reader, [&reader](const AcGePoint3d& point) {
        reader.overlay.vectors.clear();
        if (reader.request.base) reader.overlay.vectors.push_back({*reader.request.base, point});
    });
}

// What a prompt makes of an answer: its result code, a complaint, or neither when the answer is not of its kind.
struct Verdict {
    int code = 0;
    CString complaint;
};

// The order of the tests matters: cancel, permitted Enter and keywords end the prompt before the
// judge sees them. Under RSG_NONULL, Enter goes to the judge like any other answer. A complaint
// from the judge outranks RSG_OTHER, so a number that is out of range is refused and not handed
// back as other text.
int Ask(Reader& reader, const CString& expected, const std::function<Verdict(const Answer&)>& judge) {
    while (true) {
        const Answer answer = reader.Read();
        if (answer.kind == Kind::Cancel) return RTCAN;
        if (answer.kind == Kind::Enter && !(reader.request.flags & RSG_NONULL)) return RTNONE;
        if (answer.kind == Kind::Keyword) return RTKWORD;
        const Verdict verdict = judge(answer);
        if (verdict.code != 0) return verdict.code;
        if (verdict.complaint.IsEmpty() && answer.kind == Kind::Text && (reader.request.flags & RSG_OTHER)) {
            RememberInput(answer.text);
            return RTKWORD;
        }
        reader.Refuse(verdict.complaint.IsEmpty() ? expected : verdict.complaint);
    }
}

template <class Number>
Verdict TakeNumber(std::optional<Number> value, int flags, Number& result) {
    if (!value) return {};
    if (const CString fault = NumberFault(*value, flags); !fault.IsEmpty()) return {0, fault};
    result = *value;
    return {RTNORM};
}

// A point that measures a transform, as a scale factor from the base, is not bounded here: the transform is.
int AskPoint(Reader& reader, AcGePoint3d& result, bool measuresTransform = false) {
    return Ask(reader, L"需要点或选项关键字。", [&](const Answer& answer) -> Verdict {
        if (const auto distance = ParseNumber(answer.text)) {
            // A typed distance is a number: a prompt that takes no zero or no negative one refuses it as such.
            if (const CString fault = NumberFault(*distance, reader.request.flags); !fault.IsEmpty()) return {0, fault};
            const std::optional<AcGePoint3d> point = reader.PointAtDistance(*distance, !measuresTransform);
            if (!point) return {};
            // Reader::Read has stored a clicked or typed point already; one made from a distance
            // is stored here, so that the next "@" starts from it.
            LastPoint() = *point;
        } else if (answer.kind != Kind::Point)
            return {};
        result = ToUcs(LastPoint());
        return {RTNORM};
    });
}

// A number that is typed, or shown by the step from the base or a first point to a second one.
int AskMeasure(const AcGePoint3d* base, const CString& prompt, const CString& expected,
               const std::function<double(const AcGeVector3d& ucsStep, int flags)>& measure, double& result) {
    Reader reader(PointRequest(base, prompt));
    ShowRubberBand(reader);
    const int flags = reader.request.flags;
    return Ask(reader, expected, [&](const Answer& answer) -> Verdict {
        if (answer.kind != Kind::Point) return TakeNumber(ParseNumber(answer.text), flags, result);
        // Without a base the first answer is only the start of the measure. The second point is
        // asked for by a nested prompt while this reader still exists as the outer one.
        const AcGePoint3d from = base ? *base : ToUcs(answer.point);
        AcGePoint3d to = ToUcs(answer.point);
        if (!base) {
            // Enter at the second point would leave nothing to measure, so it is refused; a cancel
            // there ends the whole prompt.
            acedInitGet(RSG_NONULL);
            if (acedGetPoint(&from, L"\n指定第二点: ", to) != RTNORM) return {RTCAN};
        }
        return TakeNumber(std::optional(measure(to - from, flags)), flags, result);
    });
}

}  // namespace

void acedInitGet(int flags, const CString& keywords) {
    g_nextRequest = {.flags = flags, .keywords = keywords.Tokens()};
}

Request NextRequest(const CString& prompt, Overlay::Cursor cursor) {
    // Taking the pending request resets it, so that flags and keywords serve a single prompt and
    // do not leak into the next.
    Request request = std::exchange(g_nextRequest, {});
    request.prompt = prompt;
    request.cursor = cursor;
    return request;
}

void RememberInput(const CString& text) {
    g_lastInput = text;
}

CString acedGetInput() {
    return g_lastInput;
}

CString NumberFault(double value, int flags) {
    if (!IsWithinBound(value)) return kNumberTooLarge;
    const bool noZero = flags & RSG_NOZERO;
    const bool noNegative = flags & RSG_NONEG;
    // With RSG_NOZERO alone, -3 passes and 0 does not; with RSG_NONEG alone, 0 passes and -3 does
    // not; with both, each of them gets the joint message.
    if (!(noZero && value == 0) && !(noNegative && value < 0)) return {};
    if (noZero && noNegative) return L"值必须为正且非零。";
    return noZero ? L"值必须非零。" : L"值不能为负。";
}

double UcsAngle(const AcGePoint3d& from, const AcGePoint3d& to) {
    return (ToUcs(to) - ToUcs(from)).Angle();
}

// Takes world points and projects the diagonal on the UCS axes, so the rectangle stays in the UCS
// plane through the first corner. With the UCS equal to the world, (1,1) and (4,3) give (1,1),
// (4,1), (4,3), (1,3).
std::vector<AcGePoint3d> UcsRectangle(const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    const AcGeMatrix3d ucs = CurrentUcs();
    const AcGeVector3d across = ucs.XAxis() * (opposite - corner).dotProduct(ucs.XAxis());
    const AcGeVector3d up = ucs.YAxis() * (opposite - corner).dotProduct(ucs.YAxis());
    return {corner, corner + across, corner + across + up, corner + up};
}

std::vector<TemporaryVector> RectangleBand(const AcGePoint3d& corner, const AcGePoint3d& opposite) {
    const auto at = UcsRectangle(corner, opposite);
    return {{at[0], at[1]}, {at[1], at[2]}, {at[2], at[3]}, {at[3], at[0]}};
}

int acedGetPoint(const AcGePoint3d* base, const CString& prompt, AcGePoint3d& result) {
    Reader reader(PointRequest(base, prompt));
    ShowRubberBand(reader);
    return AskPoint(reader, result);
}

int acedGetCorner(const AcGePoint3d& base, const CString& prompt, AcGePoint3d& result) {
    Reader reader(PointRequest(&base, prompt));
    // Ortho would flatten the rectangle to a line.
    reader.request.ortho = false;
    FollowPointer(reader, [&reader](const AcGePoint3d& point) {
        reader.overlay.vectors = RectangleBand(*reader.request.base, point);
    });
    return AskPoint(reader, result);
}

int acedDragGen(const SelectionSet& objects, const AcGePoint3d* base, const CString& prompt,
                const std::function<AcGeMatrix3d(const AcGePoint3d&)>& transform, AcGePoint3d& result) {
    Reader reader(PointRequest(base, prompt));
    reader.overlay.dragged = objects.Ids();
    // The transform is also called once before the first answer is read, with the pointer where it
    // last was, so it must cope with a point that equals the base.
    FollowPointer(reader, [&](const AcGePoint3d& point) {
        reader.overlay.dragTransform = transform(ToUcs(point));
        if (reader.request.base) reader.overlay.vectors = {{*reader.request.base, point}};
    });
    return AskPoint(reader, result, true);
}

int acedDragAngle(const SelectionSet& objects, const AcGePoint3d& base, const CString& prompt,
                  const std::function<AcGeMatrix3d(double)>& transform, double& result) {
    Reader reader(PointRequest(&base, prompt));
    const AcGePoint3d center = *reader.request.base;
    reader.overlay.dragged = objects.Ids();
    FollowPointer(reader, [&](const AcGePoint3d& point) {
        reader.overlay.dragTransform = transform(UcsAngle(center, point));
        reader.overlay.vectors = {{center, point}};
    });
    return Ask(reader, L"需要有效的角度或第二点。", [&](const Answer& answer) -> Verdict {
        const auto degrees = ParseNumber(answer.text);
        if (!degrees && answer.kind != Kind::Point) return {};
        // A typed number is degrees and is taken as it stands; a point gives the angle from the
        // base, measured in the UCS.
        result = degrees ? WrapAngle(ToRadians(*degrees)) : UcsAngle(center, answer.point);
        return {RTNORM};
    });
}

int acedGetDist(const AcGePoint3d* base, const CString& prompt, double& result) {
    const auto length = [](const AcGeVector3d& step, int flags) {
        return flags & RSG_2D ? step.Length2d() : step.length();
    };
    return AskMeasure(base, prompt, L"需要数值距离或两点。", length, result);
}

int acedGetAngle(const AcGePoint3d* base, const CString& prompt, double& result) {
    const auto inDegrees = [](const AcGeVector3d& step, int) { return ToDegrees(step.Angle()); };
    // A local value keeps the caller's result untouched on Enter, keyword or cancel. It is in
    // degrees because that is what a person types: 450 ends up as a quarter turn, π/2.
    double degrees = 0;
    const int status = AskMeasure(base, prompt, L"需要有效的角度或两点。", inDegrees, degrees);
    if (status == RTNORM) result = WrapAngle(ToRadians(degrees));
    return status;
}

int acedGetReal(const CString& prompt, double& result) {
    Reader reader(NextRequest(prompt));
    return Ask(reader, L"需要数值。", [&](const Answer& answer) {
        return TakeNumber(ParseNumber(answer.text), reader.request.flags, result);
    });
}

int acedGetInt(const CString& prompt, int& result) {
    Reader reader(NextRequest(prompt));
    return Ask(reader, L"需要整数值。",
               [&](const Answer& answer) { return TakeNumber(answer.text.ParseInt(), reader.request.flags, result); });
}

int acedGetKword(const CString& prompt, CString& result) {
    Reader reader(NextRequest(prompt));
    // The judge accepts nothing, so a keyword, or other text under RSG_OTHER, is what can succeed.
    // Both were remembered before RTKWORD came back, which is why the shared input can be read
    // afterwards.
    const int status = Ask(reader, L"无效的选项关键字。", [](const Answer&) { return Verdict(); });
    if (status != RTKWORD) return status;
    result = acedGetInput();
    return RTNORM;
}

int acedGetString(bool allowBlanks, const CString& prompt, CString& result) {
    Reader reader(NextRequest(prompt));
    // This replaces the flags set by acedInitGet, it does not add to them.
    reader.request.flags = RSG_NONULL;  // so that Enter reaches the judge as an empty text
    reader.request.freeText = true;
    reader.request.blanks = allowBlanks;
    return Ask(reader, L"需要文字。", [&](const Answer& answer) -> Verdict {
        if (answer.kind != Kind::Text && answer.kind != Kind::Enter) return {};
        result = answer.text;
        return {RTNORM};
    });
}
