// The four pages of the residential statistics. Each shows a grid and can turn it into a table for the drawing.
#pragma once

#include "module/rooms/households/house_types.h"
#include "package/entities/annotation/sheet.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/grid.h"

class CAreaPageDlg : public CDialog {
public:
    // Null, after a message, when the text style cannot be made.
    std::unique_ptr<TDbSheet> BuildSheet() const;
    // What is written under the table; mostly nothing.
    virtual CString GetFootnote() const { return {}; }

protected:
    CAreaPageDlg(int templateId, int gridId, const std::vector<CString>& headings);
    void DoDataExchange(CDataExchange& dx) override { DDX_Control(dx, gridId_, grid_); }
    virtual void FillSheet(TDbSheet& sheet) const = 0;

    WDGrid grid_;

private:
    int gridId_;
};

// The households floor by floor.
class CAreaChildDlg : public CAreaPageDlg {
public:
    enum { IDD = 5148, kGrid = 5395 };

    explicit CAreaChildDlg(const TBABuilding& building);
    CString GetFootnote() const override;

private:
    HouseAreas AddFloor(const TBAFloor& floor);
    void FillSheet(TDbSheet& sheet) const override;

    CString duplexNotes_;
};

// A row for each household type: some of its areas, then its count on each floor.
class CTypeCountsDlg : public CAreaPageDlg {
protected:
    using AreaCells = std::vector<double> (*)(const HouseAreas&);

    CTypeCountsDlg(int templateId, int gridId, const std::vector<CString>& headings)
        : CAreaPageDlg(templateId, gridId, headings), firstCountColumn_(static_cast<int>(headings.size())) {}
    void FillGrid(const TBABuilding& building, const TBAHouseDataList& types, AreaCells areaCells);

private:
    void FillSheet(TDbSheet& sheet) const override;

    int firstCountColumn_;
};

// By the rules of property surveying.
class CPatternStaChildDlg : public CTypeCountsDlg {
public:
    enum { IDD = 5151, kGrid = 5421 };

    CPatternStaChildDlg(const TBABuilding& building, const TBAHouseDataList& types);
};

// By the dwelling standard.
class CHousePtnStaChildDlg : public CTypeCountsDlg {
public:
    enum { IDD = 5196, kGrid = 5501 };

    CHousePtnStaChildDlg(const TBABuilding& building, const TBAHouseDataList& types);
};

// The shares of the types up to and above 90 square metres.
class CPatternAnaChildDlg : public CAreaPageDlg {
public:
    enum { IDD = 5152, kGrid = 5422 };

    explicit CPatternAnaChildDlg(const TBAHouseDataList& types);

private:
    void AddGroup(const CString& name, TBAHouseDataList types, double allArea);
    void FillSheet(TDbSheet& sheet) const override;
};
