// The parameter dialog of bay windows.
#pragma once

#include "module/openings/insert/insert_opening_dlg.h"

class CBayWindowDlg : public CInsertOpeningDlg {
public:
    enum Control {
        kBoardThickness = 1008,
        kPreview = 1009,
        kProjection = 1112,
        kTrapezoidWidth = 1114,
        kShape = 1120,
        kLeftBoard = 5150,
        kRightBoard = 5151,
        kProjectionCaption = 5509,
        kBoardThicknessCaption = 5510,
    };

    explicit CBayWindowDlg(CWnd* parent = nullptr);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void WriteKindValues(TDbOpening& opening) override;
    bool ReplaceKindValues(TDbOpening& opening) override;
    void ReadKindValues(const TDbOpening& opening) override;
    void LoadKindSettings(const TRegProperty& settings) override;
    void SaveKindSettings(const TRegProperty& settings) override;

private:
    void UpdateShapeControls();
    void WriteBoards(TDbOpening& opening, bool keepInsulation) const;

    XBayWindow bay_;
    CGsPreviewCtrl preview_;
};
