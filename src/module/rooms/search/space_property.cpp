/*
 * Edits one room in a dialog that works on a copy of its data. The constructor reads the room, the
 * controls then change the copy and a few separate members, and WriteTo puts everything back.
 * EditSpace ties these together and writes only after OK, so a cancelled dialog leaves the room as
 * it was. Check boxes and the type list reach the members only through UpdateData, which is why
 * the handlers ask the controls themselves.
 */
#include "module/rooms/search/space_property.h"

#include <algorithm>

#include "host/base/status.h"
#include "module/app/input.h"
#include "module/rooms/room_name_dlgs.h"
#include "module/rooms/search/commands.h"
#include "package/library/browser.h"
#include "package/services/layers.h"

namespace {

bool HasNoLatinLetter(const CString& text) {
    // A letter with two cases makes the texts differ: "1e3" becomes "1E3", while "20" stays the
    // same.
    return text.Upper() == text.Lower();
}

bool IsThickness(const CString& text) {
    return !text.IsEmpty() && text.ToDouble() >= -KyvGeLib::g_fZero;
}

void StoreStucco(TDbSpace& room, double thickness) {
    constexpr const wchar_t* kField = L"粉刷层厚度";
    double known = 0;
    // The sign is turned only for a path of negative area, not for a building area, and only while
    // the field is not yet recorded. A thickness of 20 is then set as -20 and recorded as 20;
    // later edits find the record and pass the positive value.
    const bool inwards = !room.GetSpecialtyData().Lookup(kField, known) && room.GetPathPoly().PathArea() < 0 &&
                         room.areaType != kAreaBuilding;
    room.SetStuccoThickness(inwards ? -thickness : thickness);
    if (inwards) room.GetSpecialtyData().SetAt(kField, thickness);
}

}  // namespace

// The plaster thickness is held without its sign, which StoreStucco settles again on writing.
CSpaceProperty::CSpaceProperty(const TDbSpace& room)
    : ZudCAcUiDialog(IDD_SPACE_PROPERTY),
      data_(room),
      slabText_(Format(L"%g", room.slabThickness)),
      stucco_(std::abs(room.GetStuccoThickness())),
      mask_(room.IsMask()),
      floor3D_(room.Has(kSpaceFloor3D)),
      showName_(room.IsDimName()),
      showCode_(room.IsDimCode()),
      showArea_(room.IsDimArea()),
      showUnit_(room.IsDimUnit()),
      showOutline_(room.IsShowOutline()),
      halfArea_(room.Has(kSpaceHalfArea)),
      showHatch_(room.Has(kSpaceShowHatch)),
      hatchColor_(room.GetHatchTrueColor()) {
    // Lists the codes in use; rooms without one add nothing, and a code used twice appears twice.
    for (const TSpaceData& other : TSpaceData::GetAllSpaces())
        if (!other.code.IsEmpty()) codes_.push_back(other.code);
    std::ranges::sort(codes_);

    OnSetFocus(kCode, [this] { OfferCodes(); });
    OnSetFocus(kName, [this] { OfferNames(); });
    OnSelect(kPickList, [this] {
        // One list serves both fields. A picked name is copied to the name field, while the codes
        // are there only to be looked at.
        if (!listShowsCodes_) SetText(kName, GetText(kPickList));
    });
    OnClick(kEditNames, [this] { EditNames(); });
    OnClick({kFloor3D, kShowArea, kShowHatch}, [this] { EnableControls(); });
    OnClick(kShowCode, [this] { Enable(kCode, IsChecked(kShowCode)); });
    OnClick(kShowName, [this] { Enable(kName, IsChecked(kShowName)); });
    OnSelect(kAreaType, [this] { OnSelchangeType(); });
    OnSelect(kColor, [this] {
        hatchColor_ = AcCmColor(colors_.GetCurrentColorIndex());
        RefreshPreview();
    });
    OnChange(kAngle, [this] { TakeAngle(); });
    OnKillFocus(kScale, [this] { UpdateData(); });
    OnKillFocus(kSlabThickness, [this] { TakeSlabThickness(); });
    On(kStucco, ui::Event::KillFocus, [this](ui::EventArgs& args) {
        // Leaving the field for the Cancel button skips the check, so a wrong entry does not get
        // in the way of cancelling.
        if (args.otherId != IDCANCEL) TakeStucco();
    });
    OnClick(kPreview, [this] {
        PickHatchPattern(data_.hatchPattern);
        RefreshPreview();
    });
}

