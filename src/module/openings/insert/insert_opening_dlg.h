// The base of the opening dialogs, which is also the factory of openings. It runs modeless beside an insertion command,
// or modal as the editor of one opening.
//
// A kind's dialog is a template (OpeningTemplate in "module/res/opening_layout.h"), a constructor that describes its
// sizes, lengths, styles and replaceable parameters, and a row in NewOpeningDlg ("opening_commands.cpp"). The base then
// fills, exchanges, checks, remembers, reads and writes all of them. Anything else goes into the "kind values" hooks.
#pragma once

#include <deque>

#include "module/openings/insert/opening_ids.h"
#include "package/entities/openings/opening.h"
#include "package/services/config.h"
#include "package/services/user_settings.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

class TDbWall;
class CInsertOpeningDlg;

// The open dialog. A kind or mode button replaces it while a prompt waits: never keep it across a prompt or a drag.
inline CInsertOpeningDlg* g_pOpeningDlg = nullptr;
inline OpeningDlgKind g_nOpeningDlgKind = kDlgDoor;
inline bool g_bSwitchingOpeningDlg = false;
inline bool g_bRefPickDone = true;  // false while the user's wish to pick a reference opening is waiting
inline int g_nInsertModeIndex = 0;  // in kInsertModes
inline bool g_bOneSideWidthChange = false;
inline CString g_strInsertDistance = L"300";
inline CString g_strLibraryItem;  // last chosen with "标准构件库"

// A line of the replace mode's list: the control that holds the value, and whether the value is to be replaced.
struct XOpeningParam {
    int controlId;
    CString heading;
    bool checked = true;
};

// A size that a combo offers and starts with.
struct OpeningSize {
    double initial;
    std::vector<int> offered;
};

// A further length of the record, shown in a combo. It must be positive and no more than the width or the height.
struct OpeningLength {
    int controlId;
    const wchar_t* setting;
    double TOpeningData::*field;
    int limitId;  // kWidth or kHeight
    OpeningSize size;
    double value = size.initial;
};

// A library style, shown in a canvas whose click opens the library.
struct OpeningStyle {
    int controlId;
    const wchar_t* setting;
    AcDbObjectId TOpeningData::*field;  // style2d or style3d
    const wchar_t* library;             // kSolidStyleLibrary, or one of plan styles
    CString item;
    CGsPreviewCtrl preview{};
};
inline constexpr wchar_t kSolidStyleLibrary[] = L"WDLib3D.MBQ";

// In place of the dialog's own width and sill, for an opening above another.
struct GivenOpeningSize {
    double width;
    double sill;
};

enum class ReplaceResult { Refused, Written, Cancelled };

class CInsertOpeningDlg : public CModelessDialog, public OpeningControls {
public:
    ~CInsertOpeningDlg() override;

    // ---- Values, as of the last UpdateData. Lengths are in drawing units; the members hold millimetres, the controls
    // show them in the drawing's unit.

    OpeningKind GetOpeningKind() const { return kind_; }
    double GetWidth() const { return width_ * DocGetUnitFactor(); }
    void SetWidth(double width) { width_ = width / DocGetUnitFactor(); }
    double GetHeight() const { return height_ * DocGetUnitFactor(); }
    void SetHeight(double height) { height_ = height / DocGetUnitFactor(); }
    double GetSill() const { return sill_ * DocGetUnitFactor(); }
    void SetSill(double sill) { sill_ = sill / DocGetUnitFactor(); }
    void SetLabel(const CString& label) { label_ = label; }
    bool IsAutoLabel() const;
    const CString& GetSubKind() const { return subKind_; }
    // How many stand side by side; at least 1.
    int GetCount() const;
    static double GetDistance() { return g_strInsertDistance.ToDouble() * DocGetUnitFactor(); }

    // ---- Use

    static InsertMode GetModeId() { return kInsertModes[g_nInsertModeIndex]; }
    // Presses the mode's button and enables what the mode needs. It does not end the waiting prompt.
    void SelectMode(InsertMode mode);
    bool IsEditorUse() const { return !IsModeless(); }
    // False in editor use.
    bool IsReplaceMode() const { return IsModeless() && GetModeId() == kModeReplace; }
    // Whether ApplyParamsToOpening writes that control's value: always in editor use, else when its line is ticked.
    bool Applies(int controlId) const;

    // ---- Making and changing openings

    // With the dialog's values, in no database.
    virtual std::unique_ptr<TDbOpening> NewOpening();
    // Reads the controls and writes all values, the sub-kind, the layers and the label into a new opening.
    void ApplyToOpening(TDbOpening& opening, bool withStyles);
    // Writes the values that apply into an existing opening, open for write. False when it cannot take them.
    bool ApplyParamsToOpening(TDbOpening& opening);
    // Files GetCount() openings at the point, or one of the given size. The id of the last one; null when none fitted.
    // A row follows the wall in the sense that is nearer to `onwards`.
    AcDbObjectId InsertIntoWall(const TDbWall& wall, const AcGePoint3d& point,
                                std::optional<GivenOpeningSize> given = std::nullopt,
                                const AcGeVector3d& onwards = {1, 0, 0});
    // ApplyParamsToOpening for a drawn opening, which moves to where its new width fits. The editor may ask for a side.
    ReplaceResult ReplaceInOpening(AcDbObjectId id);

