#include "module/rooms/statistics/area_sheets.h"

#include "module/app/coordinates.h"
#include "module/app/input.h"
#include "package/library/library.h"
#include "package/services/jigs.h"
#include "package/services/layers.h"

namespace {

class CAreaSheetJig : public TSymbEdJig {
public:
    explicit CAreaSheetJig(TDbAnnotation& annotation) : annotation_(annotation) {}

    bool update() override {
        annotation_.SetLocation(CurrentPoint());
        return true;
    }
    AcDbEntity* entity() const override { return &annotation_; }

private:
    TDbAnnotation& annotation_;
};

}  // namespace

std::unique_ptr<TDbSheet> LoadSheetTemplate(int number) {
    auto sheet = CastOwned<TDbSheet>(LoadDwbEntityScaled(Format(L"Sheet(%08d)", number)));
    if (sheet && sheet->RowCount() >= 2) return sheet;
    MessageBox(sheet ? L"表格错误,先设置表格!" : L"表格块错误,先设置表格!", L"Varnel软件", MB_ICONEXCLAMATION);
    return nullptr;
}

int PlaceAnnotation(TDbAnnotation& annotation, const CString& prompt, const CString& keywords) {
    annotation.SetRotation(UcsAngleToWcs(0));
    annotation.setLayer(InitLayer(annotation.GetDefaultLayer()));
    return CAreaSheetJig(annotation).DoIt(prompt, keywords);
}

int DragAnnotation(TDbAnnotation& annotation, const CString& prompt, const CString& keywords) {
    const int status = PlaceAnnotation(annotation, prompt, keywords);
    if (status == RTNORM) AddToMSpace(annotation.clone());
    return status;
}

void CInterruptingDlg::Interrupt() {
    if (!std::exchange(interrupted_, true)) SendCommandToExecute(L"\x1b");
}
