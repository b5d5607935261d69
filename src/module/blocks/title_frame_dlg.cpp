/*
 * Runs the dialog that chooses a title frame, shows it in a preview, and on OK draws it and lets
 * the user drag it into place. Most handlers follow one path: take the control into Choice(),
 * bring dependent controls and items into line, then redraw through UpdatePreview. The institute
 * sets, when there are any, supply title items and limit which controls can be used. OnOK checks
 * the fields and calls PlaceFrame, which draws into the drawing, gathers what was added and
 * transforms and drags it as one set. The settings are saved only after a frame has been placed.
 */
#include "module/blocks/title_frame_dlg.h"

#include <cmath>

#include "host/base/home.h"
#include "host/db/block_reference.h"
#include "host/editor/commands.h"
#include "host/editor/input.h"
#include "host/editor/paper_space.h"
#include "host/editor/prompts.h"
#include "host/editor/sysvars.h"
#include "module/app/coordinates.h"
#include "module/blocks/frame_sizes.h"
#include "module/openings/insert/style_libraries.h"
#include "package/library/library.h"
#include "package/services/config.h"
#include "package/services/layers.h"
#include "package/services/pick_sets.h"

namespace {

constexpr wchar_t kLibrary[] = L"Titleframe.MBQ";
constexpr int kSizeCount = 5;
constexpr wchar_t kScaleCharacters[] = L"1234567890.";
constexpr double kPreviewMargin = 1.0;

// True only for text made of digits and dots; empty text, a sign or a form such as "1:100" gives
// false.
bool IsPlainNumber(const CString& text) {
    if (text.IsEmpty()) return false;
    for (int i = 0; i < text.GetLength(); ++i)
        if (!CString(kScaleCharacters).Contains(CString(text[i]))) return false;
    return true;
}

// What is added to one space from its construction on.
class NewInSpace {
public:
    // Has to be constructed before anything is drawn, because it remembers the last entity of the
    // space at that moment.
    explicit NewInSpace(AcDbObjectId space) : space_(space), last_(acdbCurDwg()->lastEntity(space)) {}
    TPickEntSet Collect() const {
        std::vector<AcDbObjectId> added;
        // An entity is new when its id is greater than the remembered one. A space that was empty
        // gives a null id, and then everything in it is new.
        for (const AcDbObjectId id : acdbCurDwg()->entities(space_))
            if (last_.isNull() || last_ < id) added.push_back(id);
        return TPickEntSet(added);
    }

private:
    AcDbObjectId space_;
    AcDbObjectId last_;
};

}  // namespace

