/*
 * Edits, for eight building materials, the fill pattern, colour and line width used at standard
 * and at detail scale, and previews the material of the current row in both. Values travel from
 * the drawing's settings record into values_, from there into the grid and controls, and back
 * again when the page is applied. The row number is the material's index throughout: in the names,
 * the sample styles, the grid and the stored array. Samples are drawn from the grid itself, so
 * they show edits that are not yet applied. snapshot_ holds what was last loaded or applied, and a
 * page equal to it writes nothing.
 */
#include "module/settings/fill_page.h"

#include "host/base/home.h"
#include "host/db/color.h"
#include "host/db/database.h"
#include "host/db/hatch_pattern.h"
#include "host/geometry/point.h"
#include "host/ui/choosers.h"
#include "host/ui/drawing_context.h"
#include "host/ui/message_box.h"
#include "module/app/input.h"
#include "module/app/number_fields.h"
#include "module/settings/settings_sections.h"
#include "package/entities/columns/column.h"
#include "package/entities/walls/wall.h"
#include "package/library/browser.h"
#include "package/library/catalog.h"

namespace {

constexpr std::array<const wchar_t*, TDbConfig::kMaterialCount> kMaterialNames{
    L"石膏板", L"填充墙", L"加气块", L"空心砖", L"砖墙柱", L"石墙柱", L"钢筋混凝土", L"钢柱"};
constexpr int kFirstColumnMaterial = 4;  // from here on, no line patterns
// The wall styles of the materials but the last, steel, which only columns are made of.
constexpr std::array<int, TDbConfig::kMaterialCount - 1> kSampleWallStyles{
    kStylePartition, kStyleInfill, kStyleAeratedBlock, kStyleHollowBrick, kStyleBrick, kStyleStone, kStyleConcrete};
constexpr double kStandardSampleScale = 100;
constexpr double kDetailSampleScale = 50;
constexpr double kSampleLength = 1800;
constexpr double kSampleHalfWidth = 130;
constexpr double kSampleMargin = 1.08;
constexpr wchar_t kOrdinaryFill[] = L"普通填充";
constexpr wchar_t kLineFill[] = L"线图案填充";
constexpr wchar_t kLinePatternLibrary[] = L"LinePat";
constexpr wchar_t kLinePatternIndex[] = L"LinePat.MBQ";

bool IsColorColumn(int column) {
    return column == TMaterialGrid::kStandardColor || column == TMaterialGrid::kDetailColor;
}

bool IsHatchColumn(int column) {
    return column == TMaterialGrid::kStandardHatch || column == TMaterialGrid::kDetailHatch;
}

// Line widths are compared within a tolerance because they pass through text in the grid; patterns
// and colours must match exactly.
bool SameFill(const MaterialFill& a, const MaterialFill& b) {
    return a.standardHatch == b.standardHatch && a.detailHatch == b.detailHatch && a.lineHatch == b.lineHatch &&
           a.detailUsesLineHatch == b.detailUsesLineHatch && a.standardColor == b.standardColor &&
           a.detailColor == b.detailColor &&
           std::abs(a.standardLineWidth - b.standardLineWidth) < KyvGeLib::_DIST_SNAP &&
           std::abs(a.detailLineWidth - b.detailLineWidth) < KyvGeLib::_DIST_SNAP;
}

// The names of the line-pattern library, which a detail fill of line patterns stores.
std::vector<CString> LinePatternNames() {
    std::vector<CatalogEntry> entries;
    // The result is dropped: a library that can't be read is not reported here, and the list is
    // made of whatever entries arrived, perhaps none.
    static_cast<void>(ReadCatalog(LibraryDir() + kLinePatternIndex, entries));
    std::vector<CString> names;
    for (const CatalogEntry& entry : entries)
        if (std::ranges::find(names, entry.item.key) == names.end()) names.push_back(entry.item.key);
    return names;
}

// From the library's browser, opened at the current name. False, and no change, when nothing was picked.
bool PickLinePattern(CString& name) {
    // The browser works on the text of a library item, so the bare name is wrapped first and
    // unwrapped after. The caller's name is assigned last, once the answer has parsed.
    CString item = LibraryItem{kLinePatternLibrary, name}.Text();
    if (!BrowseLibrary(LibraryDir() + kLinePatternIndex, BrowseMode::Pick, item)) return false;
    const auto picked = LibraryItem::Parse(item);
    if (!picked) return false;
    name = picked->key;
    return true;
}

}  // namespace

