// TEvacuationExit: doors picked one at a time become exits of the chosen category, or lose theirs. With references
// taking part in selections, doors inside blocks can be picked too: stand-in copies lie over them while the command
// runs.
#include "module/fire/evacuation_exits.h"

#include "host/db/block_reference.h"
#include "host/db/database.h"
#include "host/db/deep_copy.h"
#include "host/db/object_ptr.h"
#include "host/editor/graphics.h"
#include "module/app/input.h"
#include "module/app/selection_helpers.h"
#include "module/fire/commands.h"
#include "package/entities/openings/opening.h"
#include "package/services/drawing.h"
#include "package/services/pick_sets.h"
#include "package/topology/room_search.h"

using namespace exit_controls;

namespace {

constexpr int kCategoryRoomDoor = 0;
constexpr int kCategorySafetyExit = 1;

bool IsExitDoor(const TDbOpening& opening) {
    return opening.GetKind() == OpeningKind::Door || opening.GetKind() == OpeningKind::TwoLeafDoor;
}

// Uses the same door test as the search inside blocks, so both accept the same kinds of opening.
TRBList DoorFilter() {
    return TRBList::Type(L"KYV_OPENING") && TRBList::Where([](const AcDbEntity& entity) {
               const auto* opening = dynamic_cast<const TDbOpening*>(&entity);
               return opening && IsExitDoor(*opening);
           });
}

// A door inside a block definition, and the copy that stands for it in model space.
struct ExitDoorCopy {
    AcDbObjectId door;
    AcDbObjectId copy;
};

// A layer record that does not open counts as shown.
bool IsShown(const AcDbEntity& entity) {
    const TAcDbObjectPtr<AcDbLayerTableRecord> layer(entity.layerId());
    return entity.isVisible() && (!layer || layer->isShown());
}

// Walks the definition and the blocks nested in it. `placement` maps the definition's coordinates
// to the world: a door at x = 1, in a block nested at x = 10 of a block placed at x = 100, with no
// rotation or scale, gets its copy at x = 111.
void CollectDoorsInBlock(AcDbObjectId block, const AcGeMatrix3d& placement, std::vector<ExitDoorCopy>& copies) {
    const TAcDbObjectPtr<AcDbBlockTableRecord> definition(block);
    if (!definition || definition->isFromExternalReference()) return;
    for (const AcDbObjectId id : definition->entities()) {
        const TAcDbObjectPtr<AcDbEntity> entity(id);
        if (!entity || !entity->isVisible()) continue;
        if (const auto* reference = AcDbBlockReference::cast(entity.get())) {
            CollectDoorsInBlock(reference->blockTableRecord, placement * reference->blockTransform(), copies);
            continue;
        }
        const auto* opening = TDbOpening::cast(entity.get());
        if (!opening || !IsExitDoor(*opening) || !IsShown(*entity)) continue;
        // Copied as a door without its wall, which stays in the block: it then lies, and is picked, where it shows.
        const AcDbIdMapping made = DeepCopy({id}, acdbCurDwg()->modelSpaceId(), placement);
        const auto copy = made.find(id);
        if (copy == made.end()) continue;
        // Alpha 0 makes the copy fully transparent, so the block's own door stays what is seen
        // while the copy takes the pick.
        if (TAcDbObjectPtr<AcDbEntity> standIn(copy->second, AcDb::kForWrite); standIn)
            standIn->setTransparency(AcCmTransparency::fromAlpha(0));
        copies.push_back({id, copy->second});
    }
}

// Each reference is walked separately, so a block inserted twice gives two copies with the same
// `door`; picking either one changes that door in the definition, and so in both places.
std::vector<ExitDoorCopy> StandInsForDoorsInBlocks() {
    std::vector<ExitDoorCopy> copies;
    const TPickEntSet references = KyvExport::GetEntByDxf(L"INSERT");
    for (const AcDbObjectId id : references.Ids()) {
        const TAcDbObjectPtr<AcDbBlockReference> reference(id);
        if (reference) CollectDoorsInBlock(reference->blockTableRecord, reference->blockTransform(), copies);
    }
    std::erase_if(copies, [](const ExitDoorCopy& copy) { return !copy.copy; });
    return copies;
}

// Highlights the doors of the category, and no other opening.
void HighlightExitDoors(int category, bool on) {
    const TPickEntSet openings = KyvExport::GetEntByDxf(L"KYV_OPENING");
    // All openings are cleared first, so doors of a category shown before lose their highlight. A
    // category without a type then highlights nothing.
    Highlight(openings, false);
    const int type = EvacuationTypeOfCategory(category);
    for (const AcDbObjectId id : openings.Ids()) {
        const TAcDbObjectPtr<TDbOpening> opening(id);
        if (opening && type != 0 && static_cast<int>(opening->evacuationType) == type) Highlight(id, on);
    }
}

void SetType(AcDbObjectId id, int type) {
    if (TAcDbObjectPtr<TDbOpening> door(id, AcDb::kForWrite); door) door->evacuationType = EvacuationType(type);
}

// Picks doors until Enter or Esc and gives them the type; false for Esc. What was picked before Esc is marked too.
bool PickExitDoors(int type, bool clearing, const std::vector<ExitDoorCopy>& copies) {
    // Picks are gathered here and written after the loop. A change in the dialog arrives as Esc,
    // and the doors picked so far still take the type this pass was started with.
    TPickEntSet doors;
    int status = RTNORM;
    for (bool first = true;; first = false) {
        const CString prompt = clearing
                                   ? (first ? L"\n请选择需要清除疏散类别的门<退出>:" : L"\n请选择需要清除疏散类别的门:")
                                   : (first ? L"\n请选择作为疏散出口的门<退出>:" : L"\n请选择作为疏散出口的门:");
        TPickEntSet picked;
        status = PickSingleWithKeywords(prompt, picked, DoorFilter());
        // A pick that failed is asked again, under the shorter prompt.
        if (status == RTERROR) continue;
        if (status != RTNORM) break;
        Highlight(picked, !clearing);
        doors.Add(picked);
    }
    for (const AcDbObjectId id : doors.Ids()) {
        const auto copy = std::ranges::find(copies, id, &ExitDoorCopy::copy);
        SetType(copy == copies.end() ? id : copy->door, type);
    }
    return status != RTCAN;
}

// The doors picked take the type of the category; false when the picking ended by Esc.
bool SetExitType(int category, const std::vector<ExitDoorCopy>& copies) {
    return PickExitDoors(EvacuationTypeOfCategory(category), false, copies);
}

bool ClearExitType(const std::vector<ExitDoorCopy>& copies) {
    return PickExitDoors(static_cast<int>(EvacuationType::None), true, copies);
}

}  // namespace

