// The two editors of the room-name list. Both are run with DoModal, and write the list on OK.
#pragma once

#include "module/rooms/room_names.h"
#include "package/widgets/dialog_bases.h"

inline constexpr int IDD_SPACE_NAME_CLASS = 6281;
inline constexpr int IDD_SPACE_NAME = 156;

// One tab for each of halls, rooms and toilets.
class CSpaceNameClassDlg : public CModelessDialog {
public:
    enum Control { kTabs = 5496, kPick = 5189 };
    static constexpr int kBoxes[] = {5499, 5361, 5360};  // by NameClass

    // With `hideParent`, the parent is hidden too while the user picks names in the drawing.
    CSpaceNameClassDlg(bool hideParent, CWnd* parent);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void PickNames();

    CWnd* hiddenParent_;
    NameClasses classes_;
};

// All names in one box. A name keeps its class, and a new one joins kClassOther.
class CSpaceNameDlg : public ZudCAcUiDialog {
public:
    enum Control { kNames = 1065 };

    explicit CSpaceNameDlg(CWnd* parent = nullptr) : ZudCAcUiDialog(IDD_SPACE_NAME, parent) {}

protected:
    void OnInitDialog() override;
    void OnOK() override;
};

// Fills a multi-line edit, and puts the caret after the last line.
void ShowLines(CEdit box, const std::vector<CString>& lines);

// Tells the user of a failed write; true when there was none.
bool ConfirmWritten(const FileResult& result);
