// The apron's editor: vertices added and removed, sweep angles, one edge's width or all widths, and the elevation.
#include <cmath>
#include <functional>
#include <optional>

#include "host/db/object_ptr.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/roofs/commands.h"
#include "module/roofs/curve_paths.h"
#include "package/entities/roofs/apron.h"
#include "package/services/config.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// The last width typed with Z, in millimetres.
double g_dApronGlobalWidth = 600;

// Below this product of the old and the new width, the new one lies on the other side of the path.
constexpr double kSameSideTolerance = 1e-05;

// A pick in the apron's own plane.
struct PickOnApron {
    AcGeVector3d normal;

    AcGePoint3d Converted(const AcGePoint3d& picked) const {
        const AcGePoint3d inPlane = TransPointUcsToEcs(picked, normal);
        return AcGeMatrix3d::planeToWorld(normal) * inPlane;
    }
};

// "prompt<value>:" and a number; Enter keeps the value. False when cancelled.
bool AskNumber(const CString& prompt, double& value) {
    return Answered(GetRealWithDefault(prompt, value));
}

// The same for a length, offered to the millimetre also at LUPREC 0 in a metre drawing.
bool AskLength(const CString& prompt, double& length) {
    return Answered(GetRealWithin(prompt + L"<" + FormatLengthByLuprec(length) + L">:", length));
}

using Change = std::function<void(TDbApron&)>;
// False when the apron does not open for write.
bool Write(AcDbObjectId id, const Change& change) {
    TAcDbObjectPtr<TDbApron> apron(id, AcDb::kForWrite);
    if (!apron) return false;
    change(*apron);
    return true;
}

// The vertex, counted from 0, at a point; none when no vertex lies within the pick box.
std::optional<int> VertexAt(AcDbObjectId id, const AcGePoint3d& point) {
    const TAcDbObjectPtr<TDbApron> apron(id);
    const int hit = apron ? apron->HitTestOnBase2d(point, PickBoxRadius()) : 0;
    if (hit <= 0) return std::nullopt;
    return hit - 1;
}

// The edge, counted from 0, that passes within the pick box of a point.
std::optional<int> EdgeAt(AcDbObjectId id, const AcGePoint3d& point) {
    const TAcDbObjectPtr<TDbApron> apron(id);
    if (!apron) return std::nullopt;
    const int edge = apron->Path().NearestSegment(point);
    if (edge < 0 || apron->Path().Nth(edge).ClosestPoint(point).Distance2d(point) > PickBoxRadius())
        return std::nullopt;
    return edge;
}

// What the editor does after a vertex or an edge has been dealt with.
enum class Then { AskAgain, EndOption, Fail };

Then Written(AcDbObjectId id, const Change& change) {
    return Write(id, change) ? Then::AskAgain : Then::Fail;
}

using PartAt = std::optional<int> (*)(AcDbObjectId, const AcGePoint3d&);

// Asks for points until Enter, each taken into the apron's plane so that a turned UCS finds the same part; a point on
// no vertex or edge is refused and asked again, and `act` takes the one found. False when the apron could not be
// written.
bool EachPickedPart(AcDbObjectId id, const PickOnApron& pick, const wchar_t* prompt, int osnap, PartAt partAt,
                    const std::function<Then(int)>& act) {
    TPushAcadVar snaps(L"OSMODE", osnap);
    AcGePoint3d picked;
    while (acedGetPoint(nullptr, prompt, picked) == RTNORM) {
        const std::optional<int> part = partAt(id, pick.Converted(picked));
        if (!part) {
            acutPrintf(L"\n请正确点取!");
            continue;
        }
        const Then then = act(*part);
        if (then != Then::AskAgain) return then == Then::EndOption;
    }
    return true;
}

// Each option asks until Enter; false when the apron could not be written.
bool AddVertices(AcDbObjectId id, const PickOnApron& pick) {
    AcGePoint3d picked;
    while (acedGetPoint(nullptr, L"\n点取新的顶点位置:", picked) == RTNORM) {
        const AcGePoint3d point = pick.Converted(picked);
        bool added = false;
        if (!Write(id, [&](TDbApron& apron) {
                const TGGePoly2D before = apron.Path();
                added = apron.AddNewVertex(point);
                if (!added) return;
                // The new vertex lies on the edge nearest to the pick, not always under it: it is the first that
                // differs, and the edge that leaves it takes the first edge's width.
                const TGGePoly2D& after = apron.Path();
                int vertex = 0;
                while (vertex < before.Length() && before[vertex].Distance2d(after[vertex]) < KyvGeLib::_DIST_SNAP)
                    ++vertex;
                apron.InsertDistAt(vertex, apron.GetDistAt(0));
            }))
            return false;
        if (!added) acutPrintf(L"\n请正确点取!");
    }
    return true;
}