CDrawingFrameDlg::CDrawingFrameDlg() : ZudCAcUiDialog(IDD) {
    // Fills the switches as well, which the enabling methods read later.
    offices_ = LoadSpecialtyOffices(switches_);
    // The buttons share one handler; the radio exchange in it tells which one was chosen.
    for (const int id : kSizeButtons)
        OnClick(id, [this] { ChooseSize(); });
    OnClick({kLandscape, kPortrait}, [this] {
        UpdateData();
        ApplyOfficeToChoice();
        UpdatePreview();
    });
    OnSelect(kLengthened, [this] { ChooseLengthened(); });
    OnSelect(kCustom, [this] { ChooseCustom(); });
    for (const int id : {kLength, kWidth}) {
        const auto read = [this, id] {
            (id == kLength ? Choice().lengthText : Choice().widthText) = GetText(id);
            UpdatePreview();
        };
        // Typing goes straight into the choice and the preview. The size is checked only when the
        // field is left or on OK, so a half-typed number is not refused.
        OnChange(id, read);
        // A refused size is put back, which its change reads again.
        OnKillFocus(id, [this, id, read] {
            if (sizeFields_.Take(id)) read();
        });
    }
    OnClick(kStandardTitle, [this] { ToggleStandardTitle(); });
    OnClick(kLongTitle, [this] { ToggleLongTitle(); });
    OnClick(kCountersign, [this] {
        Choice().countersign = IsChecked(kCountersign);
        UpdateTitleEnables();
        // Must come after UpdateTitleEnables, which does not look at directFrame and could enable
        // controls that a ready-made frame keeps off.
        UpdateDirectFrameEnables();
        UpdatePreview();
    });
    OnClick(kRightAligned, [this] {
        Choice().rightAligned = IsChecked(kRightAligned);
        UpdatePreview();
    });
    OnClick(kAttachment, [this] {
        Choice().attachment = IsChecked(kAttachment);
        UpdateTitleEnables();
        UpdateDirectFrameEnables();
        UpdatePreview();
    });
    OnClick(kPickTitle, [this] { PickTitleItem(); });
    OnClick(kPickCountersign, [this] {
        PickFrameItem(Choice().countersignItem);
        UpdatePreview();
    });
    OnClick(kPickAttachment, [this] {
        PickFrameItem(Choice().attachmentItem);
        UpdatePreview();
    });
    OnClick(kPickFrame, [this] { PickFrameItem(); });
    OnClick(kDirectFrame, [this] { ToggleDirectFrame(); });
    OnClick(kPaperSpace, [this] {
        ApplyPaperSpace();
        UpdatePreview();
    });
    OnKillFocus(kScale, [this] { TakeScale(); });
    OnSelect(kScale, [this] {
        const int chosen = GetCurSel(kScale);
        // Takes the text from the list by index, because the edit part still holds the old text
        // while the selection change is being reported.
        if (chosen >= 0) ScaleText() = ComboBox(kScale).GetText(chosen);
    });
    OnSelect(kOffice, [this] { ChooseOffice(); });
}

CDrawingFrameDlg::~CDrawingFrameDlg() = default;

// The scale is not exchanged here, so code that restores the controls has to write it separately,
// as PickFrameItem does.
void CDrawingFrameDlg::DoDataExchange(CDataExchange& dx) {
    TitleFrameChoice& choice = Choice();
    // The radio exchange needs an int, so the orientation passes through a local and is stored
    // afterwards in both directions. Any value but 1 becomes landscape.
    int orientation = static_cast<int>(choice.orientation);
    DDX_Radio(dx, kSizeA0, choice.sizeIndex);
    DDX_Radio(dx, kLandscape, orientation);
    choice.orientation = orientation == 1 ? FrameOrientation::Portrait : FrameOrientation::Landscape;
    DDX_Text(dx, kLength, choice.lengthText);
    DDX_Text(dx, kWidth, choice.widthText);
    DDX_Check(dx, kStandardTitle, choice.standardTitle);
    DDX_Check(dx, kLongTitle, choice.longTitle);
    DDX_Check(dx, kCountersign, choice.countersign);
    DDX_Check(dx, kRightAligned, choice.rightAligned);
    DDX_Check(dx, kAttachment, choice.attachment);
    DDX_Check(dx, kPaperSpace, paperSpace_);
    DDX_Check(dx, kDirectFrame, choice.directFrame);
    DDX_Index(dx, kLengthened, settings_.pageIndex);
    DDX_Index(dx, kCustom, settings_.customIndex);
    DDX_Control(dx, kPreview, previewCtrl_);
    Show({kOfficeLabel, kOffice}, HasOffices());
}

