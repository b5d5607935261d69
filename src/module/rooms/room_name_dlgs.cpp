/*
 * Lets the user edit the room-name list, either in one box for each tabbed class or in a single
 * box for all names. Both dialogs load the list through CSpaceFileOperator or its helpers, turn it
 * into lines of text, and on OK parse the boxes and write the whole list. A failed write is shown
 * to the user and leaves the dialog open.
 */
#include "module/rooms/room_name_dlgs.h"

#include "host/db/text.h"
#include "package/entities/annotation/text.h"
#include "package/entities/rooms/space.h"
#include "package/services/pick_sets.h"

namespace {

// Tries the three selectable types in turn; an id that opens as none of them gives an empty name,
// which PickNames leaves out.
CString NameShownBy(AcDbObjectId id) {
    if (const TAcDbObjectPtr<AcDbText> text(id); text) return text->textString;
    if (const TAcDbObjectPtr<TDbText> text(id); text) return text->GetText();
    if (const TAcDbObjectPtr<TDbSpace> room(id); room) return room->name;
    return {};
}

}  // namespace

void ShowLines(CEdit box, const std::vector<CString>& lines) {
    CString text = LinesToText(lines);
    box.SetWindowText(text);
    text.Remove(L'\r');
    box.SetSel(text.GetLength(), text.GetLength());
}

bool ConfirmWritten(const FileResult& result) {
    if (!result) AfxMessageBox(result.error, MB_ICONEXCLAMATION);
    return static_cast<bool>(result);
}

CSpaceNameClassDlg::CSpaceNameClassDlg(bool hideParent, CWnd* parent)
    : CModelessDialog(IDD_SPACE_NAME_CLASS, parent), hiddenParent_(hideParent ? parent : nullptr) {
    OnClick(kPick, [this] { PickNames(); });
}

void CSpaceNameClassDlg::OnInitDialog() {
    CModelessDialog::OnInitDialog();
    CSpaceFileOperator().Read(classes_);
    // Relies on kClassOther following the tabbed classes, whose values index both kBoxes and
    // classes_.
    for (int tab = 0; tab < kClassOther; ++tab)
        ShowLines(Item<CEdit>(kBoxes[tab]), classes_[tab]);
}

void CSpaceNameClassDlg::OnOK() {
    // Starts from the list as read, so names in kClassOther, which has no tab, are written back. A
    // box with no names leaves its class as it was.
    NameClasses edited = classes_;
    for (int tab = 0; tab < kClassOther; ++tab)
        if (const auto names = ParseLines(GetText(kBoxes[tab])); !names.empty()) edited[tab] = names;
    if (ConfirmWritten(CSpaceFileOperator().Write(edited))) EndDialog(IDOK);
}

void CSpaceNameClassDlg::PickNames() {
    // Both windows stay hidden until the function returns, by whichever path.
    const XPushAutoHide hideThis(this);
    const XPushAutoHide hideParent(hiddenParent_);
    acedSSSetFirst({});
    TPickEntSet picked;
    if (SelectEntities(L"\n请选择名称文字<返回>: ", picked, TRBList::Type(L"TEXT,KYV_TEXT,KYV_SPACE")) != RTNORM)
        return;

    const CEdit box = Item<CEdit>(kBoxes[Item<CTabCtrl>(kTabs).GetCurSel()]);
    // Picked names are added after those in the box, including edits not yet saved.
    std::vector<CString> names = ParseLines(box.GetWindowText().TrimRight());
    for (const AcDbObjectId id : picked)
        if (const CString name = NameShownBy(id); !name.IsEmpty()) names.push_back(name);
    ShowLines(box, names);
}

void CSpaceNameDlg::OnInitDialog() {
    ZudCAcUiDialog::OnInitDialog();
    SetText(kNames, LinesToText(LoadAllNames()));
}

void CSpaceNameDlg::OnOK() {
    const CSpaceFileOperator file;
    // The list is read again to find each name's class, because the single box does not show it.
    // If it cannot be read, nothing is written and the dialog closes.
    if (NameClasses current; file.Read(current)) {
        NameClasses edited;
        for (const CString& name : ParseLines(GetText(kNames)))
            edited[FindClassOfName(current, name)].push_back(name);
        if (!ConfirmWritten(file.Write(edited))) return;
    }
    EndDialog(IDOK);
}