// The detail pattern column holds either kind of name, and the kind cell of the same row tells
// which. The answer can thus differ from row to row and changes as soon as the kind does.
bool TMaterialGrid::DetailIsLinePattern(const WDGridCell& cell) const {
    return cell.GetColIndex() == kDetailHatch && cell.GetRow()[kDetailKind].GetText() == kLineFill;
}

// The columns are appended in the order in which Fill lists its texts, and the column constants
// used by Read and the cell handlers index that same order. A column added or moved here must be
// moved in those places too.
void TMaterialGrid::Setup(const CWnd* dialog, int slotId) {
    Create(dialog, slotId);
    ClearAll();
    // The widths are the least; a heading wider than its column widens it.
    AppendCol(L"材料名称", 72).SetReadOnly().SetFitName();
    AppendCol(L"标准填充图案", 96).SetEditor(WDGridCol::Editor::TextButton).SetFitName();
    AppendCol(L"标准填充色", 64).SetEditor(WDGridCol::Editor::Button).SetFitName();
    AppendCol(L"详图填充图案", 96).SetEditor(WDGridCol::Editor::TextButton).SetFitName();
    AppendCol(L"详图填充方式", 76).SetComboSel({kOrdinaryFill, kLineFill}).SetFitName();
    AppendCol(L"详图填充色", 64).SetEditor(WDGridCol::Editor::Button).SetFitName();
    AppendCol(L"标准线宽", 52).SetEditor(WDGridCol::Editor::Number).SetFitName();
    AppendCol(L"详图线宽", 52).SetEditor(WDGridCol::Editor::Number).SetFitName();
    SetRowFixLength();
    SetAppendLine(false);
    SetColFixLength();
    FitLastCol();
}

// Shows one detail pattern per material, the one its kind selects; the other is not in the grid at
// all. Row i must stay material i, since Read and ShowSamples rely on it.
void TMaterialGrid::Fill(const std::array<MaterialFill, TDbConfig::kMaterialCount>& materials) {
    Clear();
    for (int i = 0; i < TDbConfig::kMaterialCount; ++i) {
        const MaterialFill& fill = materials[i];
        WDGridRow& row =
            AppendRow({kMaterialNames[i], fill.standardHatch, Format(L"%d", fill.standardColor),
                       fill.detailUsesLineHatch ? fill.lineHatch : fill.detailHatch,
                       fill.detailUsesLineHatch ? kLineFill : kOrdinaryFill, Format(L"%d", fill.detailColor),
                       Format(L"%.2f", fill.standardLineWidth), Format(L"%.2f", fill.detailLineWidth)});
        // Rows 4 to 7 keep the kind they were filled with; rows 0 to 3 can switch between the two.
        if (i >= kFirstColumnMaterial) row[kDetailKind].SetReadOnly();
    }
    Refresh();
}

// Builds the materials from the cell texts. The pattern goes to lineHatch or detailHatch by the
// row's kind, and the field of the other kind is left as constructed, so a caller that stores the
// result has to preserve that one itself, as ApplyFillSettings does. Materials beyond the last row
// keep their initial values.
std::array<MaterialFill, TDbConfig::kMaterialCount> TMaterialGrid::Read() const {
    std::array<MaterialFill, TDbConfig::kMaterialCount> materials;
    for (int i = 0; i < TDbConfig::kMaterialCount && i < GetRowNum(); ++i) {
        const WDGridRow& row = GetRow(i);
        MaterialFill& fill = materials[i];
        fill.standardHatch = row[kStandardHatch].GetText();
        fill.detailUsesLineHatch = row[kDetailKind].GetText() != kOrdinaryFill;
        (fill.detailUsesLineHatch ? fill.lineHatch : fill.detailHatch) = row[kDetailHatch].GetText();
        fill.standardColor = row[kStandardColor].ToInt();
        fill.detailColor = row[kDetailColor].ToInt();
        fill.standardLineWidth = row[kStandardWidth].ToDouble();
        fill.detailLineWidth = row[kDetailWidth].ToDouble();
    }
    return materials;
}

