#include "module/openings/insert/opening_commands.h"

#include <algorithm>

#include "host/base/home.h"
#include "host/db/database.h"
#include "host/editor/selection.h"
#include "module/openings/insert/bay_window_dlg.h"
#include "module/openings/insert/commands.h"
#include "module/openings/insert/door_or_win_dlg.h"
#include "module/openings/insert/insertion_modes.h"
#include "module/openings/insert/kind_dlgs.h"
#include "module/openings/insert/rect_hole_dlg.h"
#include "module/openings/insert/style_libraries.h"
#include "package/services/scoped.h"
#include "package/topology/command_reactor.h"

namespace {

struct ModeEntry {
    InsertMode mode;
    bool (*run)();  // true to go on with the selected mode, false to end the command
};

constexpr ModeEntry kModeTable[] = {
    {kModeFree, InsertOpeningFree},
    {kModeAlongWall, InsertOpeningAlongWall},
    {kModeBetweenAxes, InsertOpeningBetweenAxes},
    {kModeEqualDivision, InsertOpeningEqualDivision},
    {kModePierDistance, InsertOpeningPierDistance},
    {kModeAxisDistance, InsertOpeningAxisDistance},
    {kModeArcAngle, InsertOpeningOnArcByAngle},
    {kModeCentred, InsertOpeningCentred},
    {kModeFillSegment, InsertOpeningFillSegment},
    {kModeUpper, InsertUpperOpening},
    {kModeInHole, InsertOpeningsInHole},
    {kModeReplace, ReplaceOpeningMode},
    {kModePickParams, PickReferenceOpening},
    {kModeDelete, DeleteOpenings},
};

// The dialog of the running insertion command; g_pOpeningDlg points to it.
std::unique_ptr<CInsertOpeningDlg> g_dialog;

bool RunMode(InsertMode mode) {
    const auto entry = std::ranges::find(kModeTable, mode, &ModeEntry::mode);
    return entry->run();
}

bool RunReferencePick() {
    g_bRefPickDone = true;
    const XPushAutoHide hidden(g_pOpeningDlg);
    return RunMode(kModePickParams);
}

// Takes the place of the dialog that is open, if any.
bool CreateOpeningDlg(OpeningDlgKind kind) {
    std::unique_ptr<CInsertOpeningDlg> dialog = NewOpeningDlg(kind);
    if (dialog && g_dialog) dialog->TakePlaceOf(*g_dialog);
    const OpeningDlgKind previous = std::exchange(g_nOpeningDlgKind, kind);
    if (!dialog || !dialog->Create()) {
        g_nOpeningDlgKind = previous;
        return false;
    }
    g_pOpeningDlg = dialog.get();
    g_dialog = std::move(dialog);
    if (g_pOpeningSidePanel) g_pOpeningSidePanel->OnDialogOpened(*g_dialog);
    return true;
}

void RememberValues() {
    g_dialog->UpdateData();
    g_dialog->SaveSettings();
}

// Closes the dialog however the command ends.
struct DialogCloser {
    ~DialogCloser() {
        if (g_pOpeningSidePanel) g_pOpeningSidePanel->OnCommandEnded();
        g_dialog.reset();
        g_bRefPickDone = true;
    }
};

// The preview of an opening loads its style blocks and layers into the drawing. When the command ends without
// having changed anything that is drawn, this takes them back, so that the command leaves no undo step.
class PreparationsTakenBack : AcDbDatabaseReactor {
public:
    PreparationsTakenBack() : database_(acdbCurDwg()) {
        if (database_) database_->addReactor(this);
    }
    ~PreparationsTakenBack() override {
        if (!database_) return;
        database_->removeReactor(this);
        if (!drawn_) database_->revertOpenGroup();
    }
    PreparationsTakenBack(const PreparationsTakenBack&) = delete;
    PreparationsTakenBack& operator=(const PreparationsTakenBack&) = delete;

private:
    void Note(const AcDbObject& object) {
        if (!AcDbEntity::cast(&object)) return;
        const TAcDbObjectPtr<AcDbBlockTableRecord> owner(object.ownerId());
        drawn_ = drawn_ || (owner && owner->isLayout());
    }
    void objectAppended(const AcDbObject& object) override { Note(object); }
    void objectModified(const AcDbObject& object, const AcDbObject&, const AcDbExtents&) override { Note(object); }
    void objectErased(const AcDbObject& object, bool) override { Note(object); }
    void goodbye(AcDbDatabase&) override { database_ = nullptr; }