void CSpaceProperty::WriteTo(TDbSpace& room) const {
    // The whole copy goes in first, so that the settings below are not overwritten by it.
    static_cast<TSpaceData&>(room) = data_;
    room.Set(kSpaceFloor3D, floor3D_);
    room.Set(kSpaceShowHatch, showHatch_);
    room.Set(kSpaceHalfArea, halfArea_);
    room.slabThickness = slabText_.ToDouble();
    room.SetMask(mask_);
    room.SetHatchTrueColor(hatchColor_);
    room.SetDimNameAndCode(showName_, showCode_);
    room.SetDimArea(showArea_);
    room.SetDimUnit(showUnit_);
    room.SetShowOutline(showOutline_);
    if (room.areaType >= kAreaRoom) room.setLayer(InitLayer(LayerOfAreaType(room.areaType)));
    // A hole bears this name whatever was typed.
    if (room.areaType == kAreaHole) room.name = L"洞口";
    // Needs the new area type, so it must follow the assignment above.
    StoreStucco(room, stucco_);
}

void CSpaceProperty::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    Item<CSpinButtonCtrl>(kAngleSpin).SetRange(0, 360);
    SetText(kAngle, FormatAngleByAuprec(ToDegrees(data_.hatchAngle)));
    SetText(kSlabThickness, slabText_);
    SetNumber(kStucco, stucco_);
    stuccoField_.Remember();
    colors_.SetCurrentColorIndex(hatchColor_.colorIndex());
    preview_.SetHandCursor();
    RefreshPreview();
    // Enables the code field by type alone, so the lines that also take the check boxes into
    // account have to come after it.
    OnSelchangeType();
    Enable(kName, showName_);
    Enable(kCode, showCode_ && data_.areaType != kAreaBuilding);
    OfferCodes();
}

void CSpaceProperty::DoDataExchange(CDataExchange& dx) {
    // Enter closes the dialog without leaving the field.
    if (dx.IsSaving()) {
        TakeSlabThickness();
        // A refused thickness stops the exchange and keeps the dialog open, whereas a wrong slab
        // thickness is quietly put back. Leaving the scale field runs this too, as it calls
        // UpdateData.
        if (!TakeStucco()) dx.Fail();
    }
    DDX_Text(dx, kCode, data_.code);
    DDX_Text(dx, kName, data_.name);
    DDX_Index(dx, kAreaType, data_.areaType);
    DDX_Check(dx, kMask, mask_);
    DDX_Check(dx, kFloor3D, floor3D_);
    DDX_Check(dx, kShowName, showName_);
    DDX_Check(dx, kShowCode, showCode_);
    DDX_Check(dx, kShowArea, showArea_);
    DDX_Check(dx, kShowUnit, showUnit_);
    DDX_Check(dx, kShowOutline, showOutline_);
    DDX_Check(dx, kHalfArea, halfArea_);
    DDX_Check(dx, kShowHatch, showHatch_);
    DDX_Text(dx, kScale, data_.hatchScale);
    DDX_Control(dx, kPreview, preview_);
    DDX_Control(dx, kColor, colors_);
}

void CSpaceProperty::EnableControls() {
    Enable(kSlabThickness, IsChecked(kFloor3D));
    Enable(kShowUnit, IsChecked(kShowArea));
    Enable({kPreview, kColor, kScale, kAngle, kAngleSpin}, IsChecked(kShowHatch));
}