void CDrawingFrameDlg::OnInitDialog() {
    bool iconFound = true;
    // SetIcon stands before the && so that every button is still tried after one has failed; the
    // message then appears once.
    for (const int id : kPickButtons)
        iconFound = Item<CButton>(id).SetIcon(kPickIcon) && iconFound;
    if (!iconFound) MessageBox(L"无法找到指定ICON文件。");
    previewDatabase_ = std::make_unique<AcDbDatabase>();
    // TILEMODE is 0 when a layout is current, so the dialog starts in the space the user is
    // working in.
    paperSpace_ = SysVarInt(L"TILEMODE") == 0;
    LoadFrameSettings(settings_);
    ComboBox(kCustom).SetItems(settings_.customSizes);
    if (HasOffices()) {
        std::vector<CString> names;
        for (const CSpecialtyOffice& set : offices_)
            names.push_back(set.name);
        ComboBox(kOffice).SetItems(names);
        // The office must be selected before ApplyOfficeToChoice, which finds the set through the
        // combo box.
        SetCurSel(kOffice, LoadOfficeChoice());
    }
    ApplyOfficeToChoice();
    ZudCAcUiDialog::OnInitDialog();  // writes the controls
    FillLengthenedList();
    // Reads the paper space check box, so it has to follow the base call that writes it; earlier,
    // it would replace paperSpace_ with an unset control.
    ApplyPaperSpace();
    UpdateTitleEnables();
    UpdateDirectFrameEnables();
    if (settings_.customIndex < 0) {
        SelectFramePage(Choice().sizeIndex, settings_.pageIndex);
    } else {
        // A saved custom size belongs to no page or size button, so both selections are cleared
        // and the saved length and width stay.
        SetCurSel(kLengthened, -1);
        CheckSizeRadio(false);
    }
    for (int i = 0; i < kSizeCount; ++i) {
        const TFrameGroup* group = FrameGroupAt(i);
        if (group) {
            SetText(kSizeButtons[i], group->name);
        } else {
            Enable(kSizeButtons[i], false);
            // Recorded as well as disabled, because UpdateDirectFrameEnables enables the buttons
            // again from this array.
            switches_.sizeAvailable[i] = false;
        }
    }
    UpdateDirectFrameEnables();
    UpdatePreview();
    // Comes last, when the length and width fields hold their starting text.
    sizeFields_.Remember();
}

CString CDrawingFrameDlg::SheetSizeFault(double size) const {
    const FrameMargins margins = GetFrameMargins(settings_.choice.sizeIndex);
    // One limit serves both length and width: the larger of the two margin sums. With binding 25,
    // right 5, top 5 and bottom 5 it is 30, so 30 is refused and 31 passes. An empty result means
    // no fault.
    const double across = std::max(margins.binding + margins.right, margins.top + margins.bottom);
    return size > across ? CString() : Format(L"图纸尺寸必须大于图框边距（%g）！", across);
}

// A scale that is no number, or none above 0, leaves the frame at its paper size; one too large is refused.
bool CDrawingFrameDlg::TakeScale() {
    const CString text = GetText(kScale);
    // The message text itself is the test, so it must match NumberFault's wording. Other faults
    // pass and are stored as typed.
    if (NumberFault(text, NumberRange::Any) == L"数值太大！") {
        RefuseField(*this, kScale, ScaleText(), L"数值太大！", L"插入图框");
        return false;
    }
    ScaleText() = text;
    return true;
}

// ---- Sizes

void CDrawingFrameDlg::ChooseSize() {
    // Brings the new size index in from the radio buttons, on which the steps below depend.
    UpdateData();
    SetCurSel(kCustom, -1);
    settings_.customIndex = -1;
    // A new size starts at its first page. The index must be reset before FillLengthenedList,
    // which selects by it.
    settings_.pageIndex = 0;
    SelectFramePage(Choice().sizeIndex, 0);
    FillLengthenedList();
    // The title and countersign items are looked up by size, so they are fetched again.
    ApplyOfficeToChoice();
    UpdatePreview();
}

void CDrawingFrameDlg::ChooseLengthened() {
    settings_.pageIndex = GetCurSel(kLengthened);
    SelectFramePage(Choice().sizeIndex, settings_.pageIndex);
    SetCurSel(kCustom, -1);
    settings_.customIndex = -1;
    // An earlier custom size may have cleared the button; a page belongs to a size again.
    CheckSizeRadio(true);
    UpdatePreview();
}

