/*
 * Runs two area commands. One opens the gathering dialog and, after IDOK, hands its building and
 * types to the table dialog. The other picks the rooms of one floor, shares its common area and
 * writes the figures of the households and the floor to the command line.
 */
#include "module/rooms/households/commands.h"

#include "module/rooms/households/gather_dlg.h"
#include "module/rooms/households/result_dlg.h"
#include "package/entities/rooms/space.h"
#include "package/services/globals.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

void CountProjectArea() {
    CCountAreaDlg dialog;
    if (dialog.DoModal() == IDOK) CProjectAreaSheet(dialog.GetBuilding(), dialog.GetHouseTypes()).DoModal();
}

void ReportFloorArea() {
    const CString layers = Join(
        {LAY_BUILDING_SPACE, LAY_HOUSE_SPACE, LAY_SHARE_SPACE, LAY_BALCONY_SPACE, LAY_SPACE, LAY_HOLE_SPACE}, L",");
    const TRBList filter = TRBList::Type(TDbSpace::kDxfName) && TRBList::Layer(layers);
    TPickEntSet picked;
    if (SelectEntities(L"\n请选择需要统计的标准层房间、面积对象:", picked, filter) != RTNORM) return;
    TBAFloor floor(picked);
    // The shared and common areas start at zero, so this has to come before the figures are read.
    floor.Share();

    using KyvGeLib::adsout;
    double allHouses = 0;
    for (const TBAHouse& house : floor.GetHouses()) {
        adsout << L"\n套名:" << house.GetName() << L",使用面积:" << house.GetSpaceArea();
        adsout << L",阳台面积:" << house.GetBalconyArea() << L",套内建筑面积:" << house.GetBuildArea();
        adsout << L",分摊面积:" << house.GetSharedArea() << L",建筑面积:" << house.GetStatisticsBuildArea();
        adsout << L",套型建筑面积:" << house.GetStatisticsBuildAreaEx();
        allHouses += house.GetStatisticsBuildArea();
    }
    adsout << L"\n套内阳台总面积:" << floor.GetHouseBalconyArea();
    adsout << L"\n套内总使用面积:" << floor.GetHouseSpaceArea();
    adsout << L"\n套内总面积:" << floor.GetHouseArea();
    adsout << L"\n公摊面积:" << floor.GetShareArea();
    adsout << L"\n建筑总面积:" << floor.GetStatisticsBuildArea();
    // Summed from the households with their shares, while the total above adds the common area to
    // the inner areas; printing both lets the user compare them.
    adsout << L"\n套面积总和:" << allHouses;
}