void CSpaceProperty::OnSelchangeType() {
    const int type = GetCurSel(kAreaType);
    SetDisplayCheckTexts(type == kAreaHousehold);
    // Cleared before EnableControls, which reads this box to switch the slab thickness. Changing
    // back from a hole does not tick it again.
    if (type == kAreaHole) SetCheck(kFloor3D, false);
    Enable(kFloor3D, type != kAreaHole);
    Enable({kCode, kShowCode}, type != kAreaBuilding);
    Enable({kStucco, kStuccoLabel}, type != kAreaBalcony && type != kAreaHousehold);
    EnableControls();
}

void CSpaceProperty::SetDisplayCheckTexts(bool household) {
    SetText(kCodeLabel, household ? L"户号：" : L"编号：");
    SetText(kNameLabel, household ? L"套型编号：" : L"名称：");
    SetText(kShowCode, household ? L"显示户号" : L"显示房间编号");
    SetText(kShowName, household ? L"显示套型编号" : L"显示房间名称");
}

void CSpaceProperty::OfferCodes() {
    const bool isRoom = GetCurSel(kAreaType) == kAreaRoom;
    Enable(kEditNames, false);
    Enable(kPickList, isRoom);
    // For other types the list is disabled and keeps its old contents.
    if (!isRoom) return;
    listShowsCodes_ = true;
    ListBox(kPickList).SetItems(codes_);
}

void CSpaceProperty::OfferNames() {
    const bool isRoom = GetCurSel(kAreaType) == kAreaRoom;
    Enable({kEditNames, kPickList}, isRoom);
    if (!isRoom) return;
    listShowsCodes_ = false;
    // Loaded each time the field gets the focus, so changes to the names file show up at once.
    ListBox(kPickList).SetItems(LoadAllNames());
}

void CSpaceProperty::EditNames() {
    if (CSpaceNameDlg(this).DoModal() != IDOK) return;
    OfferNames();
    Item(kName).SetFocus();
}

void CSpaceProperty::TakeSlabThickness() {
    // The text is kept as typed, not as a number, so it comes back in the same form.
    if (IsThickness(GetText(kSlabThickness))) slabText_ = GetText(kSlabThickness);
    SetText(kSlabThickness, slabText_);
}

// A thickness is written in digits alone: an exponent is refused as a letter.
bool CSpaceProperty::TakeStucco() {
    if (!HasNoLatinLetter(GetText(kStucco))) {
        // Refused as any other text that is no number.
        const CString fault = NumberFault(L"", NumberRange::NotNegative);
        SetNumber(kStucco, stucco_);
        RefuseField(*this, kStucco, GetText(kStucco), fault, L"编辑房间");
        return false;
    }
    if (!stuccoField_.Take(kStucco)) return false;
    stucco_ = GetText(kStucco).ToDouble();
    // Shows the number as it was understood, and then makes that the field's remembered state.
    SetNumber(kStucco, stucco_);
    stuccoField_.Remember();
    return true;
}

// The angle shown at first is rounded, and must not replace the room's.
void CSpaceProperty::TakeAngle() {
    // Setting the text in OnInitDialog raises the same event as typing does.
    if (!IsInitialized()) return;
    data_.hatchAngle = ToRadians(GetNumber(kAngle));
    RefreshPreview();
}

void CSpaceProperty::RefreshPreview() {
    // The default goes into the copy, not just the preview, so OK gives a room without a pattern
    // this one.
    if (data_.hatchPattern.IsEmpty()) data_.hatchPattern = L"SOLID";
    preview_.pattern = data_.hatchPattern;
    preview_.hatchColor = hatchColor_;
    preview_.angle = ToDegrees(data_.hatchAngle);
    preview_.UpdatePreview();
}

int EditSpace(AcDbObjectId id) {
    TAcDbObjectPtr<TDbSpace> room(id);
    if (!room) return RTERROR;
    CSpaceProperty dialog(*room);
    if (dialog.DoModal() != IDOK) return RTNORM;
    // The room is opened for writing only after OK. If that fails, the edits are dropped and the
    // caller gets an error, while cancelling counts as normal.
    if (!room.upgradeOpen()) return RTERROR;
    dialog.WriteTo(*room);
    return RTNORM;
}