void CDrawingFrameDlg::ChooseCustom() {
    settings_.customIndex = GetCurSel(kCustom);
    // An entry that cannot be split leaves the length, the width and the other selections as they
    // are.
    if (!SplitCustom(settings_.customIndex)) return;
    SetCurSel(kLengthened, -1);
    CheckSizeRadio(false);
    WriteLengthAndWidth();
    UpdatePreview();
}

// "length*width"; false for an entry that starts with the star or has none.
bool CDrawingFrameDlg::SplitCustom(int index) {
    if (index < 0 || index >= ComboBox(kCustom).GetCount()) return false;
    const CString entry = ComboBox(kCustom).GetText(index);
    const int star = entry.Find(L'*');
    if (star <= 0) return false;
    // For "841*1189" the star is at 3, which gives the length "841" and the width "1189".
    Choice().lengthText = entry.Left(star);
    Choice().widthText = entry.Mid(star + 1);
    return true;
}

void CDrawingFrameDlg::SelectFramePage(int sizeIndex, int pageIndex) {
    const TFrameGroup* group = sizeIndex < kSizeCount ? FrameGroupAt(sizeIndex) : nullptr;
    // Without a group or a valid page, such as -1 for no selection, the present length and width
    // are kept.
    if (!group || pageIndex < 0 || pageIndex >= static_cast<int>(group->pages.size())) return;
    Choice().lengthText = group->pages[pageIndex].lengthText;
    Choice().widthText = group->pages[pageIndex].widthText;
    WriteLengthAndWidth();
}

void CDrawingFrameDlg::FillLengthenedList() {
    std::vector<CString> names;
    // A size without a group empties the list instead of leaving the pages of the previous size.
    if (const TFrameGroup* group = FrameGroupAt(Choice().sizeIndex))
        for (const TFramePage& page : group->pages)
            names.push_back(page.name);
    ComboBox(kLengthened).SetItems(names);
    SetCurSel(kLengthened, settings_.pageIndex);
}

void CDrawingFrameDlg::CheckSizeRadio(bool checked) {
    // An index outside the buttons, as when no size is selected, changes nothing.
    if (Choice().sizeIndex >= 0 && Choice().sizeIndex < kSizeCount) SetCheck(kSizeButtons[Choice().sizeIndex], checked);
}

// Setting an edit's text raises its change, which reads it back: the same text.
void CDrawingFrameDlg::WriteLengthAndWidth() {
    // Local copies, because each SetText runs the change handler, which stores the field's text
    // into Choice() and redraws before the next line runs.
    const CString length = Choice().lengthText;
    const CString width = Choice().widthText;
    SetText(kLength, length);
    SetText(kWidth, width);
    Choice().lengthText = length;
    Choice().widthText = width;
    sizeFields_.Remember();
}

// ---- Bars and items

void CDrawingFrameDlg::ToggleStandardTitle() {
    Choice().standardTitle = IsChecked(kStandardTitle);
    if (Choice().standardTitle) {
        // The two title bars exclude each other, though both may be off. The check box is cleared
        // along with the value so that the next exchange does not bring it back.
        Choice().longTitle = false;
        SetCheck(kLongTitle, false);
    }
    UpdateTitleEnables();
    UpdatePreview();
}

void CDrawingFrameDlg::ToggleLongTitle() {
    Choice().longTitle = IsChecked(kLongTitle);
    if (Choice().longTitle) {
        Choice().standardTitle = false;
        SetCheck(kStandardTitle, false);
        // Looks the item up again now that the long title is on: a set without one for this size
        // and orientation is reported only in that state.
        ApplyOfficeToChoice();
    }
    UpdateTitleEnables();
    UpdatePreview();
}

void CDrawingFrameDlg::PickTitleItem() {
    Choice().standardTitle = IsChecked(kStandardTitle);
    // The standard title goes first; otherwise the pick changes the long title's item.
    // UpdateTitleEnables enables the button only when one of them is on.
    PickFrameItem(Choice().standardTitle ? Choice().standardTitleItem : Choice().longTitleItem);
    UpdatePreview();
}

