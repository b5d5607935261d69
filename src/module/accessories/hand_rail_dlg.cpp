#include "module/accessories/hand_rail_dlg.h"

#include <cmath>
#include <numbers>

#include "host/editor/graphics.h"
#include "host/editor/osnap.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "package/entities/accessories/hand_rail.h"
#include "package/services/prompting.h"
#include "package/services/scoped.h"

namespace {

constexpr double kDegree = 0.017453292519943295;

int ShapeOf(int style) {
    return style == TDbHandRail::kSquare  ? CHandRailDlg::kSquareShape
           : style == TDbHandRail::kRound ? CHandRailDlg::kRoundShape
                                          : CHandRailDlg::kParapetShape;
}

int StyleOf(int shape) {
    return shape == CHandRailDlg::kSquareShape  ? TDbHandRail::kSquare
           : shape == CHandRailDlg::kRoundShape ? TDbHandRail::kRound
                                                : TDbHandRail::kParapet;
}

}  // namespace

CHandRailDlg::CHandRailDlg(AcDbObjectId rail, CWnd* parent) : CDialog(IDD_HAND_RAIL, parent), rail_(rail) {
    if (const TAcDbObjectPtr<TDbHandRail> handRail(rail); handRail) {
        width_ = FormatNumberByLuprec(handRail->GetWidth());
        thickness_ = FormatNumberByLuprec(handRail->GetThickness());
        height_ = FormatNumberByLuprec(handRail->GetHeight());
        has2D_ = handRail->Has2D();
        has3D_ = handRail->Has3D();
        alignment_ = handRail->GetAlignment();
        shape_ = ShapeOf(handRail->GetStyle());
    }
    shownHeight_ = height_;
    shownThickness_ = thickness_;
    shownWidth_ = width_;
    OnClick({kSquare, kRound, kParapet}, [this] {
        UpdateData();
        UpdateData(false);
    });
    OnClick(kAddVertex, [this] { AddVertex(); });
    OnClick(kDeleteVertex, [this] { DeleteVertices(); });
    OnClick(kChangeVertex, [this] { ChangeVertices(); });
}

void CHandRailDlg::OnInitDialog() {
    CDialog::OnInitDialog();
}

void CHandRailDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kHas2D, has2D_);
    DDX_Check(dx, kHas3D, has3D_);
    DDX_Text(dx, kHeight, height_);
    DDX_Text(dx, kThickness, thickness_);
    DDX_Text(dx, kWidth, width_);
    DDX_Radio(dx, kMiddle, alignment_);
    DDX_Radio(dx, kSquare, shape_);
    if (dx.IsSaving()) return;
    SetText(kWidthLabel, shape_ == kRoundShape ? L"直径：" : L"宽度：");
    Enable({kThickness, kThicknessLabel}, shape_ == kSquareShape);
}

void CHandRailDlg::OnOK() {
    if (!UpdateData()) return;
    std::vector<SizeField> sizes = {{kWidth, &width_, shownWidth_}, {kHeight, &height_, shownHeight_}};
    if (shape_ == kSquareShape) sizes.push_back({kThickness, &thickness_, shownThickness_});
    if (!TakeSizes(*this, sizes, L"扶手")) return;
    if (TAcDbObjectPtr<TDbHandRail> rail(rail_, AcDb::kForWrite); rail) {
        rail->SetWidth(width_.ToDouble());
        rail->SetThickness(thickness_.ToDouble());
        rail->SetHeight(height_.ToDouble());
        rail->SetHas2D(has2D_);
        rail->SetHas3D(has3D_);
        rail->SetAlignment(alignment_);
        rail->SetStyle(StyleOf(shape_), {});
    }
    EndDialog(IDOK);
}

void CHandRailDlg::AddVertex() {
    BeginEditorCommand();
    const TPushAcadVar osmode(L"OSMODE", SysVarInt(L"OSMODE") % kOsnapSuppressed | kOsnapIntersection);
    AcGePoint3d point;
    if (KyvExport::GetPickPoint(nullptr, L"\n点取新的顶点位置", point) == RTNORM) {
        TAcDbObjectPtr<TDbHandRail> rail(rail_, AcDb::kForWrite);
        if (!rail) return CancelEditorCommand();
        const double tolerance = std::max(rail->GetWidth(), KyvGeLib::_DIST_SNAP);
        if (!rail->AddVertex(UcsToWcs(point), tolerance)) acutPrintf(L"\n请正确点取!");
    }
    acedUpdateDisplay();
    CompleteEditorCommand();
}

