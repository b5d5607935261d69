// The curtain wall sheet's first page: the height, the rows and columns of panes, and the glass layer.
#pragma once

#include "host/ui/property_sheet.h"
#include "module/app/input_controls.h"
#include "module/walls/curtain/curtain_ids.h"
#include "package/widgets/grid.h"

class TDbCurtainWall;
struct CurtainGrid;

class CCurtainWallSet : public CPropertyPage {
public:
    CCurtainWallSet();

    // One of these two comes before the page is shown. A new wall starts with the remembered counts.
    void StartNewWall(double length);
    void ReadWall(const TDbCurtainWall& wall);
    void WriteWall(TDbCurtainWall& wall) const;

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // The rows or the columns. The last size is always what the others leave of the total.
    struct Division {
        curtain_division::Ids ids;
        int& count;
        bool& equal;
        const wchar_t* tooSmall;
        CString total{};
        WDGrid grid{};

        std::vector<double> Sizes() const;
        void ShowSizes(const std::vector<double>& sizes);
        void DivideEqually();
        void FitLastSize();
        void Read(const CurtainGrid& source, double whole);
        void Write(CurtainGrid& target) const;
        void Exchange(CDataExchange& dx);
    };

    void Connect(Division& division, const CString& numberTitle, const CString& sizeTitle);
    void OnCountChanged(Division& division);
    void OnCountLeft(Division& division);
    void OnEqualClicked(Division& division);
    void OnHeightChanged();

    CInputCombo glassLayer_;
    Division rows_;
    Division columns_;
    bool restoringCount_ = false;
};
