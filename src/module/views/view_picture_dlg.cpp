/*
 * Two commands that share no state. TSaveView captures the viewport's pixels before its modal
 * dialog opens and hands them to CBmpDlg, so the preview it paints and the file that OnOK writes
 * come from the same pixels. TObjView keeps one modeless CViewObjDlg open while a loop of picks
 * sends each package object to its preview.
 */
#include "module/views/view_picture_dlg.h"

#include "host/base/path.h"
#include "host/base/picture_file.h"
#include "host/editor/graphics.h"
#include "host/editor/prompts.h"
#include "host/editor/selection.h"
#include "host/editor/sysvars.h"
#include "host/ui/choosers.h"
#include "host/ui/drawing_context.h"
#include "host/ui/message_box.h"
#include "module/views/commands.h"
#include "module/views/walk.h"

namespace {

constexpr int kJpegQuality = 75;
// Round the picture, so that its edge shows against the dialog.
constexpr int kPictureBorder = 3;

enum class PictureFormat { Bmp, Jpeg };

// The extension alone decides the format; none means that OnOK refuses the name before it writes
// anything.
std::optional<PictureFormat> FormatOf(const CString& path) {
    if (HasExtension(path, L".bmp")) return PictureFormat::Bmp;
    if (HasExtension(path, L".jpg")) return PictureFormat::Jpeg;
    return std::nullopt;
}

}  // namespace

// The base is built before picture_, so the template reads width and height while the parameter
// still holds them; only then is it moved from.
CBmpDlg::CBmpDlg(ViewportPicture picture)
    : ZudCAcUiDialog(ViewPictureTemplate(picture.width + kPictureBorder, picture.height + kPictureBorder)),
      picture_(std::move(picture)) {
    OnDraw(kPicture, [this](CDC& dc) { DrawBitmap(dc); });
}

void CBmpDlg::DrawBitmap(CDC& dc) const {
    if (picture_.pixels.empty()) return;
    dc.DrawPicture({picture_.width, picture_.height, picture_.pixels}, dc.Bounds());
}

void CBmpDlg::OnOK() {
    const std::optional<CString> path =
        ChooseFileToSave({.title = L"输入文件名称", .filter = L"位图文件(*.bmp;*.jpg)|*.bmp;*.jpg||"});
    if (!path) return;
    const std::optional<PictureFormat> format = FormatOf(*path);
    if (!format) {
        AfxMessageBox(L"图片文件的扩展名应是.bmp或.jpg，没有保存。", MB_ICONWARNING);
        return;
    }
    const Picture picture{picture_.width, picture_.height, picture_.pixels};
    const FileResult written =
        WritePicture(*path, picture, *format == PictureFormat::Jpeg ? kJpegQuality : kBestPictureQuality);
    if (!written) {
        AfxMessageBox(written.error, MB_ICONERROR);
        return;
    }
    EndDialog(IDOK);
}

// What the current viewport shows, less the 2 pixels at each edge where the screen draws its frame, as the walk
// records it; on a layout, the floating viewport that is current. Nothing on the sheet itself.
void TSaveView() {
    const int viewport = SysVarInt(L"CVPORT");
    // On a layout's own sheet CVPORT is 1, which has no rectangle: nothing is captured, and the
    // dialog opens with an empty picture that DrawBitmap skips.
    const std::optional<PixelRect> rect = FindViewportScreenRect(viewport);
    const std::optional<Picture> captured = rect ? CaptureWindowRect(viewport, *rect) : std::nullopt;
    CBmpDlg dialog(captured ? ViewportPicture{captured->width, captured->height, captured->pixels} : ViewportPicture{});
    dialog.DoModal();
}

CViewObjDlg::CViewObjDlg() : CModelessDialog(IDD_VIEW_OBJECT) {}

void CViewObjDlg::DoDataExchange(CDataExchange& dx) {
    DDX_Control(dx, kImage, image_);
}

void CViewObjDlg::DrawEntity(const TEntityBase& entity) {
    image_.ShowDrawing([&entity](DrawSink& sink) { entity.ExplodeOrDraw2d(sink); });
}

void TObjView() {
    CViewObjDlg dialog;
    if (!dialog.Create()) return;
    FocusDrawingView();
    while (true) {
        PickedEntity picked;
        // Any result but RTNORM ends the loop and closes the window.
        if (acedEntSel(L"\n请选择对象: ", picked) != RTNORM) break;
        // Opened inside the loop, so the entity is released before the next prompt.
        const TAcDbObjectPtr<AcDbEntity> entity(picked.id);
        // A pick that is no package object leaves the last drawing in the window.
        if (const TEntityBase* object = entity ? TEntityBase::Cast(entity.get()) : nullptr) dialog.DrawEntity(*object);
    }
    dialog.DestroyWindow();
}
