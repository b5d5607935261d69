// Modal choosers of files, folders and colours. Each answers nothing when cancelled.
#pragma once

#include <optional>
#include <vector>

#include "host/db/color.h"
#include "host/ui/controls.h"

struct FileRequest {
    CString title{};
    // Pairs of name and patterns: L"文本(*.txt)|*.txt|全部|*.*||". A *.dwg pattern lists the DXF drawings instead.
    CString filter{};
    // A folder, a file name or both. Without a folder the chooser opens where the user last chose a file.
    CString initialPath{};
    // Added to a name without one when saving; "txt", ".txt" and "*.txt" mean the same.
    CString defaultExtension{};
};

// The paths are absolute. Saving asks before it overwrites.
std::optional<CString> ChooseFileToOpen(const FileRequest& request);
std::optional<CString> ChooseFileToSave(const FileRequest& request);
// Several files that exist, in the order chosen; none when cancelled.
std::vector<CString> ChooseFilesToOpen(const FileRequest& request);
// An existing folder, as an absolute path; it starts in `initialFolder` where that exists.
std::optional<CString> ChooseFolder(const CString& title, const CString& initialFolder = {});

// Chooses a colour index, 1 to 255, and with `allowByLayer` also 0 (by block) and 256 (by layer).
// False, and no change, when cancelled. Its edit 100 holds the index.
bool acedSetColorDialog(int& colorIndex, bool allowByLayer = true);

// Chooses an index on one page, or red, green and blue on the other. With `allowByLayer` also by layer and by block.
// False, and no change, when cancelled. Its edit 100 holds the index; 110, 111 and 112 hold red, green and blue.
bool acedSetTrueColorDialog(AcCmColor& color, bool allowByLayer = true);

// A ui::DropList of colours: "ByLayer", "ByBlock", the seven named ones, others as they are used (a true colour as
// "255,128,0"), and an entry that opens the true-colour chooser. The dialog's OnSelect runs once the colour is settled.
class CAcUiTrueColorComboBox : public CComboBox {
public:
    AcCmColor GetColor() const { return color_; }
    void SetColor(const AcCmColor& color);
    // For a true colour, the nearest index.
    int GetCurrentColorIndex() const { return color_.colorIndex(); }
    void SetCurrentColorIndex(int colorIndex) { SetColor(AcCmColor(colorIndex)); }
    // Offers neither from now on; a colour that was one of them becomes colour 7.
    void RemoveByLayerAndByBlock();

protected:
    void OnAttach() override;

    bool offersByLayer_ = true;
    bool offersTrueColors_ = true;

private:
    void TakeSelection();

    AcCmColor color_{AcCmColor::kByLayer};
};

// The same for the indices 1 to 255 alone: no ByLayer, no ByBlock and no true colours.
class CAcUiColorComboBox : public CAcUiTrueColorComboBox {
public:
    CAcUiColorComboBox();
};

// Chooses a line weight in a list: optionally "ByLayer" and "ByBlock", then "默认" and the standard weights in
// millimetres. The values are those of AcDb::LineWeight: -1, -2, -3, or hundredths of a millimetre. False, and no
// change, when cancelled. Its list is 100.
bool acedSetLineWeightDialog(int& weight, bool offersByLayer = false);