void CDrawingFrameDlg::PickFrameItem() {
    PickFrameItem(Choice().frameItem);
    // Runs after a cancelled pick too and then measures the item that was kept.
    MeasureFrameItem();
    UpdatePreview();
}

void CDrawingFrameDlg::MeasureFrameItem() {
    if (const auto size = GetItemSize(Choice().frameItem, *previewDatabase_)) {
        // Rounded to whole units, so 420.4 becomes "420". When the item yields no size, the old
        // texts are written back below.
        Choice().lengthText = Format(L"%.0f", size->first);
        Choice().widthText = Format(L"%.0f", size->second);
    }
    WriteLengthAndWidth();
}

// The library browser; a pick that yields nothing keeps the item.
bool CDrawingFrameDlg::PickFrameItem(CString& item) {
    // The dialog gives way to the editor while the browser runs, and CompleteEditorCommand brings
    // it back whether or not something was picked.
    BeginEditorCommand();
    const bool picked = PickLibraryItem(LibraryDir() + kLibrary, true, item);
    CompleteEditorCommand();
    if (!picked) {
        UpdateData(false);
        SetText(kScale, ScaleText());
        sizeFields_.Remember();
    }
    return picked;
}

void CDrawingFrameDlg::ToggleDirectFrame() {
    Choice().directFrame = IsChecked(kDirectFrame);
    UpdateDirectFrameEnables();
    if (Choice().directFrame) {
        MeasureFrameItem();
    } else {
        // Without the ready-made frame the size comes from the custom entry again if one is chosen
        // and can be split, else from the selected page.
        if (settings_.customIndex >= 0 && SplitCustom(settings_.customIndex))
            SetCurSel(kLengthened, -1);
        else
            SelectFramePage(Choice().sizeIndex, GetCurSel(kLengthened));
        WriteLengthAndWidth();
    }
    UpdatePreview();
}

// ---- Institute sets

const CSpecialtyOffice* CDrawingFrameDlg::SelectedOffice() const {
    const int chosen = GetCurSel(kOffice);
    if (!HasOffices() || chosen < 0) return nullptr;
    // Matched by name, ignoring case, and the first match wins. The pointer goes into offices_ and
    // holds only while that list is unchanged.
    const CString name = ComboBox(kOffice).GetText(chosen);
    for (const CSpecialtyOffice& set : offices_)
        if (set.name.EqualsNoCase(name)) return &set;
    return nullptr;
}

bool CDrawingFrameDlg::SetLongTitleFromOffice() {
    const CSpecialtyOffice* set = SelectedOffice();
    if (!set) return false;
    // Set before the lookup so that it is right on every return below; ChooseOffice and
    // UpdateDirectFrameEnables read it.
    portraitAllowed_ = set->HasHorizontalLongTitle();
    const int orientation = static_cast<int>(Choice().orientation);
    const CString name = set->FindLongTitle(orientation, Choice().sizeIndex);
    if (!name.IsEmpty()) {
        Choice().longTitleItem = InstituteItem(set->longTitleLibrary, name);
        return true;
    }
    // A missing item matters only while the long title is in use. The item set before is kept
    // either way.
    if (!Choice().longTitle) return true;
    // Portrait in a set that does not allow it gets no message, as ChooseOffice then turns the
    // frame to landscape and looks again.
    if (!(orientation == 1 && !portraitAllowed_)) MessageBox(L"请选择正确的通长标题栏");
    return false;
}

bool CDrawingFrameDlg::SetCountersignFromOffice() {
    const CSpecialtyOffice* set = SelectedOffice();
    if (!set) return false;
    const CString name = set->FindTicketTitle(static_cast<int>(Choice().orientation), Choice().sizeIndex);
    // A set without a countersign block for this size keeps the item chosen before, without a
    // message.
    if (!name.IsEmpty()) Choice().countersignItem = InstituteItem(set->longTitleLibrary, name);
    return true;
}

