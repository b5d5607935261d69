// Modal choosers of files and colours. Each answers nothing when cancelled.
#pragma once

#include <optional>
#include <vector>

#include "host/db/color.h"
#include "host/ui/controls.h"

struct FileRequest {
    CString title{};
    // Pairs of name and patterns: L"文本(*.txt)|*.txt|全部|*.*||". A *.dwg pattern also lists DXF drawings.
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

// Chooses a colour index, 1 to 255, and with `allowByLayer` also 0 (by block) and 256 (by layer).
// False, and no change, when cancelled. Its edit 100 holds the index.
bool acedSetColorDialog(int& colorIndex, bool allowByLayer = true);

// A ui::DropList of colours: "ByLayer", "ByBlock", the seven named ones, others as they are used, and an entry that
// opens the colour chooser. The dialog's OnSelect runs once the colour is settled.
class CAcUiTrueColorComboBox : public CComboBox {
public:
    int GetCurrentColorIndex() const { return colorIndex_; }
    void SetCurrentColorIndex(int colorIndex);

protected:
    void OnAttach() override;

private:
    void TakeSelection();

    int colorIndex_ = AcCmColor::kByLayer;
};
