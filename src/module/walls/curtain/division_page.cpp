/*
 * Edits how a curtain wall is cut into rows and columns, with one Division for each direction that
 * ties a total, a count, an equal switch and a grid of sizes together. Counts, switches, frame
 * flags and the glass layer live in file variables and so carry over to the next wall, while the
 * sizes live as text in the grids. A change of a count or of the height recomputes sizes at once.
 * The exchange on saving checks the sizes, and WriteWall then copies both directions to the wall.
 */
#include "module/walls/curtain/division_page.h"

#include <numeric>

#include "module/app/input.h"
#include "module/walls/curtain/page_helpers.h"
#include "package/entities/walls/curtain_wall.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/scoped.h"

using namespace curtain_division;

namespace {

constexpr int kNumberColumnWidth = 60;
constexpr int kSizeColumn = 1;
constexpr double kSmallestPane = 0.5;  // millimetres

bool g_bCurtainRowAverage = true;
bool g_bCurtainColAverage = true;
int g_nCurtainRowNum = 6;
int g_nCurtainColNum = 6;
bool g_bCurtainTopFrame = false;
bool g_bCurtainBottomFrame = false;
CString g_strCurtainGlassLayer;

// Whole metres would turn a pane of 0.3 into nothing, and a height of 2.8 into 3.
CString FormatSize(double size) {
    constexpr int kMillimetreDecimals = 3;
    const bool tooCoarse = DocGetCurMeterUnitDraw() && SysVarInt(L"LUPREC") < kMillimetreDecimals;
    return tooCoarse ? Format(L"%.3f", size) : FormatNumberByLuprec(size);
}

bool IsValidCount(int count) {
    return count >= 1 && count <= CurtainGrid::kMostDivisions;
}

}  // namespace

std::vector<double> CCurtainWallSet::Division::Sizes() const {
    std::vector<double> sizes;
    for (int row = 0; row < grid.GetRowNum(); ++row)
        sizes.push_back(grid.GetCell(row, kSizeColumn).ToDouble());
    return sizes;
}

void CCurtainWallSet::Division::ShowSizes(const std::vector<double>& sizes) {
    // The count is a reference to a file variable, so showing sizes also sets the count that the
    // next new wall starts with.
    count = static_cast<int>(sizes.size());
    grid.SetRowNum(count);
    for (int i = 0; i < count; ++i) {
        WDGridRow& row = grid.GetRow(i);
        row[0].SetText(Format(L"%d", i + 1));
        row[kSizeColumn].SetText(FormatSize(sizes[i]));
        // The last size is not for typing, since FitLastSize overwrites it.
        row.SetReadOnly(i == count - 1);
    }
    grid.SetReadOnly(equal);
}

void CCurtainWallSet::Division::DivideEqually() {
    // Needs a count of at least 1, which IsValidCount ensures for typed ones. A total of 3000 and
    // a count of 6 give six sizes of 500.
    ShowSizes(std::vector<double>(count, total.ToDouble() / count));
}

void CCurtainWallSet::Division::FitLastSize() {
    const std::vector<double> sizes = Sizes();
    // Adds up all sizes but the last, so there must be at least one. With a total of 3000 and
    // sizes of 1000 and 800 before it, the last becomes 1200, whatever it showed. A rest of zero
    // or less is shown as well and is refused by Exchange.
    const double rest = total.ToDouble() - std::accumulate(sizes.begin(), sizes.end() - 1, 0.0);
    grid.GetCell(count - 1, kSizeColumn).SetText(FormatSize(rest));
}

void CCurtainWallSet::Division::Read(const CurtainGrid& source, double whole) {
    total = FormatSize(whole);
    equal = source.average;
    // The stations, unlike the stored sizes, are right for a wall that was stretched since.
    std::vector<double> sizes = source.Stations(whole);
    // Stations 0, 1000, 1800 and 3000 become 0, 1000, 800 and 1200. The first element is the first
    // station itself and no size, so it is erased, which leaves three sizes.
    std::adjacent_difference(sizes.begin(), sizes.end(), sizes.begin());
    sizes.erase(sizes.begin());
    ShowSizes(sizes);
}

void CCurtainWallSet::Division::Write(CurtainGrid& target) const {
    target.average = equal;
    target.count = count;
    // An equal division stores just its count; sizes are kept only for an uneven one.
    target.sizes = equal ? std::vector<double>() : Sizes();
}

void CCurtainWallSet::Division::Exchange(CDataExchange& dx) {
    DDX_Text(dx, ids.total, total);
    DDX_Check(dx, ids.equal, equal);
    DDX_Control(dx, ids.sizes, grid);
    // A valid count was taken as it was typed.
    if (!dx.IsSaving()) return DDX_Text(dx, ids.count, count);

    // Names the grid as the control at fault before a check can fail.
    dx.Prepare(ids.sizes);
    // A size must be more than half a millimetre in the drawing's unit. This also catches a last
    // pane that the others have left nothing. The message counts from 1, as the grid does.
    const std::vector<double> sizes = Sizes();
    for (size_t i = 0; i < sizes.size(); ++i)
        if (!(sizes[i] > kSmallestPane * DocGetUnitFactor())) dx.Fail(Format(tooSmall, i + 1));
}

