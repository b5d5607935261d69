// TPlusText: adds up the areas of picked objects in a formula, and writes the result into the drawing.
#include "host/db/surfaces.h"
#include "host/editor/graphics.h"
#include "module/app/selection_helpers.h"
#include "module/rooms/statistics/area_text.h"
#include "module/rooms/statistics/calculator_dlg.h"
#include "module/rooms/statistics/commands.h"
#include "package/entities/accessories/balcony.h"
#include "package/entities/rooms/fire_zone.h"
#include "package/services/text_styles.h"

namespace {

using Mode = CAccountAreaDlg::Mode;

// In square metres. A balcony counts half.
std::optional<double> AreaOf(const AcDbEntity& entity) {
    if (const auto* zone = TDbFireZone::cast(&entity)) return zone->GetSubFireZoneArea();
    if (const auto* room = TDbSpace::cast(&entity)) return room->GetCountedArea();
    if (const auto* outline = AcDbFlatPolyline::cast(&entity)) return ToSquareMeters(outline->getArea());
    if (const auto* hatch = AcDbHatch::cast(&entity)) return ToSquareMeters(hatch->getArea());
    if (const auto* balcony = TDbBalcony::cast(&entity)) return ToSquareMeters(balcony->GetOutline().Area() / 2);
    return std::nullopt;
}

std::vector<CString> CollectAreaTexts(const TPickEntSet& set) {
    std::vector<CString> texts;
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(set.Ids())) {
        const std::optional<double> area = AreaOf(*entity);
        const CString text = CleanAreaText(area ? FormatByDwgPrecision(*area) : TextOf(*entity).value_or(CString()));
        if (!text.IsEmpty()) texts.push_back(text.StartsWith(L"-") ? L"(0" + text + L")" : text);
    }
    return texts;
}

// Each step asks once and returns whether the command goes on.
class TAreaCalcSession {
public:
    void Run() {
        dialog_.Create();
        while (dialog_.GetMode() <= Mode::Selection ? PickObjects() : PlaceText())
            continue;
    }

private:
    bool PickObjects() {
        const bool first = dialog_.GetMode() == Mode::FirstSelection;
        TPickEntSet more;
        const int status =
            PickSingleWithKeywords(first ? L"\n请选择参与面积计算的对象<退出>: " : L"\n请选择参与面积计算的对象: ",
                                   more, TRBList::Type(dialog_.BuildAreaTypeFilter()));
        if (status == RTCAN) return dialog_.TakeInterruption();
        if (status == RTNONE && picked_.empty()) return false;
        if (status == RTNONE) TakePicked();
        if (status == RTNORM) {
            picked_.Add(more);
            Highlight(more);
            dialog_.SetMode(Mode::Selection);
        }
        return true;
    }

    void TakePicked() {
        const std::vector<CString> texts = CollectAreaTexts(picked_);
        FreePickSetAndRedraw(picked_);
        if (texts.empty()) {
            MessageBox(L"选择对象错误，请重新选择！", L"Varnel软件", MB_ICONEXCLAMATION);
            return;
        }
        dialog_.AppendFormulaItem(texts.size() == 1 ? texts.front() : L"(" + Join(texts, L"+") + L")");
        dialog_.SetMode(Mode::PlaceResult);
    }

    // A plain sum needs no brackets.
    CString ShownFormula() const {
        CString formula = dialog_.Formula();
        if (formula.Trimmed(L"0123456789.+()").IsEmpty()) formula = Join(formula.Tokens(L"()"), {});
        formula.Replace(L"(0-", L"(-");
        return formula;
    }

    bool PlaceText() {
        Highlight(picked_, false);
        const std::optional<double> result = dialog_.CheckFormula();
        if (!result) {
            dialog_.SetMode(Mode::Selection);
            return true;
        }
        const bool withFormula = dialog_.GetMode() == Mode::PlaceFormula;
        TDbText text;
        text.SetText((withFormula ? ShownFormula() + L"=" : CString()) + FormatByDwgPrecision(*result) + L"m^U2^U");
        text.SetTextStyle(InitTextStyle(kTextStyleLabel));
        const int status =
            DragAnnotation(text, withFormula ? L"\n点取算式标注位置<退出>:" : L"\n点取面积标注位置<退出>:");
        return status == RTNORM || (status == RTCAN && dialog_.TakeInterruption());
    }

    CAccountAreaDlg dialog_;
    TPickEntSet picked_;
};

}  // namespace

void TPlusText() {
    acedSSSetFirst({});
    TAreaCalcSession().Run();
}