// The institute file's switches and the set's items into what the frame is built from. The switches hold also for
// a file that lists no set.
void CDrawingFrameDlg::ApplyOfficeToChoice() {
    Choice().countersignAllowed = switches_.countersignAllowed;
    Choice().attachmentAllowed = switches_.attachmentAllowed;
    Choice().borderLine = switches_.borderLine;
    Choice().lineWidths = switches_.lineWidths;
    if (!HasOffices()) return;
    SetLongTitleFromOffice();
    SetCountersignFromOffice();
    // Cleared first, so that a set without centering marks does not keep those of the set chosen
    // before.
    Choice().marks.reset();
    if (const CSpecialtyOffice* set = SelectedOffice(); set && set->hasCenteringMarks) {
        const auto item = [&](const CString& block) {
            // An absent mark stays empty instead of becoming a library item without a block name.
            return block.IsEmpty() ? CString() : InstituteItem(set->markLibrary, block);
        };
        Choice().marks =
            CenteringMarks{item(set->topBottomMark), item(set->leftMark), item(set->rightMark), set->markStyle};
    }
}

void CDrawingFrameDlg::ChooseOffice() {
    UpdateData();
    // Saved at once, so the office is remembered even if the dialog is cancelled.
    SaveOfficeChoice(GetCurSel(kOffice));
    ApplyOfficeToChoice();
    Enable(kPortrait, portraitAllowed_ && !Choice().directFrame);
    // The new set may not allow the portrait frame that is selected. It is turned to landscape,
    // the controls are written, and the long title is looked up again, since ApplyOfficeToChoice
    // had searched for portrait.
    if (!portraitAllowed_ && Choice().orientation == FrameOrientation::Portrait) {
        Choice().orientation = FrameOrientation::Landscape;
        UpdateData(false);
        sizeFields_.Remember();
        SetLongTitleFromOffice();
    }
    UpdateTitleEnables();
    UpdateDirectFrameEnables();
    UpdatePreview();
}

// ---- Space and scale

void CDrawingFrameDlg::ApplyPaperSpace() {
    // The switch takes effect in the drawing at once and not only on OK, so the user sees the
    // space the frame will go into.
    paperSpace_ = IsChecked(kPaperSpace);
    SetText(kScale, ScaleText());
    SelectScaleEntry();
    if (!paperSpace_) {
        // A new drawing holds no TILEMODE of its own yet; writing the value it already has would mark it changed.
        if (SysVarInt(L"TILEMODE") != 1) acedSetVar(L"TILEMODE", 1);
        return;
    }
    acedSetVar(L"TILEMODE", 0);
    // In a layout, CVPORT is 1 when paper space itself is active. Any other value means work
    // inside a viewport, which PSPACE leaves; that command needs a layout, so TILEMODE is checked
    // again first.
    if (SysVarInt(L"CVPORT") != 1) {
        if (SysVarInt(L"TILEMODE") != 0) acedSetVar(L"TILEMODE", 0);
        acedCommandS(L"PSPACE");
    }
}

void CDrawingFrameDlg::SelectScaleEntry() {
    const CString text = ScaleText();
    if (!IsPlainNumber(text)) return;
    CComboBox scales = ComboBox(kScale);
    // Compared as numbers, so "100.0" selects the entry "100". If none matches, the text already
    // written stays in the field.
    for (int i = 0; i < scales.GetCount(); ++i)
        if (std::abs(scales.GetText(i).ToDouble() - text.ToDouble()) < KyvGeLib::g_fZero) {
            scales.SetCurSel(i);
            return;
        }
}

// ---- Enables

void CDrawingFrameDlg::UpdateTitleEnables() {
    // Where directFrame may be on, the callers follow this with UpdateDirectFrameEnables. The two
    // title toggles call it alone, as their check boxes are disabled for a ready-made frame.
    const TitleFrameChoice& choice = Choice();
    if (!HasOffices()) {
        Enable({kAttachment, kRightAligned}, choice.longTitle);
        Enable(kPickAttachment, choice.longTitle && choice.attachment);
    } else {
        Enable(kAttachment, switches_.attachmentAllowed && choice.longTitle);
        Enable(kPickAttachment, switches_.attachmentAllowed && choice.longTitle && choice.attachment);
        Enable(kRightAligned, false);
    }
    Enable(kPickTitle, choice.standardTitle || choice.longTitle);
}