bool RemoveVertices(AcDbObjectId id, const PickOnApron& pick) {
    return EachPickedPart(id, pick, L"\n选取顶点: ", kOsnapEnd, VertexAt, [id](int vertex) {
        return Written(id, [vertex](TDbApron& apron) {
            if (apron.RemoveVertexAt(vertex)) apron.RemoveDistAt(vertex);
        });
    });
}

bool ChangeSweepAngles(AcDbObjectId id, const PickOnApron& pick) {
    return EachPickedPart(id, pick, L"\n选取顶点: ", kOsnapEnd, VertexAt, [id](int vertex) {
        double degrees = 0;
        if (const TAcDbObjectPtr<TDbApron> apron(id); apron) degrees = ToDegrees(apron->GetSweepAngleAt(vertex));
        if (!AskNumber(L"\n输入夹角", degrees)) return Then::AskAgain;
        return Written(id, [vertex, degrees](TDbApron& apron) { apron.SetSweepAngleAt(vertex, ToRadians(degrees)); });
    });
}

bool ChangeEdgeWidths(AcDbObjectId id, const PickOnApron& pick) {
    return EachPickedPart(id, pick, L"\n选取边: ", kOsnapNearest, EdgeAt, [id](int edge) {
        double old = 0;
        if (const TAcDbObjectPtr<TDbApron> apron(id); apron) old = apron->GetDistAt(edge);
        double width = old;
        bool answered = AskLength(L"\n输入新宽度", width);
        // A width on the other side of the path is asked again.
        while (answered && width * old < -kSameSideTolerance) {
            acutPrintf(L"\n请输入正确!");
            width = old;
            answered = AskLength(L"\n输入新宽度", width);
        }
        if (!answered) return Then::EndOption;
        return Written(id, [edge, width](TDbApron& apron) { apron.SetDistAt(edge, width); });
    });
}

bool ChangeAllWidths(AcDbObjectId id) {
    const double unit = DocGetUnitFactor();
    double width = g_dApronGlobalWidth * unit;
    if (const TAcDbObjectPtr<TDbApron> apron(id); apron && apron->GetDistNum() > 0) {
        bool equal = true;
        for (int edge = 1; edge < apron->GetDistNum(); ++edge)
            equal = equal && std::abs(apron->GetDistAt(edge) - apron->GetDistAt(0)) < KyvGeLib::_DIST_SNAP;
        if (equal) width = apron->GetDistAt(0);
    }
    // One edge may go without, not all: a width of 0 everywhere leaves an apron that draws nothing.
    if (GetRealWithin(L"\n输入新宽度<" + FormatLengthByLuprec(width) + L">:", width, RSG_NOZERO) != RTNORM) return true;
    g_dApronGlobalWidth = width / unit;
    return Write(id, [&](TDbApron& apron) { apron.SetAllDists(width, -1); });
}

bool ChangeElevation(AcDbObjectId id) {
    TPushAcadVar snaps(L"OSMODE", kOsnapEnd);
    double elevation = 0;
    if (const TAcDbObjectPtr<TDbApron> apron(id); apron) elevation = apron->GetElevationAt(0);
    // + 0.0: an apron made at a height difference of 0 lies at -0, which is shown as 0.
    if (GetRealWithin(L"\n输入顶点标高<" + FormatLengthByLuprec(elevation + 0.0) + L">: ", elevation) != RTNORM)
        return true;
    return Write(id, [&](TDbApron& apron) {
        TGGePoly2D path = apron.Path();
        path.SetElevation(elevation);
        apron.SetPath(path, apron.GetNormal());
    });
}

}  // namespace

int EditApron(AcDbObjectId id) {
    const AcGeVector3d ucsNormal = UcsNormal();
    AcGeVector3d normal;
    {
        const TAcDbObjectPtr<TDbApron> apron(id);
        if (!apron) return RTERROR;
        normal = apron->GetNormal();
    }
    const PickOnApron pick{ucsNormal};
    while (true) {
        KyvExport::InitGetBegin(0, L"A D S W Z E");
        CString option;
        if (GetKeywordToBuffer(L"\n选择 [加顶点(A)/减顶点(D)/改夹角(S)/改单边宽度(W)/改全局宽度(Z)/改标高(E)]<退出>:",
                               option) != RTNORM)
            return RTNORM;
        option = option.Left(1).MakeUpper();
        if ((option == L"A" || option == L"D") && !(normal == ucsNormal)) {
            acutPrintf(L"\n当前构造平面与对象的构造平面不一致!");
            continue;
        }
        bool written = true;
        if (option == L"A") written = AddVertices(id, pick);
        if (option == L"D") written = RemoveVertices(id, pick);
        if (option == L"S") written = ChangeSweepAngles(id, pick);
        if (option == L"W") written = ChangeEdgeWidths(id, pick);
        if (option == L"Z") written = ChangeAllWidths(id);
        if (option == L"E") written = ChangeElevation(id);
        if (!written || !TAcDbObjectPtr<TDbApron>(id, AcDb::kForWrite)) return RTERROR;
    }
}