// The base class runs first, then the listener. onChanged may be empty, as it is while the dialog
// first fills the grid.
void TMaterialGrid::OnDataChanged() {
    WDGrid::OnDataChanged();
    if (onChanged) onChanged();
}

void TMaterialGrid::OnCurChanged() {
    WDGrid::OnCurChanged();
    if (onChanged) onChanged();
}

// Offers line patterns or hatch patterns according to the row's kind. Columns without patterns get
// nothing added here; the kind column has its two fixed choices from Setup.
void TMaterialGrid::OnCellComboString(const WDGridCell& cell, std::vector<CString>& choices) {
    if (!IsHatchColumn(cell.GetColIndex())) return;
    if (DetailIsLinePattern(cell)) {
        choices = LinePatternNames();
        return;
    }
    for (const HatchPattern& pattern : HatchPatterns())
        choices.push_back(pattern.name);
}

// Lets the user pick a colour or pattern for the cell. Line patterns are tested before hatch
// columns because a detail pattern cell satisfies both tests, and would otherwise open the wrong
// chooser. A cancelled choice leaves the cell untouched.
void TMaterialGrid::OnCellButton(WDGridCell& cell) {
    const int column = cell.GetColIndex();
    CString text = cell.GetText();
    if (IsColorColumn(column)) {
        int color = text.ToInt();
        if (!acedSetColorDialog(color)) return;
        text = Format(L"%d", color);
    } else if (DetailIsLinePattern(cell)) {
        if (!PickLinePattern(text)) return;
    } else if (IsHatchColumn(column)) {
        if (!PickHatchPattern(text)) return;
    } else {
        return;
    }
    // Picking the value already there is no change, so neither the modified mark nor the redrawing
    // of the samples is triggered.
    if (text == cell.GetText()) return;
    cell.SetText(text);
    SetModify();
    OnDataChanged();
}

CString TMaterialGrid::OnCellButtonTip(const WDGridCell& cell) {
    if (IsColorColumn(cell.GetColIndex())) return L"选择颜色";
    if (IsHatchColumn(cell.GetColIndex())) return L"选择填充图案";
    return {};
}

// Returning false rejects the typed text. An accepted width is rewritten to two decimals, the form
// Fill uses: 0.5 becomes 0.50 and 0.256 becomes 0.26.
bool TMaterialGrid::OnModified(WDGridCell& cell, CString& text) {
    if (cell.GetColIndex() == kStandardWidth || cell.GetColIndex() == kDetailWidth) {
        // A line of no width is drawn thin.
        if (const CString fault = NumberFault(text, NumberRange::NotNegative); !fault.IsEmpty()) {
            MessageBox(fault, L"Varnel软件");
            return false;
        }
        text = Format(L"%.2f", text.ToDouble());
    }
    return true;
}

void TMaterialGrid::OnBeforeRefresh(WDGridCell& cell) {
    if (!IsColorColumn(cell.GetColIndex())) return;
    const int index = cell.ToInt();
    // Indexes 1 to 255 have a colour of their own to paint the cell with. ByBlock (0) and ByLayer
    // (256) take theirs from elsewhere, so those cells keep their usual look.
    if (index > AcCmColor::kByBlock && index < AcCmColor::kByLayer) cell.SetColors(std::nullopt, acedGetRGB(index));
}