void CDrawingFrameDlg::UpdateDirectFrameEnables() {
    const TitleFrameChoice& choice = Choice();
    const bool direct = choice.directFrame;
    for (int i = 0; i < kSizeCount; ++i)
        Enable(kSizeButtons[i], !direct && switches_.sizeAvailable[i]);
    Enable(kLandscape, !direct);
    // Read-only instead of disabled, so the measured size of the ready-made frame stays legible.
    Item<CEdit>(kLength).SetReadOnly(direct);
    Item<CEdit>(kWidth).SetReadOnly(direct);
    Enable({kLengthened, kCustom, kLongTitle}, !direct);
    Enable(kPickFrame, direct);
    if (!HasOffices()) {
        Enable({kPortrait, kStandardTitle, kCountersign}, !direct);
        Enable({kAttachment, kRightAligned}, !direct && choice.longTitle);
        Enable(kPickAttachment, !direct && choice.longTitle && choice.attachment);
        Enable(kPickCountersign, !direct && choice.countersign);
    } else {
        // With institute sets, a control needs the permission of the set or the switches as well
        // as a drawn frame.
        Enable(kPortrait, portraitAllowed_ && !direct);
        Enable(kStandardTitle, false);
        Enable(kCountersign, switches_.countersignAllowed && !direct);
        Enable(kPickCountersign, switches_.countersignAllowed && !direct && choice.countersign);
        Enable(kAttachment, switches_.attachmentAllowed && !direct);
        Enable(kPickAttachment, switches_.attachmentAllowed && !direct && choice.attachment);
        Enable(kRightAligned, false);
    }
    Enable(kPickTitle, !direct && (choice.standardTitle || choice.longTitle));
}

// ---- Preview

void CDrawingFrameDlg::UpdatePreview() {
    // A field's change can ask for a preview before OnInitDialog has made the database.
    if (!previewDatabase_) return;
    // The view is emptied before the block it may be showing is erased.
    previewCtrl_.clearAll();
    // Each redraw replaces the previous block, so they do not pile up in the preview database. On
    // the first call the id is null and there is nothing to erase.
    if (TAcDbObjectPtr<AcDbBlockTableRecord> old(previewBlock_, AcDb::kForWrite); old) old->erase();
    // "*U" asks for an anonymous block, which gets a unique name by itself.
    previewBlock_ = previewDatabase_->addBlock(L"*U");
    if (previewBlock_.isNull()) return;
    if (Choice().directFrame) {
        const AcDbObjectId frame = LoadDwbBlock(Choice().frameItem, *previewDatabase_);
        // With no frame to show, the preview stays empty, as it was cleared above.
        if (frame.isNull()) return;
        auto reference = std::make_unique<AcDbBlockReference>(AcGePoint3d(), frame);
        // The layer is set up in the preview database, because an entity can only use a layer of
        // its own database.
        reference->setLayer(InitLayer(LAY_BORDER, previewDatabase_.get()));
        previewDatabase_->append(std::move(reference), previewBlock_);
    } else {
        DrawFrameOutline(*previewDatabase_, previewBlock_, Choice(), {}, true);
    }
    previewCtrl_.SetMargin(kPreviewMargin + 0.1);
    // This reference is never appended to a database; it only presents the finished block to the
    // control.
    const AcDbBlockReference shown({}, previewBlock_);
    previewCtrl_.ShowEntity(shown);
}

// ---- 插入

