// The opening dialogs that add little to their base: doors of two parts, arc windows and combined openings.
#pragma once

#include "module/openings/insert/sub_kind_dlg.h"

// What is offered for arc windows, bay windows and holes.
inline const std::vector<int> kLargeWindowWidths{1500, 1800, 2100, 2400, 2700, 3000, 3300, 3600};
inline const std::vector<int> kLargeWindowHeights{1200, 1400, 1500, 1800, 2100, 2400, 2700, 3000};

// A door with a window or a second leaf beside it. Each of the two parts has a 3D style.
class CTwoPartDoorDlg : public CInsertOpeningDlg {
public:
    enum Control { kWindowHeight = 5021, kDoorWidth = 5022, kFirstStyle = 5023, kSecondStyle = 5024 };

protected:
    using CInsertOpeningDlg::CInsertOpeningDlg;

    // Call it last: the styles end the parameter list.
    void AddPartStyles(const wchar_t* first, const wchar_t* second);
    void OnInitDialog() override;
};

class CDoorWinDlg : public CTwoPartDoorDlg {
public:
    explicit CDoorWinDlg(CWnd* parent = nullptr);
};

class CTwoDoorDlg : public CTwoPartDoorDlg {
public:
    explicit CTwoDoorDlg(CWnd* parent = nullptr);
};

class CArcWindowDlg : public CSubKindOpeningDlg {
public:
    explicit CArcWindowDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
};

// Inserts copies of the opening that it was last set from.
class CGroupOpeningDlg : public CInsertOpeningDlg {
public:
    explicit CGroupOpeningDlg(CWnd* parent = nullptr);

    std::unique_ptr<TDbOpening> NewOpening() override;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void ReadKindValues(const TDbOpening& opening) override;

private:
    std::unique_ptr<TDbOpening> prototype_ = std::make_unique<TDbGroupOpening>();
    CGsPreviewCtrl preview_;
};
