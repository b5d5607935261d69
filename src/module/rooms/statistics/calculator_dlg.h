// The area calculator that stands beside the drawing during TPlusText.
#pragma once

#include "module/rooms/statistics/area_sheets.h"

inline constexpr int IDD_AREA_CALCULATOR = 5187;

class CAccountAreaDlg : public CInterruptingDlg {
public:
    // What the command line asks for.
    enum class Mode { FirstSelection, Selection, PlaceResult, PlaceFormula };
    enum Control {
        kClear = 5189,
        kFormula = 5463,
        kEquals = 5473,
        kPlaceResult = 5476,
        kSelect = 5477,
        kBackspace = 5480,
        kPlaceFormula = 5482,
        kKindsGroup = 5605,
        kLarger = 5652,
        kSmaller = 5653,
    };
    struct Key {
        int id;
        wchar_t character;
    };
    static constexpr Key kKeys[] = {{5198, L'0'}, {5466, L'1'}, {5469, L'2'}, {5472, L'3'}, {5475, L'4'}, {5242, L'5'},
                                    {5465, L'6'}, {5468, L'7'}, {5471, L'8'}, {5474, L'9'}, {5098, L'.'}, {5467, L'+'},
                                    {5470, L'-'}, {5478, L'*'}, {5479, L'/'}, {5100, L'('}, {5099, L')'}};
    struct ObjectKind {
        int id;
        const wchar_t* caption;
        const wchar_t* types;
    };
    static constexpr ObjectKind kKinds[] = {
        {5604, L"房间对象", L"KYV_SPACE"},         {5215, L"数值文字", L"TEXT,KYV_TEXT"},
        {5216, L"多段线", L"LWPOLYLINE,POLYLINE"}, {5217, L"填充", L"HATCH"},
        {5218, L"阳台", L"KYV_BALCONY"},           {40223, L"防火分区对象", L"KYV_FIREZONE"}};

    explicit CAccountAreaDlg(CWnd* parent = nullptr);
    ~CAccountAreaDlg() override;

    Mode GetMode() const { return mode_; }
    // For the command, between its prompts. A formula that does not evaluate stays in selection.
    void SetMode(Mode mode);

    CString BuildAreaTypeFilter();
    CString Formula() const;
    void AppendFormulaItem(const CString& text);
    // The formula's value; nothing, after a message, when it has none.
    std::optional<double> CheckFormula();

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnEnter() override {}
    void OnDestroy() override;

private:
    CEdit FormulaEdit() const { return Item<CEdit>(kFormula); }
    void ChooseMode(Mode mode);
    void ShowFormula(const CString& text);
    void WrapFormulaLines();
    void Backspace();
    void SetTextHeight(int index);

    Mode mode_ = Mode::FirstSelection;
    int textHeight_ = 3;    // the size that the template's font counts as
    bool filling_ = false;  // a text set from code is no typing
};