    // ---- Taking values from an opening

    // Into the members: show them with UpdateData(false). A label that the rules give becomes "自动编号".
    void SetFromOpening(const TDbOpening& opening);
    // Into the members and the controls, with the opening's own label.
    void PickParamsFromOpening(const TDbOpening& opening);

    // ---- Labels

    // The label for an opening that has its other values: the typed one, or the automatic one.
    CString UpdateAutoLabel(const TDbOpening& opening);
    // A change of the sizes, lengths, styles or sub-kind is noticed without this.
    void MarkLabelStale() { labelledValues_.Empty(); }
    void FillLabelCombo();

    // The plan style's picture shows the hinge where the dragged opening has it.
    void ShowHingeSide(OpeningSide side);

    // ---- Remembered values

    void LoadSettings();
    void SaveSettings();

    // ---- What the hole dialog adds

    virtual bool IsRectHole() const { return true; }
    // A new hole has been given its wall.
    virtual void CheckAgainstWall(TDbOpening& /*hole*/) {}
    // The mode makes rectangular holes only.
    virtual void LockRectShape(bool /*lock*/) {}
    // Around an edit, which is not to change what the next insertion offers.
    virtual void SaveDefaults() {}
    virtual void RestoreDefaults() {}
    // Shows params_ in the list.
    virtual void RefillParamList();

protected:
    // `regSubKey` names the kind's section of the settings, such as L"Door".
    CInsertOpeningDlg(int templateId, OpeningKind kind, const wchar_t* regSubKey, CWnd* parent);

    // ---- For the constructor, which may also change params_

    void SetSizes(OpeningSize width, OpeningSize height, OpeningSize sill);
    void AddLength(OpeningLength length);
    void AddStyle(OpeningStyle style);

    // ---- Kind values: whatever the description above does not cover. All run before the label is made.

    virtual void WriteKindValues(TDbOpening& /*opening*/) {}
    // For ApplyParamsToOpening; ask Applies. False refuses the change.
    virtual bool ReplaceKindValues(TDbOpening& opening);
    virtual void ReadKindValues(const TDbOpening& /*opening*/) {}
    virtual void LoadKindSettings(const TRegProperty& /*settings*/) {}
    virtual void SaveKindSettings(const TRegProperty& /*settings*/) {}
    // Takes the ticks of the list into params_.
    virtual void StoreParamCheck();

    // An override calls these first. Only the door dialog leaves the button of kModeInHole enabled.
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;
    void OnClose() override;

    void FillNumbers(int comboId, const std::vector<int>& numbers);
    // Offers lengths given in millimetres, shown in the drawing's unit.
    void FillLengths(int comboId, const std::vector<int>& millimetres);
    // A length kept in millimetres, shown as whole millimetres in the drawing's unit; a text that is none reads as 0.
    void ExchangeLength(CDataExchange& dx, int id, double& value);
    // False after refusing a number beyond the bound of every field, with `old` back in the field.
    bool TakesLength(int id, const CString& text, const CString& old);

    std::vector<XOpeningParam> params_;  // at first label, width, height and sill
    CString subKind_;
    CString count_ = L"1";

private:
    void ExchangeValues(CDataExchange& dx);
    // The width or the height, in millimetres, that the length may not exceed.
    double LimitOf(const OpeningLength& length) const;
    void EnableForMode();
    void ApplyLabelSelection();
    void OnLabelTable();
    void OnPickStyle(OpeningStyle& style);
    void LoadStyleBlocks(TDbOpening& opening, bool onlyApplying);
    void ChangeKind(TDbOpening& opening) const;
    bool SetInsertPoint(TDbOpening& opening, const AcGePoint3d& point);
    AcDbObjectId InsertRow(const TDbWall& wall, const TDbOpening& model, int count, const AcGeVector3d& onwards);
    TRegProperty Settings() const;

    OpeningKind kind_;
    const wchar_t* regSubKey_;
    double width_ = 1000;
    double height_ = 1000;
    double sill_ = 0;
    CString label_;
    std::array<std::vector<int>, 3> offeredSizes_;
    std::vector<OpeningLength> lengths_;
    std::deque<OpeningStyle> styles_;  // attached previews must not move
    CString autoLabel_;
    CString labelledValues_;  // those that autoLabel_ was made for
};

// Applies an editor to a drawn opening and, with `ask`, offers to change the others that bear its label.
ReplaceResult ApplyOpeningEdit(CInsertOpeningDlg& dialog, AcDbObjectId id, bool ask);
// True for a round hole.
bool IsHoleTypeMarked(const TDbOpening& opening);

// A panel that stands beside the opening dialogs and outlives them: the favourites.
class OpeningSidePanel {
public:
    virtual ~OpeningSidePanel() = default;
    virtual void OnDialogOpened(CInsertOpeningDlg& dialog) = 0;  // in insertion use, also after a change of kind
    virtual void OnButton(CInsertOpeningDlg& dialog) = 0;        // "收藏"
    virtual void OnDialogClosed() = 0;                           // by its close box
    virtual void OnCommandEnded() = 0;                           // an insertion command or an edit
};
// Not owned. Without one the button "收藏" is disabled.
inline OpeningSidePanel* g_pOpeningSidePanel = nullptr;
