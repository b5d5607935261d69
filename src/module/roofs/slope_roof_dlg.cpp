/*
 * Edits a slope roof on a copy of its data and writes that copy into the entity on Apply or OK.
 * Row and edge share one index, and the table keeps angle and grade in step as text, whichever of
 * the two is changed; the angle column is what goes back into the roof. Through a callback the
 * table names the edge to mark in the drawing, and the marked row also supplies the angle when all
 * edges are made equal. The entity must not stay open while the dialog runs, because Apply opens
 * it for writing.
 */
#include "module/roofs/slope_roof_dlg.h"

#include <cmath>
#include <numbers>

#include "host/editor/graphics.h"
#include "host/editor/selection.h"
#include "host/ui/message_box.h"
#include "module/roofs/commands.h"

namespace {

constexpr double kUpright = std::numbers::pi / 2;
// In radians, about 0.00006 degrees: 90.00 counts as upright, while 89.99 still gets a percentage.
constexpr double kUprightTolerance = 1e-6;
const wchar_t* const kNone = L"无";
const wchar_t* const kNonePercent = L"无%";

CString AngleText(double degrees) {
    return Format(L"%.2f", degrees);
}

}  // namespace

CString SlopeGradeText(double degrees) {
    const double radians = ToRadians(degrees);
    if (std::abs(radians - kUpright) < kUprightTolerance) return kNone;
    // 30 degrees has a tangent of 0.577 and shows as 57.7%; 45 degrees shows as 100.0%.
    return Format(L"%.1f%%", std::tan(radians) * 100);
}

TSlopeRoofGrid::TSlopeRoofGrid() {
    // Cells are addressed through the Column enum, so the columns are appended in its order. The
    // rows are fixed in number and place because a row's index is its edge's index.
    AppendCol(L"边号", 40).SetReadOnly();
    AppendCol(L"坡角 ", 70).SetComboEdit();
    AppendCol(L"坡度", 60);
    AppendCol(L"边长", 80).SetReadOnly();
    FitLastCol();
    SetColFixLength();
    SetRowFixLength();
    SetRowPosFix();
    SetAppendLine(false);
    SetNoDefaultMenu();
}

void TSlopeRoofGrid::Show(const TSlopeRoof& roof) {
    Clear();
    for (int edge = 0; edge < roof.EdgeCount(); ++edge) {
        // The roof keeps radians and the table degrees. Apply reads the cell texts back, so angles
        // pass through the two decimals shown here.
        const double degrees = roof.GetSlopeAngle(edge) * 180 / std::numbers::pi;
        WDGridRow& row = AppendRow({Format(L"%d", edge + 1), AngleText(degrees), SlopeGradeText(degrees),
                                    Format(L"%.2f", roof.GetSlopeEdge(edge).GetLength())});
        row[kNumber].SetColors(std::nullopt, RGB(240, 240, 240));
    }
}

void TSlopeRoofGrid::SetAllAngles(const CString& angleText) {
    for (int row = 0; row < GetRowNum(); ++row) {
        GetCell(row, kAngle).SetText(angleText);
        GetCell(row, kGrade).SetText(SlopeGradeText(angleText.ToDouble()));
    }
    SetModify();
    Refresh();
}

bool TSlopeRoofGrid::OnBeforeEdit(WDGridCell& cell) {
    // OnDataChanged receives no cell, so the one being edited is remembered here and again in
    // OnModified.
    editedRow_ = cell.GetRowIndex();
    editedColumn_ = cell.GetColIndex();
    if (wantsHighlight_) wantsHighlight_(editedRow_);
    return true;
}

bool TSlopeRoofGrid::OnModified(WDGridCell& cell, CString& text) {
    editedRow_ = cell.GetRowIndex();
    editedColumn_ = cell.GetColIndex();
    if (text == kNone) return true;
    // A slope is no steeper than upright, and a grade is a percentage of any size short of a kilometre.
    const CString number = editedColumn_ == kGrade ? text.Trimmed(L" %") : text;
    if (number == kNone) return true;
    CString fault = NumberFault(number, NumberRange::NotNegative);
    if (fault.IsEmpty() && editedColumn_ == kAngle && number.ToDouble() > 90) fault = L"请输入0到90之间的数";
    if (!fault.IsEmpty()) {
        MessageBox(fault, L"Varnel软件");
        return false;
    }
    // These are refused without a message: a minus sign anywhere, and a text that begins with a
    // point or a percent sign, so a half has to be typed as 0.5.
    if (text.Contains(L"-")) return false;
    return !(text.StartsWith(L".") || text.StartsWith(L"%"));
}

