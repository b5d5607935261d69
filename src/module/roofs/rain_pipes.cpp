// TStrm: the inlet of a rain pipe on a roof plan, an opening of two dashed lines and the pipe's circle beyond it.
#include <cmath>
#include <memory>
#include <optional>
#include <variant>

#include "host/db/curves.h"
#include "host/db/objects.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/roofs/commands.h"
#include "package/services/config.h"
#include "package/services/drawing.h"
#include "package/services/layers.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

// Kept while the module is loaded, in millimetres; shown, asked and drawn in the drawing's unit.
double g_dPipeDiameter = 200;
double g_dInletWidth = 140;

void PrintSizes() {
    acutPrintf(Format(L"\n当前管径为%s,洞口宽%s", ShownLength(g_dPipeDiameter), ShownLength(g_dInletWidth)));
}

// D or W: a new positive size; false when it was not changed.
bool AskSize(const CString& option) {
    const bool diameter = option == L"D";
    // A reference, so the one body below asks for and stores either size.
    double& size = diameter ? g_dPipeDiameter : g_dInletWidth;
    const double unit = DocGetUnitFactor();
    // The size is kept in millimetres but typed in the drawing's unit, so it is converted here and
    // back again after the answer.
    double typed = size * unit;
    const CString prompt = Format(diameter ? L"\n请指定雨水管直径<%s>:" : L"\n请指定洞口宽度<%s>:", ShownLength(size));
    const int status = AskWithinLargest(typed, [&] {
        // Set inside the callback, so that every call of it has the limits in force before the
        // distance is asked.
        KyvExport::InitGetBegin(RSG_NOZERO | RSG_NONEG, L"");
        return acedGetDist(nullptr, prompt, typed);
    });
    if (status != RTNORM) return false;
    // 0.15 m is 150 mm, not 149.99999999.
    size = std::round(typed / unit * 1e6) / 1e6;
    return true;
}

CString OptionOf() {
    // The first letter in upper case is enough to tell the options R, D and W apart.
    return acedGetInput().Left(1).MakeUpper();
}

// The three pieces in world coordinates; none for an end on the start.
bool AddMark(const AcGePoint3d& start, const AcGePoint3d& end, double linetypeScale) {
    AcGeVector3d along = end - start;
    // The direction is taken in plan only, so points of different heights still give level
    // offsets. Two points one above the other count as the same point.
    along.z = 0;
    if (along.length() <= KyvGeLib::_DIST_SNAP) return false;
    const AcGeVector3d unit = along.normal();
    const double diameter = g_dPipeDiameter * DocGetUnitFactor();
    const double width = g_dInletWidth * DocGetUnitFactor();
    // Half the opening to each side of the axis; the loop below draws one dashed line with either
    // sign.
    const AcGeVector3d side = unit.Left() * (width / 2);
    const AcDbObjectId layer = InitLayer(LAY_ARCH_STRM);
    const AcDbObjectId dashed = KyvExport::InitLineType(L"DASH");
    AcDbObjectIdArray pieces;
    for (const double sign : {1.0, -1.0}) {
        auto line = std::make_unique<AcDbLine>(start + side * sign, end + side * sign);
        line->setLayer(layer);
        line->setLinetype(dashed);
        line->setLinetypeScale(linetypeScale);
        pieces.push_back(KyvExport::AddToModelSpace(std::move(line)));
    }
    // Puts the circle clear of the opening by half its width. With 200 and 140 the centre lies 170
    // beyond the end and the radius is 100, which leaves a gap of 70.
    auto pipe = std::make_unique<AcDbCircle>(end + unit * ((diameter + width) / 2), diameter / 2);
    pipe->setLayer(layer);
    pieces.push_back(KyvExport::AddToModelSpace(std::move(pipe)));
    // One group holds the two lines and the circle together.
    AddGroup(L"*", pieces);
    return true;
}

}  // namespace

void DrawRainPipeInlet() {
    const EditorValue scale = acedGetVar(L"CELTSCALE");
    // A system variable that does not come back as a real number counts as a scale of 1.
    const double linetypeScale = std::holds_alternative<double>(scale) ? std::get<double>(scale) : 1.0;
    // Read once before any snap is pushed, so each push below adds to the user's own snaps and not
    // to an earlier addition.
    const int snaps = SysVarInt(L"OSMODE");
    std::optional<AcGePoint3d> reference;
    PrintSizes();
    while (true) {
        AcGePoint3d start;
        int status;
        {
            // The inner block limits the added snap to this one question; sizes and the reference
            // point are asked with the user's own snaps.
            TPushAcadVar snap(L"OSMODE", snaps | kOsnapNearest);
            // With a reference point the start is picked relative to it, and R is no longer
            // offered.
            if (reference) {
                KyvExport::InitGetBegin(0, L"D W");
                status = acedGetPoint(&*reference, L"\n请给出雨水管入水洞口的起始点[管径(D)/洞口宽(W)]<退出>:", start);
            } else {
                KyvExport::InitGetBegin(0, L"R D W");
                status =
                    acedGetPoint(nullptr, L"\n请给出雨水管入水洞口的起始点[参考点(R)/管径(D)/洞口宽(W)]<退出>:", start);
            }
        }
        if (status == RTKWORD) {
            const CString option = OptionOf();
            if (option == L"R") {
                AcGePoint3d point;
                reference.reset();
                if (acedGetPoint(nullptr, L"\n请指定雨水管的参考点:", point) == RTNORM) reference = point;
            } else if (AskSize(option)) {
                PrintSizes();
            }
            continue;
        }
        if (status != RTNORM) return;
        while (true) {
            AcGePoint3d end;
            {
                TPushAcadVar snap(L"OSMODE", snaps | kOsnapPerpendicular);
                KyvExport::InitGetBegin(0, L"D W");
                status = acedGetPoint(&start, L"\n出水口结束点[管径(D)/洞口宽(W)]<退出>:", end);
            }
            if (status == RTKWORD) {
                // The start point is kept while a size is changed, and only the end is asked
                // again.
                if (AskSize(OptionOf())) PrintSizes();
                continue;
            }
            // Any other answer ends the whole command, not just this inlet; the marks already
            // drawn stay.
            if (status != RTNORM) return;
            // An end on the start gives no direction: it is asked again.
            if (!AddMark(UcsToWcs(start), UcsToWcs(end), linetypeScale)) continue;
            // A reference point serves one inlet only, so the next start offers R again.
            reference.reset();
            PrintSizes();
            break;
        }
    }
}