CCurtainWallSet::CCurtainWallSet()
    : CPropertyPage(IDD_CURTAIN_DIVISION),
      rows_{kRows, g_nCurtainRowNum, g_bCurtainRowAverage, L"横向第%d分格高度太小!"},
      columns_{kColumns, g_nCurtainColNum, g_bCurtainColAverage, L"竖向第%d分格宽度太小!"} {
    InitLayer(LAY_3DGLASS);
    if (g_strCurtainGlassLayer.IsEmpty()) g_strCurtainGlassLayer = LAY_3DGLASS;
    Connect(rows_, L"行号", L"行高");
    Connect(columns_, L"列号", L"列宽");
    // Only the height can be changed here. The total of the columns is the length of the base
    // line, which WriteWall does not touch.
    OnChange(kRows.total, [this] { OnHeightChanged(); });
}

void CCurtainWallSet::Connect(Division& division, const CString& numberTitle, const CString& sizeTitle) {
    WDGrid& grid = division.grid;
    grid.AppendCol(numberTitle, kNumberColumnWidth).SetReadOnly();
    grid.AppendCol(sizeTitle).SetEditor(WDGridCol::Editor::Number);
    grid.FitLastCol();
    grid.SetRowSel(false);
    grid.SetRowFixLength();
    grid.SetNoDefaultMenu();

    // These handlers hold a reference to the division, which stays good because both divisions are
    // members of the page.
    OnChange(division.ids.count, [this, &division] { OnCountChanged(division); });
    OnKillFocus(division.ids.count, [this, &division] { OnCountLeft(division); });
    OnClick(division.ids.equal, [this, &division] { OnEqualClicked(division); });
    OnChange(division.ids.sizes, [&division] { division.FitLastSize(); });
}

void CCurtainWallSet::StartNewWall(double length) {
    rows_.total = FormatSize(GetCurDwgFloorHeight());
    columns_.total = FormatSize(length);
    rows_.DivideEqually();
    columns_.DivideEqually();
}

void CCurtainWallSet::ReadWall(const TDbCurtainWall& wall) {
    rows_.Read(wall.rows, wall.GetHeight());
    columns_.Read(wall.columns, wall.GetBaseCurve().GetLength());
    g_bCurtainTopFrame = wall.topFrame;
    g_bCurtainBottomFrame = wall.bottomFrame;
    g_strCurtainGlassLayer = LayerNameOrOwn(wall.glassLayer);
}

void CCurtainWallSet::WriteWall(TDbCurtainWall& wall) const {
    wall.SetHeight(rows_.total.ToDouble());
    rows_.Write(wall.rows);
    columns_.Write(wall.columns);
    wall.topFrame = g_bCurtainTopFrame;
    wall.bottomFrame = g_bCurtainBottomFrame;
    wall.glassLayer = LayerIdOrOwn(g_strCurtainGlassLayer);
}

void CCurtainWallSet::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    FillLayerCombo(glassLayer_, g_strCurtainGlassLayer);
    for (const int spin : {kRows.countSpin, kColumns.countSpin})
        Item<CSpinButtonCtrl>(spin).SetRange(1, CurtainGrid::kMostDivisions);
}

void CCurtainWallSet::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kGlassLayer, glassLayer_);
    DDX_Text(dx, kGlassLayer, g_strCurtainGlassLayer);
    DDX_Check(dx, kTopFrame, g_bCurtainTopFrame);
    DDX_Check(dx, kBottomFrame, g_bCurtainBottomFrame);
    rows_.Exchange(dx);
    columns_.Exchange(dx);
}

void CCurtainWallSet::OnCountChanged(Division& division) {
    const int count = GetInt(division.ids.count);
    // Without the flag, the count that OnCountLeft puts back would count as a new one, and
    // DivideEqually would wipe out the typed sizes. An invalid count is passed over here, as it
    // may be half typed.
    if (restoringCount_ || !IsValidCount(count)) return;
    division.count = count;
    // A new count starts from equal sizes even when the equal switch is off.
    division.DivideEqually();
}

// The count that the grid shows comes back, and the field keeps the focus.
void CCurtainWallSet::OnCountLeft(Division& division) {
    if (IsValidCount(GetInt(division.ids.count))) return;
    const TPushValue restoring(restoringCount_, true);
    SetNumber(division.ids.count, division.count);
    CEdit edit = Item<CEdit>(division.ids.count);
    edit.SetFocus();
    edit.SetSel(0, -1);
}

void CCurtainWallSet::OnEqualClicked(Division& division) {
    division.equal = IsChecked(division.ids.equal);
    division.grid.SetReadOnly(division.equal);
    // Switching it off leaves the equal sizes in the grid as a start for uneven ones.
    if (division.equal) division.DivideEqually();
}

void CCurtainWallSet::OnHeightChanged() {
    // The total is taken from the control at each change, ahead of any exchange. When uneven rows
    // of 1000, 800 and 1200 go from 3000 to 3300, only the last one changes, to 1500.
    rows_.total = GetText(kRows.total);
    if (rows_.equal)
        rows_.DivideEqually();
    else
        rows_.FitLastSize();
}