// The edited column is the source and the other is derived from it, so the pair agrees after an
// edit of either.
void TSlopeRoofGrid::OnDataChanged() {
    SetModify();
    if (IsValidRow(editedRow_)) {
        WDGridRow& row = GetRow(editedRow_);
        if (editedColumn_ == kAngle) {
            row[kGrade].SetText(SlopeGradeText(row[kAngle].ToDouble()));
        } else if (editedColumn_ == kGrade) {
            CString grade = row[kGrade].GetText().Trimmed();
            // An upright edge has no finite grade, so the word stands for 90 degrees, with or
            // without a percent sign behind it.
            if (grade == kNone || grade == kNonePercent) {
                row[kGrade].SetText(kNone);
                row[kAngle].SetText(AngleText(90));
            } else {
                // A bare number is taken as a percentage: 50 becomes 50%, and atan(0.5) puts 26.57
                // in the angle column.
                if (!grade.Contains(L"%")) grade += L"%";
                row[kGrade].SetText(grade);
                const double percent = grade.Trimmed(L"%").ToDouble();
                row[kAngle].SetText(AngleText(std::atan(percent / 100) * 180 / std::numbers::pi));
            }
        }
    }
    Refresh();
    WDGrid::OnDataChanged();
}

void TSlopeRoofGrid::OnCurChanged() {
    if (GetCurRowIndex() >= 0 && wantsHighlight_) wantsHighlight_(GetCurRowIndex());
    WDGrid::OnCurChanged();
}

void TSlopeRoofGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (cell.GetColIndex() != kAngle) return;
    // The presets carry two decimals, like the texts AngleText makes.
    for (const wchar_t* preset : {L"15.00", L"30.00", L"33.33", L"45.00", L"60.00", L"90.00"})
        choices.emplace_back(preset);
}

CSlopeRoofDlg::CSlopeRoofDlg(const TSlopeRoof& roof, AcDbObjectId entity, CWnd* parent)
    : ZudCAcUiDialog(IDD_SLOPE_ROOF, parent), roof_(roof), entity_(entity), elevation_(roof.GetElevation()) {
    grid_.OnWantsHighlight([this](int row) { HighlightEdge(row); });
    OnClick(kAllEqual, [this] { AllEqualSlope(); });
    OnClick(kApply, [this] { Apply(); });
}

void CSlopeRoofDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    grid_.Show(roof_);
    fields_.Remember();
}

void CSlopeRoofDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kGrid, grid_);
    DDX_Text(dx, kElevation, elevation_);
}

void CSlopeRoofDlg::OnOK() {
    if (Apply()) EndDialog(IDOK);
}

// Redrawing first wipes the previous mark, so one square at most is visible. It is centred on the
// middle of the edge and sized by the pick box, and its row is kept for AllEqualSlope.
void CSlopeRoofDlg::HighlightEdge(int row) {
    if (row < 0 || row >= roof_.EdgeCount()) return;
    acedRedraw();
    const double half = PickBoxRadius();
    const AcGePoint3d middle = roof_.Nth(row).MidPoint();
    const AcGePoint3d corners[] = {middle + AcGeVector3d(-half, -half, 0), middle + AcGeVector3d(half, -half, 0),
                                   middle + AcGeVector3d(half, half, 0), middle + AcGeVector3d(-half, half, 0)};
    for (int k = 0; k < 4; ++k)
        acedGrDraw(corners[k], corners[(k + 1) % 4], 1);
    acedUpdateDisplay();
    highlighted_ = row;
}

void CSlopeRoofDlg::AllEqualSlope() {
    // Until an edge has been marked the row is -1 and the button does nothing. Afterwards the
    // table alone changes; the roof takes the angles at Apply.
    if (!grid_.IsValidRow(highlighted_)) return;
    grid_.SetAllAngles(grid_.GetCell(highlighted_, TSlopeRoofGrid::kAngle).GetText());
}

bool CSlopeRoofDlg::Apply() {
    // Checked before anything is copied, so a bad elevation leaves the roof data as it was. A
    // false result also keeps OnOK from closing the dialog.
    if (!fields_.TakeAll() || !UpdateData()) return false;
    for (int edge = 0; edge < roof_.EdgeCount() && edge < grid_.GetRowNum(); ++edge)
        roof_.SetSlopeAngle(edge, ToRadians(grid_.GetCell(edge, TSlopeRoofGrid::kAngle).ToDouble()));
    TAcDbObjectPtr<TDbSlopeRoof> entity(entity_, AcDb::kForWrite);
    if (!entity) return false;
    roof_.SetElevation(elevation_);
    entity->SetRoofData(roof_);
    // The entity is closed before the redraw, which also removes the edge mark.
    entity.close();
    acedRedraw();
    return true;
}

int EditSlopeRoof(AcDbObjectId id) {
    TSlopeRoof data;
    {
        // The inner scope closes the entity after reading; held open, it would keep Apply from
        // opening it for writing.
        const TAcDbObjectPtr<TDbSlopeRoof> roof(id);
        if (!roof) return RTERROR;
        data = roof->RoofData();
    }
    CSlopeRoofDlg dialog(data, id);
    // A cancel discards what is still in the table, but changes already applied stay in the
    // entity.
    if (dialog.DoModal() != IDOK) {
        // The marked edge's square goes with the dialog.
        acedRedraw();
        return RTNORM;
    }
    TAcDbObjectPtr<TDbSlopeRoof> roof(id, AcDb::kForWrite);
    if (!roof) return RTERROR;
    roof->SetRoofData(dialog.Roof());
    roof.close();
    acedRedraw();
    return RTNORM;
}