    AcDbDatabase* database_;
    bool drawn_ = false;
};

// Choosing one of the `ending` modes ends the command.
void RunModes(const std::vector<InsertMode>& ending) {
    const PreparationsTakenBack unlessDrawn;
    const DialogCloser closer;
    for (bool again = true; again && g_dialog->IsWindowVisible();) {
        const InsertMode mode = CInsertOpeningDlg::GetModeId();
        again = std::ranges::count(ending, mode) == 0 && RunMode(mode);
        if (!g_bRefPickDone) again = RunReferencePick();
        OrmakCmdReactor::ResetAll();
    }
    RememberValues();
}

void RunOpeningDlgLoop(OpeningDlgKind kind) {
    if (CreateOpeningDlg(kind)) RunModes({kModeDelete});
}

}  // namespace

std::unique_ptr<CInsertOpeningDlg> NewOpeningDlg(OpeningDlgKind kind) {
    switch (kind) {
        case kDlgDoor:
            return std::make_unique<CDoorOrWinDlg>(OpeningKind::Door);
        case kDlgWindow:
            return std::make_unique<CDoorOrWinDlg>(OpeningKind::Window);
        case kDlgDoorWindow:
            return std::make_unique<CDoorWinDlg>();
        case kDlgTwoDoor:
            return std::make_unique<CTwoDoorDlg>();
        case kDlgArcWindow:
            return std::make_unique<CArcWindowDlg>();
        case kDlgBayWindow:
            return std::make_unique<CBayWindowDlg>();
        case kDlgHole:
            return std::make_unique<CRectHoleDlg>();
        case kDlgGroup:
            return std::make_unique<CGroupOpeningDlg>();
    }
    return nullptr;
}

std::optional<OpeningDlgKind> DialogKindOf(OpeningKind kind) {
    switch (kind) {
        case OpeningKind::Door:
            return kDlgDoor;
        case OpeningKind::Window:
            return kDlgWindow;
        case OpeningKind::Hole:
            return kDlgHole;
        case OpeningKind::ArcWindow:
            return kDlgArcWindow;
        case OpeningKind::BayWindow:
            return kDlgBayWindow;
        case OpeningKind::DoorWindow:
            return kDlgDoorWindow;
        case OpeningKind::TwoLeafDoor:
            return kDlgTwoDoor;
        case OpeningKind::Group:
            return kDlgGroup;
        default:
            return std::nullopt;
    }
}

bool SwitchOpeningDlg(OpeningDlgKind kind) {
    const TPushValue switching(g_bSwitchingOpeningDlg, true);
    RememberValues();
    if (CreateOpeningDlg(kind)) return true;
    g_dialog->UpdateData(false);  // presses its own kind's button again
    return false;
}

void PickOpeningFromLibrary() {
    CString item = g_strLibraryItem;
    std::unique_ptr<AcDbEntity> picked;
    {
        const XPushAutoHide hidden(g_pOpeningDlg);
        picked = PickLibraryEntity(LibraryDir() + L"Opening.MBQ", item);
    }
    if (!picked) return;
    auto* opening = dynamic_cast<TDbOpening*>(picked.get());
    if (!opening) {
        MessageBox(L"请选择普通门窗或组合门窗!", L"Varnel软件");
        return;
    }
    g_strLibraryItem = item;
    opening->TransformData(AcGeMatrix3d::scaling(DocGetUnitFactor()));  // the library is in millimetres
    const OpeningDlgKind kind = DialogKindOf(opening->GetKind()).value_or(kDlgGroup);
    if (kind != g_nOpeningDlgKind && !SwitchOpeningDlg(kind)) return;
    g_pOpeningDlg->UpdateData();
    opening->SetSill(g_pOpeningDlg->GetSill());
    g_pOpeningDlg->SetFromOpening(*opening);
    g_pOpeningDlg->UpdateData(false);
}

void InsertOpenings() {
    if (CreateOpeningDlg(std::max(g_nOpeningDlgKind, kDlgDoor))) RunModes({});
}

void InsertBayOpenings() {
    RunOpeningDlgLoop(kDlgBayWindow);
}

void InsertHoles() {
    RunOpeningDlgLoop(kDlgHole);
}

void ReplaceOpenings() {
    const auto preselected = EntitiesOf<TDbOpening>(PickFirstSelection().Ids());
    const std::optional<OpeningDlgKind> kind =
        preselected.empty() ? std::nullopt : DialogKindOf(preselected.front()->GetKind());
    if (!CreateOpeningDlg(kind.value_or(g_nOpeningDlgKind))) return;
    if (!preselected.empty()) {
        g_dialog->SetFromOpening(*preselected.front());
        g_dialog->UpdateData(false);
    }
    g_dialog->SelectMode(kModeReplace);
    RunModes({kModeCentred, kModeDelete});
}