// Writes the settings into the current drawing's record, or nothing if the record can't be opened
// for writing.
void ApplyFillSettings(const FillSettings& settings) {
    if (auto config = GetDwgGlobal(AcDb::kForWrite)) {
        config->thickenWalls = settings.thicken;
        config->fillWalls = settings.fill;
        // Text that is no number, or a number of 1 or less, leaves the stored threshold alone
        // while the other settings are still written.
        if (const auto threshold = settings.threshold.Trimmed().ParseDouble(); threshold && *threshold > 1)
            config->detailThreshold = *threshold;
        for (int i = 0; i < TDbConfig::kMaterialCount; ++i) {
            const MaterialFill& shown = settings.materials[i];
            MaterialFill& stored = config->materials[i];
            // The detail pattern of the other kind stays as it was.
            const CString keptDetail = stored.detailHatch, keptLine = stored.lineHatch;
            // This overwrites both patterns, hence the copies taken before it. With hatch A and
            // line pattern B stored, and line pattern C shown, the result is line pattern C with
            // hatch A kept for a later switch back.
            stored = shown;
            if (shown.detailUsesLineHatch)
                stored.detailHatch = keptDetail;
            else
                stored.lineHatch = keptLine;
        }
    }
    // A changed settings record has every object of its drawing drawn anew: the walls need nothing more.
}

// The values are loaded before any window exists, so the page can be compared and applied even if
// it is never opened.
CKyvInitSet2Dlg::CKyvInitSet2Dlg() : CSettingsPage(IDD_FILL_SETTINGS) {
    LoadFromDrawing();
    snapshot_ = values_;
    const auto changed = [this] { Modified(); };
    OnClick({kThicken, kFill}, changed);
    OnSelect(kDetailThreshold, changed);
    OnChange({kDetailThreshold, kGrid}, changed);
}

void CKyvInitSet2Dlg::LoadFromDrawing() {
    const TDbConfig& config = DwgConfig();
    values_.thicken = config.thickenWalls;
    values_.fill = config.fillWalls;
    // To LUPREC places, as the settings file writes it, unless they would round the stored threshold.
    values_.threshold = ExactNumber(config.detailThreshold, FormatNumberByLuprec(config.detailThreshold));
    values_.materials = config.materials;
}

namespace {

// Materials 0 to 6 become a wall, 130 to each side of its axis and so 260 thick and 1800 long.
// Material 7 becomes a column with the same outline, so the samples look alike in size.
std::unique_ptr<AcDbEntity> SampleOf(int material) {
    const AcGePoint3d start(0, 0, 0), end(kSampleLength, 0, 0);
    if (material < int(kSampleWallStyles.size())) {
        auto wall = std::make_unique<TDbWall>(TGGeCurveSegment(start, end));
        wall->SetWidth(0, kSampleHalfWidth);
        wall->SetWidth(1, kSampleHalfWidth);
        wall->SetStyle(kSampleWallStyles[material]);
        return wall;
    }
    auto column = std::make_unique<TDbColumn>();
    column->SetOutlinePoly(TGGePoly2D({{0, kSampleHalfWidth},
                                       {kSampleLength, kSampleHalfWidth},
                                       {kSampleLength, -kSampleHalfWidth},
                                       {0, -kSampleHalfWidth}},
                                      true));
    column->SetLocation(AcGePoint3d(0, -kSampleHalfWidth, 0));
    column->SetSectionShape(TColumnData::kRectangle);
    column->SetMaterial(TColumnData::kMetal);
    return column;
}

// In a drawing of its own, filled and thickened with these materials, at the scale of one mode.
void ShowSample(CGsPreviewCtrl& preview, const std::array<MaterialFill, TDbConfig::kMaterialCount>& materials,
                int material, bool detail) {
    // The sample database is local, so the user's drawing and its settings are not touched. It is
    // destroyed on return, which is why the entity is shown before the function ends.
    AcDbDatabase sample;
    if (auto config = GetDwgGlobal(AcDb::kForWrite, &sample)) {
        config->fillWalls = config->thickenWalls = true;
        config->materials = materials;
        // The mode follows from scale against threshold: the detail sample has scale 50 under a
        // threshold of 100, the standard one scale 100 over a threshold of 0.
        config->printScale = detail ? kDetailSampleScale : kStandardSampleScale;
        // Whatever the page's threshold, each sample shows its own mode.
        config->detailThreshold = detail ? 2 * kDetailSampleScale : 0;
    }
    std::unique_ptr<AcDbEntity> entity = SampleOf(material);
    entity->setColorIndex(1);
    // Ownership moves to the database here, so the entity pointer is empty afterwards and the
    // object is reopened through its id.
    const AcDbObjectId id = sample.append(std::move(entity));
    preview.SetMargin(kSampleMargin);
    if (TAcDbObjectPtr<AcDbEntity> shown(id, AcDb::kForRead); shown) preview.ShowEntity(*shown);
}

}  // namespace