void CDrawingFrameDlg::OnOK() {
    // A ready-made frame brings its own size.
    if ((!Choice().directFrame && !sizeFields_.TakeAll()) || !UpdateData() || !TakeScale()) return;
    BeginEditorCommand();
    preview_ = false;
    const bool placed = PlaceFrame();
    preview_ = true;
    // A cancelled or empty placement returns to the dialog with its choices intact, and nothing is
    // saved.
    if (!placed) {
        CompleteEditorCommand();
        return;
    }
    SaveFrameSettings(settings_);
    EndDialog(IDOK);
}

bool CDrawingFrameDlg::PlaceFrame() {
    AcDbDatabase& drawing = *acdbCurDwg();
    // The frame is first drawn at the pointer, so the drag starts where the user is.
    const AcGePoint3d pointer = PointerPosition();
    const AcGePoint3d base(pointer.x, pointer.y, 0);
    // On paper, the sheet of the layout that is current, which need not be the first.
    const AcDbObjectId sheet = CurrentPaperBlock();
    const AcDbObjectId space = paperSpace_ ? (sheet ? sheet : drawing.paperSpaceId()) : drawing.modelSpaceId();
    // Both trackers must exist before the first entity is drawn. There are two because the current
    // space can differ from the space chosen for the outline.
    const NewInSpace added(CurrentSpaceId());
    const NewInSpace outlines(space);
    if (Choice().directFrame) {
        InsertDirectFrame(Choice(), base);
    } else {
        DrawFrameOutline(drawing, space, Choice(), base, false);
        InsertFrameBlocks(Choice(), base);
    }
    std::vector<AcDbObjectId> ids;
    for (const AcDbObjectId id : outlines.Collect())
        ids.push_back(id);
    // If the two spaces are the same, the second collection would list every entity twice.
    if (space != CurrentSpaceId())
        for (const AcDbObjectId id : added.Collect())
            ids.push_back(id);
    const TPickEntSet frame(ids);
    if (frame.empty()) return false;

    // Turned to the UCS and scaled about the lower left corner; the ratio is of paper to drawing units, and paper space
    // is in millimetres in either unit.
    const AcDbExtents box = GetExtend(frame);
    // The lower left corner is the fixed point of the rotation and the scaling, so it can still
    // serve as the drag's base point afterwards.
    const AcGePoint3d corner(box.minPoint().x, box.minPoint().y, 0);
    AcGeMatrix3d place = AcGeMatrix3d::rotation(UcsAngleToWcs(0), AcGeVector3d::kZAxis, corner);
    // For a scale of 100 and a unit factor of 0.001 the frame is scaled by 0.1 in model space and
    // by 100 on paper.
    const double scale = ScaleText().ToDouble() * (paperSpace_ ? 1 : DocGetUnitFactor());
    // A scale of 0 or less leaves the rotation alone, so the frame keeps its paper size.
    if (ScaleText().ToDouble() > KyvGeLib::g_fZero) place = AcGeMatrix3d::scaling(scale, corner) * place;
    TransformEntities(frame, place);

    int status = RTNORM;
    if (paperSpace_) {
        // Makes Z a valid answer to the drag's prompt, which then returns RTKWORD.
        acedInitGet(0, L"Z");
        status = KyvExport::DragPickSet(frame, corner, L"\n请点取插入位置或 [原点(Z)]<返回>:");
        // The corner is moved to the origin of the UCS instead of to a picked point.
        if (status == RTKWORD && acedGetInput() == L"Z")
            TransformEntities(frame, AcGeMatrix3d::translation(UcsToWcs({}) - corner));
    } else {
        status = KyvExport::DragPickSet(frame, corner);
    }
    // The keyword has already placed the frame, so it counts as success like a picked point.
    if (status == RTNORM || status == RTKWORD) return true;
    // Any other answer removes all that was drawn, so that another try from the dialog does not
    // leave a second frame behind.
    EraseEntities(frame);
    return false;
}

void TTitleFrame() {
    CDrawingFrameDlg dialog;
    // The result is not needed, as OnOK has placed the frame and saved the settings before the
    // dialog closes.
    dialog.DoModal();
}
