/*
 * Runs two modeless dialogs beside the waiting command: one edits the list of layers that hold
 * names, the other the switches for the new rooms. The layer dialog keeps its own list, read from
 * a file when it is constructed, so Matches can answer even if the window is never opened. Closing
 * it raises a flag and queues an Escape, which lets the command start its selection again. The
 * options dialog writes straight into globals, so the command reads its settings from there and
 * not from the dialog.
 */
#include "module/rooms/from_text/text_dlgs.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/base/ini_file.h"
#include "host/editor/prompts.h"
#include "module/rooms/room_name_dlgs.h"
#include "module/rooms/room_options.h"
#include "package/entities/rooms/space.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"
#include "package/services/user_settings.h"

namespace {

// The values are the positions of the radio buttons counted from kWholeWord, as DDX_Radio stores
// them, so reordering them would swap the two modes.
enum LayerMatchMode : int { kMatchWholeWord, kMatchKeyword };

// Lives outside the dialog, which each command makes anew, so the choice lasts from one run to the
// next; it isn't written to the file.
int g_nLayerMatchMode = kMatchWholeWord;
std::vector<CString> g_arTextLayers;  // stands in for a missing file

constexpr const wchar_t* kPickPrompt = L"\n请选择对象<返回>: ";
constexpr const wchar_t* kOwnSection = L"TextConvertRoom";
constexpr const wchar_t* kSearchSection = L"SearchRoomDlgApp";

CString LayerFilePath() {
    return SystemDir() + L"TextConvertSpace.ini";
}

void AddOnce(std::vector<CString>& names, const CString& name) {
    if (!name.IsEmpty() && std::ranges::count(names, name) == 0) names.push_back(name);
}

void PickLayers(std::vector<CString>& layers) {
    TPickEntSet picked;
    // A cancelled pick leaves the list as it was.
    if (SelectEntities(kPickPrompt, picked) != RTNORM) return;
    for (const AcDbEntity* entity : EntitiesOf<AcDbEntity>(picked.Ids()))
        AddOnce(layers, entity->layer());
    acedSSSetFirst({});
}

// Takes one entity at a time until the prompt returns anything but RTNORM. Picking an entity that
// is in no block ends the loop too, but the layers added before it stay.
void PickLayersInBlocks(std::vector<CString>& layers) {
    TPickEntSet counted;
    for (NestedPick pick; acedNEntSelP(kPickPrompt, pick) == RTNORM; pick = {}) {
        const TAcDbObjectPtr<AcDbEntity> entity(pick.id);
        if (!entity || pick.containers.empty()) return acutPrintf(L"\n请选择块内实体！");
        // A layer from an external reference is named like "Plan|TEXT"; only "TEXT" is kept, and
        // it must resolve to a valid layer or the pick is neither listed nor counted.
        const CString layer = entity->layer().Split(L'|').back();
        if (!KyvExport::GetLayerIdFromString(layer).isValid()) continue;
        AddOnce(layers, layer);
        // Counts entities, not layers: two texts on one layer add one name but count as two.
        if (!counted.Add(pick.id))
            acutPrintf(L"\n找到 1 个(1 个重复)，总计 %d 个", counted.size());
        else if (counted.size() > 1)
            acutPrintf(L"\n找到 1 个，总计 %d 个", counted.size());
        else
            acutPrintf(L"\n找到 1 个");
    }
}

}  // namespace

CTextLayerMaskDlg::CTextLayerMaskDlg() : CModelessDialog(IDD_TEXT_LAYER_MASK) {
    LoadLayers();
    OnClick({kWholeWord, kKeyword}, [this] { UpdateData(); });
    OnClick(kPick, [this] { PickTextLayers(false); });
    OnClick(kPickInBlocks, [this] { PickTextLayers(true); });
}

// Joining and splitting again lets one line hold several names: the lines "A,B" and "C" give A, B
// and C. The layer ROOM_TEXT matches the name TEXT by keyword but not as a whole word.
bool CTextLayerMaskDlg::Matches(const CString& layer) const {
    const std::vector<CString> listed = Join(layers_, L",").Tokens(L",");
    return listed.empty() || std::ranges::any_of(listed, [&](const CString& name) {
               return g_nLayerMatchMode == kMatchKeyword ? layer.Contains(name) : layer.EqualsNoCase(name);
           });
}

// A readable file replaces the remembered list, even with nothing in it; an unreadable one leaves
// the list of the last load. The default text layer fills an empty result.
void CTextLayerMaskDlg::LoadLayers() {
    if (const auto lines = ReadTextLines(LayerFilePath())) {
        g_arTextLayers.clear();
        for (const CString& line : *lines)
            AddOnce(g_arTextLayers, line);
    }
    if (g_arTextLayers.empty()) g_arTextLayers = {LAY_TEXT.Name()};
    layers_ = g_arTextLayers;
}

void CTextLayerMaskDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Radio(dx, kWholeWord, g_nLayerMatchMode);
}

void CTextLayerMaskDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    ShowLines(Item<CEdit>(kLayers), layers_);
}

void CTextLayerMaskDlg::PickTextLayers(bool insideBlocks) {
    // Takes over what was typed but not yet confirmed, since showing the list again below would
    // overwrite it.
    layers_ = ParseLines(GetText(kLayers));
    const XPushAutoHide hide(this);
    if (insideBlocks)
        PickLayersInBlocks(layers_);
    else
        PickLayers(layers_);
    ShowLines(Item<CEdit>(kLayers), layers_);
}

void CTextLayerMaskDlg::OnOK() {
    layers_ = GetText(kLayers).Tokens(L"\r\n&");
    ConfirmWritten(WriteTextLines(LayerFilePath(), layers_));  // unsaved, the list still serves this run
    Finish(IDOK);
}

// Reloading drops the typed and picked names that were never confirmed with OK.
void CTextLayerMaskDlg::OnCancel() {
    LoadLayers();
    Finish(IDCANCEL);
}

// The Escape ends the selection that the command waits in, and the flag tells this apart from the
// user's own cancel, which ends the command.
void CTextLayerMaskDlg::Finish(int result) {
    restart_ = true;
    QueueInput(L"\x1b");
    EndDialog(result);
}

// The click handler keeps a reference to the layer dialog, so that one must outlive this one.
CTextConvertToRoomDlg::CTextConvertToRoomDlg(CTextLayerMaskDlg& layerDialog) : CModelessDialog(IDD_TEXT_TO_ROOM) {
    const IniFile file(GetDlgDefaultDataPath());
    g_bEraseText = file.GetInt(kOwnSection, L"EraseText", 0) != 0;
    g_bRecLayerText = file.GetInt(kOwnSection, L"RecLayerText", 1) != 0;
    g_bShowSpaceOutline = file.GetInt(kSearchSection, L"ShowSpaceOutline", 0) != 0;

    OnClick({kShowName, kShowCode, kShowOutline, kShowArea, kShowUnit, kEraseText, kFloor3D, kMask, kByLayer}, [this] {
        UpdateData();
        EnableControls();
    });
    OnKillFocus(kStartCode, [this] { UpdateData(); });
    OnKillFocus(kThickness, [this] { TakeThickness(); });
    OnClick(kLayerFilter, [&layerDialog] {
        if (!layerDialog.IsWindow()) layerDialog.Create();
    });
}

CTextConvertToRoomDlg::~CTextConvertToRoomDlg() {
    IniFile file(GetDlgDefaultDataPath());
    file.Set(kOwnSection, L"EraseText", g_bEraseText);
    file.Set(kOwnSection, L"RecLayerText", g_bRecLayerText);
    file.Set(kSearchSection, L"ShowSpaceOutline", g_bShowSpaceOutline);
    file.Save();
}

void CTextConvertToRoomDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Check(dx, kShowName, g_bTextDimName);
    DDX_Check(dx, kShowCode, g_bTextDimCode);
    DDX_Check(dx, kShowOutline, g_bShowSpaceOutline);
    DDX_Check(dx, kShowArea, g_bTextDimArea);
    DDX_Check(dx, kShowUnit, g_bTextDimUnit);
    DDX_Check(dx, kEraseText, g_bEraseText);
    DDX_Check(dx, kFloor3D, g_bFloor3D);
    DDX_Check(dx, kMask, g_bMask);
    DDX_Check(dx, kByLayer, g_bRecLayerText);
    DDX_Text(dx, kStartCode, g_strSpaceCode);
}

// The label switches are set before the base call, because that call copies the globals into the
// controls. Thickness is filled in separately, as it is stored in millimetres and shown in the
// drawing's unit: 120 appears as 0.12 in a metre drawing.
void CTextConvertToRoomDlg::OnInitDialog() {
    const LabelSwitches usual = UsualLabelSwitches();
    g_bTextDimName = usual.name;
    g_bTextDimCode = usual.code;
    g_bTextDimArea = usual.area;
    g_bTextDimUnit = usual.unit;
    CModelessDialog::OnInitDialog();
    SetNumber(kThickness, g_dSlabThick * DocGetUnitFactor());
    EnableControls();
}

void CTextConvertToRoomDlg::EnableControls() {
    Enable(kThickness, g_bFloor3D);
    Enable(kShowUnit, g_bTextDimArea);
    Enable(kLayerFilter, g_bRecLayerText);
}

// Empty or negative input keeps the old thickness. The field is rewritten in either case, so it
// shows the value in use.
void CTextConvertToRoomDlg::TakeThickness() {
    if (!GetText(kThickness).IsEmpty() && GetNumber(kThickness) >= 0)
        g_dSlabThick = TypedMillimetres(GetText(kThickness));
    SetNumber(kThickness, g_dSlabThick * DocGetUnitFactor());
}