void CKyvInitSet2Dlg::ShowSamples() {
    const int row = grid_.GetCurRowIndex();
    // Without a window or a current row there is nothing to preview, and the old samples stay.
    if (!IsWindow() || row < 0 || row >= TDbConfig::kMaterialCount) return;
    const auto materials = grid_.Read();
    ShowSample(standardSample_, materials, row, false);
    ShowSample(detailSample_, materials, row, true);
}

// Drops unapplied edits in favour of the drawing's values. The snapshot is renewed with them, and
// this happens even without a window.
void CKyvInitSet2Dlg::Reload() {
    LoadFromDrawing();
    snapshot_ = values_;
    if (!IsWindow()) return;
    UpdateData(false);
    grid_.Fill(values_.materials);
    ShowSamples();
}

void CKyvInitSet2Dlg::OnInitDialog() {
    CDialog::OnInitDialog();
    grid_.Setup(this, kGrid);
    grid_.Fill(values_.materials);
    // Connected after the first Fill, so that filling the grid does not draw samples row by row.
    grid_.onChanged = [this] { ShowSamples(); };
    if (grid_.GetCurRowIndex() < 0) grid_.SetCurRowIndex(0);
    ShowSamples();
}

void CKyvInitSet2Dlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kStandardSample, standardSample_);
    DDX_Control(dx, kDetailSample, detailSample_);
    DDX_Check(dx, kThicken, values_.thicken);
    DDX_Check(dx, kFill, values_.fill);
    // Kept because DDX_Text overwrites the member when saving. A number that is too large is
    // replaced by this text in both the member and the field before the exchange fails.
    const CString shown = values_.threshold;
    DDX_Text(dx, kDetailThreshold, values_.threshold);
    // A threshold of 1 or less, or no number, is not stored; one beyond every scale is refused.
    if (const auto threshold = values_.threshold.Trimmed().ParseDouble();
        dx.IsSaving() && threshold && *threshold > kLargestFieldNumber) {
        values_.threshold = shown;
        SetText(kDetailThreshold, shown);
        dx.Fail(L"数值太大！");
    }
}

// The threshold is compared as text, so 50 and 50.0 count as different.
bool CKyvInitSet2Dlg::Same(const Values& a, const Values& b) {
    if (a.thicken != b.thicken || a.fill != b.fill || a.threshold != b.threshold) return false;
    for (int i = 0; i < TDbConfig::kMaterialCount; ++i)
        if (!SameFill(a.materials[i], b.materials[i])) return false;
    return true;
}

// Returns false when the exchange of the controls fails, and true when the values were applied or
// nothing had changed. Skipping an unchanged page spares the drawing a needless redraw.
bool CKyvInitSet2Dlg::ApplySettings() {
    if (IsWindow()) {
        if (!UpdateData()) return false;
        values_.materials = grid_.Read();
    }
    if (Same(values_, snapshot_)) return true;
    ApplyFillSettings(values_);
    // From here on the applied values are the reference, so applying again without edits does
    // nothing.
    snapshot_ = values_;
    return true;
}
