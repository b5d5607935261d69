// Pictures of what the drawing shows: the current viewport as a BMP or JPEG file, and package objects one by one in
// a window beside the drawing.
#pragma once

#include "host/ui/paint/viewport_picture.h"
#include "package/entities/entity_base.h"
#include "package/widgets/dialog_bases.h"
#include "package/widgets/preview.h"

#include "host/ui/template.h"

inline constexpr int IDD_VIEW_OBJECT = 5010;
inline constexpr int IDD_VIEW_PICTURE = 5039;

// The picture dialog's template, its picture as large as the bitmap and a border round it.
ui::Template ViewPictureTemplate(int width, int height);

class CBmpDlg : public ZudCAcUiDialog {
public:
    enum Control { kPicture = 5103 };

    // The picture of the current viewport; empty when the current viewport is none of the model's tiled ones.
    explicit CBmpDlg(ViewportPicture picture);

protected:
    // Asks for the file and writes it; the dialog stays open when nothing was written.
    void OnOK() override;

private:
    void DrawBitmap(CDC& dc) const;

    ViewportPicture picture_;
};

class CViewObjDlg : public CModelessDialog {
public:
    enum Control { kImage = 5025 };

    CViewObjDlg();

    // Shows the object's plan drawing in place of the last one.
    void DrawEntity(const TEntityBase& entity);

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    CGsPreviewCtrl image_;
};
