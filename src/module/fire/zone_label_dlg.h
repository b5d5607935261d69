// 标注内容设置: what the label of every compartment shows, kept in the record "FireZone". The zone commands construct
// the dialog also when they only need the values, since its constructor loads them. After IDOK the options stand in the
// record, where the compartment commands take them from.
#pragma once

#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_FIRE_ZONE_LABEL = 7017;

// The label options while the program runs; the record replaces them when a dialog is constructed.
struct FireZoneLabelOptions {
    int number = 1;
    int totalArea = 1;  // counts only with the number
    int subZone = 1;
    int function = 1;
    int extinguishing = 1;
    int frame = 0;
    int mask = 1;
    int unit = 1;
    int precision = 2;  // decimals of the areas
    CString outlineWidth = L"300";
};
inline FireZoneLabelOptions g_fireZoneLabelOptions;

class CFireZoneLableSettingDlg : public CModelessDialog {
public:
    enum Control {
        kNumber = 7018,
        kTotalArea = 7019,
        kTotalAreaLabel = 7030,
        kSubZone = 7020,
        kSubZoneLabel = 7031,
        kFunction = 7021,
        kExtinguishing = 7022,
        kFrame = 7023,
        kMask = 7024,
        kUnit = 7025,
        kPrecision = 7029,
        kOutlineWidth = 7026,
    };

    explicit CFireZoneLableSettingDlg(CWnd* parent = nullptr);
    ~CFireZoneLableSettingDlg() override;

    static const FireZoneLabelOptions& Options() { return g_fireZoneLabelOptions; }
    int GetAreaPrecision() const { return Options().precision; }
    // The total area is shown only with the number.
    bool IsNumberAndTotalArea() const { return Options().number && Options().totalArea; }
    double GetOutlineWidth() const { return Options().outlineWidth.Left(10).ToDouble(); }

    // Digits with at most one point, which does not come first.
    static bool IsWidthText(const CString& text);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ApplyDependencies();
    void OnWidthTyped();

    bool numberOn_ = true;
    CString shownWidth_;
};