int EvacuationTypeOfCategory(int category) {
    switch (category) {
        case kCategoryRoomDoor:
            return static_cast<int>(EvacuationType::RoomDoor);
        case kCategorySafetyExit:
            return static_cast<int>(EvacuationType::SafetyExit);
        default:
            return static_cast<int>(EvacuationType::None);
    }
}

CEvacuationExitDlg::CEvacuationExitDlg(CWnd* parent) : CModelessDialog(IDD_EVACUATION_EXIT, parent) {
    OnClick(kSet, [this] {
        g_nExitAction = 0;
        Changed();
    });
    OnClick(kClear, [this] {
        g_nExitAction = 1;
        Changed();
    });
    OnClick(kHighlight, [this] {
        g_bHighlightExits = !g_bHighlightExits;
        Changed();
    });
    OnSelect(kCategory, [this] {
        // Brings the new choice into g_nExitCategory before the pass restarts and reads it.
        UpdateData();
        Changed();
    });
}

CEvacuationExitDlg::~CEvacuationExitDlg() {
    DestroyWindow();
}

// No selection, -1, falls back to 0; 2 is let through and has no evacuation type.
int CEvacuationExitDlg::GetExitCategory() const {
    return g_nExitCategory >= 0 && g_nExitCategory <= 2 ? g_nExitCategory : 0;
}

void CEvacuationExitDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Index(dx, kCategory, g_nExitCategory);
}

void CEvacuationExitDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    ShowAction();
}

void CEvacuationExitDlg::ShowAction() {
    SetCheck(kSet, g_nExitAction == 0);
    SetCheck(kClear, g_nExitAction == 1);
    SetCheck(kHighlight, g_bHighlightExits);
}

void CEvacuationExitDlg::Changed() {
    // Must be false before the Esc goes out: the command takes an Esc with the flag still true as
    // the user's own and ends.
    interrupted = false;
    ShowAction();
    SendCommandToExecute(L"\x1b");
}

void CEvacuationExitDlg::OnClose() {
    // With the flag set, the cancelled pick ends the command instead of restarting it.
    interrupted = true;
    if (!IsModeless()) return CModelessDialog::OnClose();
    CModelessDialog::CancelCommand();
}

void TEvacuationExit() {
    CEvacuationExitDlg dialog;
    if (!dialog.Create()) return;
    // Made once for all passes, and only after the dialog exists, so the early return above leaves
    // no copies behind.
    const std::vector<ExitDoorCopy> copies = g_nRefState ? StandInsForDoorsInBlocks() : std::vector<ExitDoorCopy>{};
    for (;;) {
        dialog.interrupted = true;
        const int category = dialog.GetExitCategory();
        HighlightExitDoors(category, g_bHighlightExits);
        const bool ended = dialog.GetExitAction() == 1 ? ClearExitType(copies) : SetExitType(category, copies);
        // Enter makes `ended` true, and the user's Esc leaves `interrupted` true. After Changed()
        // both are false, and the loop starts over with the new choices.
        if (ended || dialog.interrupted) {
            HighlightExitDoors(category, false);
            break;
        }
    }
    for (const ExitDoorCopy& copy : copies)
        acdbEntDel(copy.copy);
}