void CHandRailDlg::DeleteVertices() {
    BeginEditorCommand();
    const TPushAcadVar osmode(L"OSMODE", kOsnapNode);
    AcGePoint3d point;
    while (acedGetPoint(nullptr, L"\n选取顶点: ", point) == RTNORM) {
        TAcDbObjectPtr<TDbHandRail> rail(rail_, AcDb::kForWrite);
        if (!rail) return CancelEditorCommand();
        const int number = rail->HitTestOnRail2d(UcsToWcs(point), KyvGeLib::_DIST_SNAP);
        if (number >= 1) rail->DeleteVertex(number - 1);
    }
    acedUpdateDisplay();
    CompleteEditorCommand();
}

void CHandRailDlg::ChangeVertices() {
    BeginEditorCommand();
    const TPushAcadVar osmode(L"OSMODE", kOsnapNode);
    AcGePoint3d point;
    while (acedGetPoint(nullptr, L"\n选取顶点: ", point) == RTNORM) {
        int vertex = -1;
        {
            const TAcDbObjectPtr<TDbHandRail> rail(rail_);
            if (!rail) return CancelEditorCommand();
            const int number = rail->HitTestOnRail2d(UcsToWcs(point), KyvGeLib::_DIST_SNAP);
            if (number < 1) {
                acutPrintf(L"\n请正确点取!");
                continue;
            }
            vertex = number - 1;
            if (number == 1 && rail->IsBaselineClosed()) {
                const int first = KyvExport::YesNoQuestion(L"\n起点和终点的平面投影相同,您指的是起点吗", true);
                if (first == RTCAN) continue;
                if (first == 0) vertex = rail->GetPathPoly().Length() - 1;
            }
        }
        if (!ChangeVertex(vertex)) return CancelEditorCommand();
    }
    CompleteEditorCommand();
}

bool CHandRailDlg::ChangeVertex(int vertex) {
    double elevation = 0;
    double angle = 0;
    {
        const TAcDbObjectPtr<TDbHandRail> rail(rail_);
        if (!rail) return false;
        elevation = rail->GetVertexElevation(vertex);
        angle = rail->GetVertexAngle(vertex);
    }
    const CString prompt = L"\n改夹角[A]/点取[P]/输入顶点标高<" + FormatNumberByLuprec(elevation) + L">: ";
    double value = 0;
    const int status = AskWithinLargest(value, [&] {
        KyvExport::InitGetBegin(0, L"A P");
        return acedGetReal(prompt, value);
    });
    std::optional<double> newElevation;
    std::optional<double> newAngle;
    if (status == RTNORM) {
        newElevation = value;
    } else if (status == RTKWORD && acedGetInput() == L"P") {
        const TPushAcadVar nearest(L"OSMODE", kOsnapNearest);
        AcGePoint3d reference;
        if (acedGetPoint(nullptr, L"\n点取参照物:", reference) == RTNORM) newElevation = UcsToWcs(reference).z;
    } else if (status == RTKWORD) {
        const CString ask = L"\n输入夹角<" + FormatNumberByLuprec(angle * 180 / std::numbers::pi) + L">:";
        // An arc of a full turn or more joins no two vertices: such an angle is asked again.
        for (double degrees = 0;;) {
            acedInitGet(0);
            if (acedGetReal(ask, degrees) != RTNORM) break;
            if (std::abs(degrees * kDegree) < 2 * std::numbers::pi) {
                newAngle = degrees * kDegree;
                break;
            }
            acutPrintf(L"\n数值太大！");
        }
    }
    if (!newElevation && !newAngle) return true;
    TAcDbObjectPtr<TDbHandRail> rail(rail_, AcDb::kForWrite);
    if (!rail) return false;
    if (newElevation) rail->SetVertexElevation(vertex, *newElevation);
    if (newAngle) rail->SetVertexAngle(vertex, *newAngle);
    rail.close();
    acedUpdateDisplay();
    return true;
}
